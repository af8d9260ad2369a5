"""A program whose settings cannot be loaded says so and ends, rather than
running on without a tray icon, a timer or a way to end it."""
import unittest

from mainwindow import ProgramSession
from session import SEEN_WITHIN, wait_until


class LoadFailureTest(unittest.TestCase):
    def test_settings_file_too_short_reports_and_ends(self):
        with ProgramSession("load-failure") as xs:
            # Two fields where three are read: the load step fails.
            xs.launch(xs.app_copy(settings="1200\n60\n"), wait_docked=False)
            box = xs.wait_for_window("RSITempolino")
            xs.window_screenshot(box, "load-failure.png")
            self.assertIsNone(xs.app.poll(), "the box waits for the user")
            xs.xdotool("windowactivate", "--sync", box, check=False)
            xs.xdotool("key", "Return")
            self.assertEqual(xs.app.wait(10), 1)
            with open(xs.app_log(0)) as f:
                self.assertIn("the file ends too early", f.read())
            # Its windows go with its connection to the X server.
            wait_until(lambda: xs.docked_icon() is None, timeout=SEEN_WITHIN,
                       what="no tray icon left behind")


if __name__ == "__main__":
    unittest.main()
