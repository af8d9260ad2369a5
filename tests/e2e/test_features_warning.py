"""With "Warn 30 seconds before a break" on, a real notification server on
the session bus (dunst) receives one notification "Break in 30 seconds"
with the program's icon, 30 seconds before the break screen comes."""
import time
import unittest

from notify import WARNING, NotifySession
from xsession import wait_until

BREAK = "Break!"


class WarningTest(unittest.TestCase):
    def test_one_notification_thirty_seconds_before_the_break(self):
        with NotifySession("features-warning") as xs:
            # Work time 60 s (the least that is warned of), minimum break 300 s.
            xs.launch(xs.app_copy(settings="a=60\nb=300\nc=0\n"))
            started = time.monotonic()
            xs.show_main()
            xs.menu("w")
            wait_until(lambda: '"WarnBeforeBreak"="-1"' in xs.stored(), timeout=5,
                       what="the check item in the store")
            xs.menu("t")
            warned = xs.work_until(lambda: xs.notify_calls() and time.monotonic(), timeout=45,
                                   what="the notification")
            self.assertGreaterEqual(warned - started, 25)
            wait_until(lambda: xs.windows(cls="Dunst"), timeout=10, what="the notification shown")
            xs.screenshot("warning-notification.png")
            calls = xs.notify_calls()
            self.assertEqual(len(calls), 1)
            call = calls[0]
            self.assertIn('string "RSI Tempolino"', call)
            self.assertIn(f'string "{WARNING}"', call)
            self.assertIn('string "image-data"', call, "the program's icon goes with it")

            came = xs.work_until(lambda: xs.windows(name=BREAK) and time.monotonic(), timeout=40,
                                 what="the break screen")
            print(f"break came {came - warned:.1f} s after the warning")
            self.assertGreaterEqual(came - warned, 28)
            self.assertLessEqual(came - warned, 32)
            self.assertEqual(len(xs.notify_calls()), 1, "once per countdown")


if __name__ == "__main__":
    unittest.main()
