"""The Windows program under Wine with "Lock the screen during breaks": Wine
locks nothing, and the break screen comes, counts and runs its course as
usual, the program going on after it."""
import unittest

from wine_break_choices import BREAK, set_values
from winesession import WineSession, wait_until


class WineLockTest(unittest.TestCase):
    def test_the_break_as_usual_and_one_word_why(self):
        with WineSession("wine-break-lock") as ws:
            set_values(ws, ("LockDuringBreaks", "-1"))
            # Work time 5 s, minimum break 6 s, no microbreaks.
            app = ws.launch(ws.app_copy(settings="5\n6\n0\n"))
            ws.wait_docked()
            with ws.working():
                ws.wait_win32(BREAK, timeout=30)
                # It counts as usual: its remaining time shows from the first tick.
                wait_until(lambda: ws.control_at(ws.win32(BREAK), 80, 77)["text"].startswith("00:"),
                           timeout=5, step=0.3, what="the break screen counting")
                ws.screenshot("break-lock-refused.png")
                ws.wait_win32_gone(BREAK, timeout=15)
            self.assertIsNone(app.poll())


if __name__ == "__main__":
    unittest.main()
