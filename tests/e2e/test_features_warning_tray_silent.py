"""With a notification server that never answers, the warning before the
break comes as a message of the tray icon, a few seconds late."""
import unittest

from test_features_warning_tray import TrayMessageCase


class SilentServerTest(TrayMessageCase):
    def test_with_a_server_that_never_answers(self):
        self.warned_by_the_tray("silent")


if __name__ == "__main__":
    unittest.main()
