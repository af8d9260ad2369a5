"""A strict break shows no Ignore and no postpone for its whole length and
ends by itself; during one, a click on the tray icon asks the Close question,
and Yes ends the program."""
import re
import time
import unittest

import atspi
from break_choices import BREAK, buttons_showing, store
from mainwindow import TITLE, ProgramSession
from xsession import wait_until


def time_left(xs):
    """The break screen's remaining time as a screen reader reads it."""
    for name in atspi.labels(xs):
        if re.fullmatch(r"Time left \d\d:\d\d:\d\d", name):
            return name
    return None


class StrictBreakTest(unittest.TestCase):
    def test_strict_break_offers_no_ignore_and_the_tray_offers_close(self):
        with ProgramSession("break-choices-strict") as xs:
            xs.write_store(store(("StrictBreaks", "-1"), ("PostponeBreaks", "-1")))
            # Work time 5 s, minimum break 12 s.
            app = xs.launch(xs.app_copy(settings="a=5\nb=12\nc=0\n"))
            xs.work_until(lambda: xs.windows(name=BREAK), timeout=30, what="the break screen")
            began = time.monotonic()
            seen = set()
            shots = 0
            while xs.windows(name=BREAK):
                seen.update(buttons_showing(xs))
                if shots == 0 and time.monotonic() - began > 4:
                    xs.screenshot("strict-break.png")
                    shots += 1
            lasted = time.monotonic() - began
            print(f"the strict break lasted {lasted:.1f} s; buttons seen: {sorted(seen)}")
            self.assertEqual(shots, 1)
            self.assertGreaterEqual(lasted, 10)  # it ran its time (the third second is long past)
            self.assertFalse([b for b in seen if b.startswith(("Ignore", "Postpone"))])

            # The next break: the tray icon asks the Close question, and Yes ends the program.
            xs.work_until(lambda: xs.windows(name=BREAK), timeout=30, what="the next break")
            xs.click_icon(xs.icon, 1)
            question = xs.wait_for_window("Please confirm", timeout=10)
            screen = xs.wait_for_window(BREAK)
            # The break screen makes itself topmost again at every tick: the
            # question stays above it all the same.
            shown = time_left(xs)
            wait_until(lambda: time_left(xs) not in (None, shown), timeout=5, step=0.3,
                       what="a tick of the break screen")
            xs.screenshot("strict-break-close-question.png")
            stack = xs.stacking()
            self.assertGreater(stack.index(question), stack.index(screen),
                               "the question above the break screen")
            self.assertTrue(xs.windows(name=BREAK), "the break stays while the question is asked")
            xs.xdotool("windowactivate", "--sync", question, check=False)
            xs.xdotool("key", "y")
            wait_until(lambda: app.poll() is not None, timeout=10, what="the program to end")
            self.assertEqual(app.returncode, 0)
            self.assertFalse(xs.windows(name=TITLE))


if __name__ == "__main__":
    unittest.main()
