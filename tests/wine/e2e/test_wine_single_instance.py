"""The Windows program under Wine runs once per session: a second start
brings up the first one's main window and ends at once with status 0; the
command line's --version answers without starting. A start that finds the
program's mutex held but no window to ask ends with status 1."""
import os
import subprocess
import unittest

from winesession import WIN_TOOLS, WineSession, wait_until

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

    def test_a_second_start_that_finds_no_window_ends_with_1(self):
        with WineSession("wine-single-no-window") as ws:
            holder = subprocess.Popen(["wine", os.path.join(WIN_TOOLS, "win_hold_mutex.exe"),
                                       "Local\\RSITempolino.Running"], env=ws.env,
                                      stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                      stderr=subprocess.DEVNULL)
            try:
                self.assertEqual(holder.stdout.readline().strip(), b"held")
                second = ws.launch(ws.app_copy())
                self.assertEqual(second.wait(30), 1)
                with open(ws.app_log(0)) as f:
                    self.assertIn("already running but its window was not found", f.read())
            finally:
                holder.stdin.close()
                holder.wait(30)


if __name__ == "__main__":
    unittest.main()
