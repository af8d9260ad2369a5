"""The break that waits for a full-screen program on a Wayland desktop: in a
headless sway session a native Wayland window (foot) goes full-screen; the
compositor's foreign-toplevel list tells the program, whose break waits while
foot stays full-screen and active, and comes as soon as foot leaves full
screen. The check item comes from the store."""
import os
import time
import unittest

import atspi
from session import TICK, holds_for
from test_wayland_activity import Typist
from waysession import SwaySession
from xsession import wait_until

WORK = 12
STORE = """REGEDIT4

[HKEY_CURRENT_USER\\SOFTWARE\\VORN\\Oskavelder]
"WaitForFullScreen"="-1"
"""


class WaylandFullScreenTest(unittest.TestCase):
    def test_break_waits_while_a_wayland_window_is_full_screen(self):
        with SwaySession("features-wayland-fullscreen") as ws:
            folder = os.path.join(ws.config, "rsitempolino")
            os.makedirs(folder, exist_ok=True)
            with open(os.path.join(folder, "HKEY_CURRENT_USER.reg"), "w", newline="\r\n") as f:
                f.write(STORE)
            os.chown(folder, ws.uid, ws.gid)
            os.chown(os.path.join(folder, "HKEY_CURRENT_USER.reg"), ws.uid, ws.gid)

            ws.spawn("foot", ["foot", "-o", "workers=1", "cat"])
            wait_until(lambda: [v for v in ws.views() if v.get("app_id") == "foot"],
                       timeout=15, what="foot")
            exe = ws.app_copy(settings=f"a={WORK}\nb=5\nc=0\n")
            ws.start_app(exe)
            wait_until(lambda: "Idle time (sec):" in ws.labels(), timeout=15,
                       what="the program's labels")
            ws.swaymsg('[app_id="foot"] focus')
            ws.swaymsg('[app_id="foot"] fullscreen enable')
            wait_until(lambda: [v for v in ws.views() if v.get("app_id") == "foot"
                                and v.get("fullscreen_mode") and v.get("focused")],
                       timeout=5, what="foot full-screen and focused")
            started = time.monotonic()
            with Typist(ws):
                holds_for(lambda: not ws.break_seen(), started + WORK + 6 * TICK - time.monotonic(),
                          step=0.3, what="the break waits")
                self.assertEqual(ws.label("Time till next break:"), "00:00:00")
                ws.screenshot("waiting-over-foot.png")
                ws.swaymsg('[app_id="foot"] fullscreen disable')
                left = time.monotonic()
                ws.wait_break_seen(timeout=5)
                came = time.monotonic() - left
            print(f"break came {came:.2f} s after foot left full screen")
            self.assertLess(came, 2.0)
            atspi.wait_window_ticked(ws, "Break!")
            ws.screenshot("break-after-foot.png")
            self.assertIsNone(ws.apps[0].poll())


if __name__ == "__main__":
    unittest.main()
