"""Breaks as a person meets them in the running program: with a settings file
beside the executable the break screen comes after the work time, above
everything, and goes after the minimum break; Ignore brings it back after the
ignore time (test_main_ignore.py); microbreak windows come and go by
themselves (test_main_microbreak.py)."""
import time
import unittest

import atspi
from mainwindow import TITLE, ProgramSession
from session import RESTACKED_WITHIN, TRAY_BUSY, wait_past
from xsession import wait_until

BREAK = "Break!"
MICRO = "Microbreak...."


class BreakTest(unittest.TestCase):
    def test_break_screen_after_the_work_time_and_gone_after_the_minimum_break(self):
        with ProgramSession("main-break") as xs:
            # Work time 12 s, minimum break 5 s, no microbreaks.
            # Taken before the program starts: the break cannot come earlier
            # than the work time after this moment.
            started = time.monotonic()
            xs.launch(xs.app_copy(settings="a=12\nb=5\nc=0\n"))
            # Working: an idle minute of 5 s would count as a break taken.
            screen = xs.work_until(lambda: xs.windows(name=BREAK), timeout=25,
                                   what="the break screen")[0]
            came = time.monotonic() - started
            print(f"the break screen came {came:.2f} s after the start")
            # The tick that finds the countdown at 0 is the 13th.
            self.assertGreaterEqual(came, 12)
            self.assertIn("_NET_WM_STATE_ABOVE", xs.net_wm_state(screen))
            main = xs.wait_for_window(TITLE)  # the main window is shown behind it
            stack = xs.stacking()
            self.assertGreater(stack.index(screen), stack.index(main), "break screen on top")
            atspi.wait_window_ticked(xs, BREAK)
            xs.screenshot("break-screen-screen.png")
            xs.window_screenshot(screen, "break-screen.png")

            xs.click_icon(xs.icon, 1)  # a tray click during the break
            wait_past(time.monotonic(), TRAY_BUSY + RESTACKED_WITHIN)
            stack = xs.stacking()
            self.assertGreater(stack.index(screen), stack.index(main), "still on top")

            xs.wait_window_gone(BREAK, timeout=10)
            wait_until(lambda: not xs.main_visible(), timeout=5, what="main window to the tray")
            self.assertIsNone(xs.app.poll())


if __name__ == "__main__":
    unittest.main()
