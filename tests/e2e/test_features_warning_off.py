"""With "Warn 30 seconds before a break" off (as it starts), the notification
server on the session bus receives no notification."""
import time
import unittest

from notify import NotifySession


class WarningOffTest(unittest.TestCase):
    def test_no_notification_when_off(self):
        with NotifySession("features-warning-off") as xs:
            xs.launch(xs.app_copy(settings="a=60\nb=300\nc=0\n"))
            started = time.monotonic()
            xs.work_until(lambda: time.monotonic() - started > 36, timeout=45,
                          what="the countdown past 30 s")
            # The countdown went past the warning's moment.
            left = xs.label("Time till next break:")
            self.assertRegex(left, r"^00:00:(0\d|1\d|2[0-4])$")
            self.assertEqual(xs.notify_calls(), [])


if __name__ == "__main__":
    unittest.main()
