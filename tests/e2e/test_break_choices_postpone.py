"""The postpone button on the break screen puts the break off for the
postpone time (shortened through the store), at most twice in a row; the
third break offers only Ignore."""
import time
import unittest

import atspi
from break_choices import BREAK, buttons_showing, store
from mainwindow import ProgramSession


class PostponeTest(unittest.TestCase):
    def test_postpone_brings_the_break_back_twice_then_only_ignore(self):
        with ProgramSession("break-choices-postpone") as xs:
            # A postpone of 10 s through the store; work time 5 s, minimum break 60 s.
            xs.write_store(store(("PostponeBreaks", "-1"), ("PostponeSeconds", "10")))
            xs.launch(xs.app_copy(settings="a=5\nb=60\nc=0\n"))
            for postpone in (1, 2):
                screen = xs.work_until(lambda: xs.windows(name=BREAK), timeout=40,
                                       what="the break screen")[0]
                atspi.wait_showing(xs, "push button", "Postpone 10 seconds")
                x, y, _, _ = xs.geometry(screen)
                # btnPostpone at 80,139 161x21, the pointer coming from elsewhere
                xs.xdotool("mousemove", "--sync", x + 80 + 80, y + 40)
                xs.xdotool("mousemove", "--sync", x + 80 + 80, y + 139 + 10)
                pressed = time.monotonic()
                xs.xdotool("click", 1)
                xs.wait_window_gone(BREAK, timeout=10)
                self.assertFalse(xs.main_visible(), "a postponed break sends the main window away")
                xs.work_until(lambda: xs.windows(name=BREAK), timeout=30, what="the break again")
                back = time.monotonic() - pressed
                print(f"postpone {postpone}: the break came back {back:.2f} s after the click")
                self.assertGreaterEqual(back, 9.5)
                self.assertLess(back, 14)
            # Two postpones in a row: now only Ignore.
            atspi.wait_showing(xs, "push button", "Ignore")
            xs.screenshot("third-break-only-ignore.png")
            self.assertNotIn("Postpone 10 seconds", " ".join(buttons_showing(xs)))


if __name__ == "__main__":
    unittest.main()
