"""The main window's "Take a break now" brings the break screen at once,
here with the postpone offered (switched on through its check item in
"Break options"); after the break the countdown starts from the work time."""
import re
import time
import unittest

import atspi
from break_choices import BREAK
from mainwindow import ProgramSession
from xsession import wait_until


class TakeBreakNowTest(unittest.TestCase):
    def test_take_a_break_now_with_the_postpone_offered(self):
        with ProgramSession("break-choices-now") as xs:
            # Work time an hour, minimum break 10 s, no microbreaks.
            xs.launch(xs.app_copy(settings="a=3600\nb=10\nc=0\n"))
            xs.show_main()
            # The postpone through its check item in "Break options".
            xs.open_menu()
            xs.xdotool("key", "o")
            wait_until(lambda: xs.menu_shows("Strict breaks"), timeout=10, step=0.2,
                       what="the break options")
            xs.screenshot("break-options-menu.png")
            xs.xdotool("key", "p")
            wait_until(lambda: '"PostponeBreaks"="-1"' in xs.stored(), timeout=10,
                       what="the postpone in the store")

            xs.open_menu()
            xs.xdotool("key", "b")
            asked = time.monotonic()
            screen = xs.wait_for_window(BREAK, timeout=5)
            came = time.monotonic() - asked
            print(f"the break screen came {came:.2f} s after the menu item")
            self.assertLess(came, 3, "the break comes at once, not at a later tick")
            atspi.wait_showing(xs, "push button", "Postpone 5 minutes")
            atspi.wait_showing(xs, "push button", "Ignore")
            xs.window_screenshot(screen, "break-screen-postpone.png")
            # A break taken: the countdown starts again from the work time.
            xs.wait_window_gone(BREAK, timeout=20)
            wait_until(lambda: not xs.main_visible(), timeout=10, what="the main window to the tray")
            xs.show_main()
            # The restart shows the work time; the ticks after it count down from there.
            wait_until(lambda: re.match(r"^00:59:[45]\d$", xs.label("Time till next break:")),
                       timeout=5, step=0.3, what="the countdown from the work time")


if __name__ == "__main__":
    unittest.main()
