"""The Windows program under Wine runs once per session: a second start
brings up the first one's main window and ends at once with status 0; the
command line's --version answers without starting."""
import unittest

from winesession import WineSession, wait_until

MAIN = "RSI Tempolino"


class WineSingleInstanceTest(unittest.TestCase):
    def test_second_start_shows_the_first(self):
        with WineSession("wine-single") as ws:
            exe = ws.app_copy()
            ws.launch(exe)
            ws.wait_docked()
            self.assertIsNone(ws.win32(MAIN), "the first start stays in the tray")
            second = ws.launch(exe)
            self.assertEqual(second.wait(30), 0)
            main = ws.wait_win32(MAIN, timeout=10)
            self.assertTrue(main.fields["topmost"])
            self.assertEqual(len([w for w in ws.win32_windows() if w.fields["text"] == MAIN]), 1)
            self.assertIsNone(ws.apps[0].poll(), "the first one runs on")
            self.assertIn("2.0.0", ws.wine_cmd([exe, "--version"]))


if __name__ == "__main__":
    unittest.main()
