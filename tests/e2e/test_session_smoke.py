"""The program starts in a headless desktop session and keeps running."""
import time
import unittest

from xsession import XSession


class SessionSmoke(unittest.TestCase):
    def test_program_starts_and_runs(self):
        with XSession("smoke", tray=False) as xs:
            app = xs.start_app()
            time.sleep(2.5)
            self.assertIsNone(app.poll(), "the program ended by itself")
            app.terminate()
            app.wait(5)


if __name__ == "__main__":
    unittest.main()
