"""With "Don't interrupt full-screen programs" on, a break that comes due
while a full-screen window is active waits, and comes within about a second
after that window leaves the full-screen state; with it off the break comes
on time over the full-screen window."""
import os
import subprocess
import time
import unittest

from mainwindow import ProgramSession
from session import TICK, holds_for
from xsession import TOOLS, wait_until

BREAK = "Break!"
PROGRAM = "Full-screen program"
WORK = 12


class FullScreenTest(unittest.TestCase):
    def start_program(self, xs):
        p = subprocess.Popen([os.path.join(TOOLS, "fullscreen_window"), PROGRAM], env=xs.env,
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        xs.apps.append(p)
        wid = xs.wait_for_window(PROGRAM)
        wait_until(lambda: "_NET_WM_STATE_FULLSCREEN" in xs.net_wm_state(wid), timeout=10,
                   what="the full-screen state")
        return wid

    def activate(self, xs, wid):
        xs.xdotool("windowactivate", "--sync", wid, check=False)
        wait_until(lambda: self.active(xs) == wid, timeout=5, what="the window to be active")

    def active(self, xs):
        out = xs.run(["xprop", "-root", "_NET_ACTIVE_WINDOW"], check=False).stdout
        return int(out.split("#")[1].split(",")[0], 16) if "#" in out else 0

    def test_break_waits_for_the_full_screen_window_and_comes_on_time_when_off(self):
        with ProgramSession("features-fullscreen") as xs:
            # Work time 12 s, minimum break 5 s, no microbreaks.
            xs.launch(xs.app_copy(settings=f"a={WORK}\nb=5\nc=0\n"))
            xs.show_main()
            xs.menu("d")
            wait_until(lambda: '"WaitForFullScreen"="-1"' in xs.stored(), timeout=5,
                       what="the check item in the store")
            xs.menu("t")

            program = self.start_program(xs)
            self.activate(xs, program)
            started = time.monotonic()
            # Working in the full-screen program well past the work time.
            with xs.mouse_kept_moving():
                holds_for(lambda: not xs.windows(name=BREAK), started + WORK + 6 * TICK - time.monotonic(),
                          step=0.3, what="the break waits")
            self.assertEqual(xs.label("Time till next break:"), "00:00:00")
            xs.screenshot("waiting-over-full-screen.png")

            # Leaving the full-screen state lets the break come at once.
            xs.run(["wmctrl", "-i", "-r", hex(program), "-b", "remove,fullscreen"])
            wait_until(lambda: "_NET_WM_STATE_FULLSCREEN" not in xs.net_wm_state(program),
                       timeout=5, what="the window to leave full screen")
            left = time.monotonic()
            with xs.mouse_kept_moving():
                wait_until(lambda: xs.windows(name=BREAK), timeout=5, what="the break screen")
            came = time.monotonic() - left
            print(f"break came {came:.2f} s after the window left full screen")
            self.assertLess(came, 2.0)
            xs.wait_window_gone(BREAK, timeout=10)

            # Off: the break comes on time, over the full-screen window.
            xs.show_main()
            xs.menu("d")
            wait_until(lambda: '"WaitForFullScreen"="0"' in xs.stored(), timeout=5,
                       what="the check item off in the store")
            xs.menu("t")
            xs.run(["wmctrl", "-i", "-r", hex(program), "-b", "add,fullscreen"])
            wait_until(lambda: "_NET_WM_STATE_FULLSCREEN" in xs.net_wm_state(program),
                       timeout=5, what="the full-screen state again")
            self.activate(xs, program)
            restarted = time.monotonic()
            with xs.mouse_kept_moving():
                wait_until(lambda: xs.windows(name=BREAK), timeout=WORK + 8,
                           what="the break screen on time")
            self.assertLess(time.monotonic() - restarted, WORK + 3)
            xs.screenshot("break-over-full-screen.png")
            self.assertIsNone(xs.app.poll())


if __name__ == "__main__":
    unittest.main()
