"""The tray icon control on each tray host of the matrix (the host named by
TEMPOLINO_TRAY_HOST, or on the command line), under openbox: the icon docks,
shows its tooltip on hover, turns a click into one MouseClick, and is back in
the panel after the host restarts."""
import os
import sys
import unittest

import test_tray
from xsession import wait_until

HOST = os.environ.get("TEMPOLINO_TRAY_HOST", "trayer")


class TraySession(test_tray.TraySession):
    def start_app(self, exe=None, extra_env=None):
        env = dict(extra_env or {})
        if self.tray_host == "xfce4-panel":
            # The panel is also a StatusNotifier host, which Qt prefers when
            # it can reach the session bus: without the bus it docks through
            # XEmbed, the protocol tested here.
            env["DBUS_SESSION_BUS_ADDRESS"] = "disabled:"
        return super().start_app(exe, env)


class TrayHost(unittest.TestCase):
    def test_docks_tooltip_click_and_restart(self):
        with TraySession(f"tray-host-{HOST}", tray=HOST) as xs:
            xs.start_demo()
            icon = xs.wait_docked()
            x, y, w, h = xs.geometry(icon)
            self.assertGreater(w, 8)
            self.assertGreater(h, 8)

            xs.xdotool("mousemove", x + w // 2, y + h // 2)
            tip = wait_until(lambda: xs.tooltip_window(icon), timeout=10, what="the tooltip")
            tx, ty, tw, th = xs.geometry(tip)
            self.assertLess(abs((tx + tw // 2) - (x + w // 2)), 250, "the tooltip by the icon")
            xs.screenshot("tooltip.png")

            xs.click_icon(icon, 1)
            self.assertEqual(xs.expect_clicks(["1"]), ["1"])

            xs.stop_tray()
            wait_until(lambda: xs.docked_icon() is None, timeout=10, what="the tray to go")
            self.assertIsNone(xs.demo.poll(), "the program outlives its tray host")
            xs.start_tray()
            icon = xs.wait_docked(timeout=20)
            xs.screenshot("docked-again.png")
            xs.click_icon(icon, 3)
            self.assertEqual(xs.expect_clicks(["1", "2"]), ["1", "2"])


if __name__ == "__main__":
    if len(sys.argv) > 1 and not sys.argv[1].startswith("-"):
        HOST = sys.argv.pop(1)
    unittest.main()
