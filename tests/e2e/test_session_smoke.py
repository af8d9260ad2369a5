"""The program starts in a headless desktop session, puts its icon into the
tray and keeps running."""
import unittest

from xsession import XSession


class SessionSmoke(unittest.TestCase):
    def test_program_starts_docks_its_icon_and_runs(self):
        with XSession("smoke") as xs:
            app = xs.start_app()
            icon = xs.wait_docked()
            _, _, w, h = xs.geometry(icon)
            self.assertGreater(w * h, 0, "the icon has a size")
            xs.screenshot("docked.png")
            self.assertIsNone(app.poll(), "the program ended by itself")
            app.terminate()
            self.assertEqual(app.wait(5), 0, "a terminated program ends cleanly")


if __name__ == "__main__":
    unittest.main()
