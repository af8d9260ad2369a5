"""On a desktop without a screen locker, "Lock the screen during breaks"
shows the break screen as usual and says once why it could not lock: one
notification reaches the notification server (dunst) over two breaks."""
import unittest

from break_choices import BREAK, store
from test_features_warning import NotifySession
from xsession import wait_until

COULD_NOT_LOCK = "The screen could not be locked: "


class NoLockerTest(unittest.TestCase):
    def test_the_break_as_usual_and_one_word_why(self):
        with NotifySession("break-choices-no-locker") as xs:
            xs.write_store(store(("LockDuringBreaks", "-1")))
            # Work time 5 s, minimum break 5 s, no microbreaks.
            xs.launch(xs.app_copy(settings="a=5\nb=5\nc=0\n"))
            for n in (1, 2):
                xs.work_until(lambda: xs.windows(name=BREAK), timeout=30, what=f"break {n}")
                if n == 1:
                    wait_until(lambda: [c for c in xs.notify_calls() if COULD_NOT_LOCK in c],
                               timeout=10, what="the word why")
                    xs.screenshot("break-without-locker.png")
                xs.wait_window_gone(BREAK, timeout=15)
            said = [c for c in xs.notify_calls() if COULD_NOT_LOCK in c]
            print(said[0].strip().splitlines()[-6:])
            self.assertEqual(len(said), 1, "said once, not at every break")
            self.assertIn("no screen locker answered", said[0])


if __name__ == "__main__":
    unittest.main()
