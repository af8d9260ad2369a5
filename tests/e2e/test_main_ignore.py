"""Ignore on the break screen of the running program brings the break back
after the ignore time."""
import time
import unittest

import atspi
from mainwindow import ProgramSession

BREAK = "Break!"


class IgnoreTest(unittest.TestCase):
    def test_ignore_brings_the_break_back_after_the_ignore_time(self):
        with ProgramSession("main-ignore") as xs:
            # Work time 10 s, minimum break 60 s; the ignore time is 30 s.
            xs.launch(xs.app_copy(settings="10\n60\n0\n"))
            screen = xs.wait_for_window(BREAK, timeout=25)
            atspi.wait_showing(xs, "push button", "Ignore")  # from the third second
            x, y, _, _ = xs.geometry(screen)
            xs.screenshot("break-with-ignore.png")
            # btnNegeren at 80,112 161x25
            xs.xdotool("mousemove", "--sync", x + 80 + 80, y + 112 + 12)
            # The program sees the click after this moment, so the break
            # cannot come back earlier than the ignore time after it; a busy
            # machine only makes it later.
            ignored = time.monotonic()
            xs.xdotool("click", 1)
            xs.wait_window_gone(BREAK, timeout=10)
            self.assertTrue(xs.main_visible(), "after Ignore the main window stays up")
            xs.wait_for_window(BREAK, timeout=40)
            back = time.monotonic() - ignored
            print(f"the break came back {back:.2f} s after the Ignore click")
            # 30 ticks: the tick of the Ignore sets 29, the 30th after it finds 0.
            self.assertGreaterEqual(back, 29.5)
            self.assertLess(back, 34)


if __name__ == "__main__":
    unittest.main()
