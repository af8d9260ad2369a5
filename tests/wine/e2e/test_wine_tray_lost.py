"""The Windows program under Wine gets its tray icon back when the shell
loses it: after the icon is deleted behind its back, the next refresh adds
it again and it docks once more."""
import os
import unittest

from winesession import WIN_TOOLS, WineSession, wait_until

MAIN = "RSI Tempolino"


class WineTrayLostTest(unittest.TestCase):
    def test_icon_comes_back(self):
        with WineSession("wine-tray-lost") as ws:
            ws.launch(ws.app_copy())
            ws.wait_docked()
            main = ws.wait_win32(MAIN, visible=False)
            tray1 = [c for c in main.children if c["cls"] == "TempolinoControl"]
            self.assertEqual(len(tray1), 1, main.children)
            ws.wine_cmd([os.path.join(WIN_TOOLS, "win_tray_delete.exe"), str(tray1[0]["hwnd"])])
            wait_until(lambda: ws.docked_icon(cls="explorer.exe") is None, timeout=5, step=0.2,
                       what="the icon gone")
            ws.wait_docked(timeout=10)
            self.assertIsNone(ws.win32(MAIN), "the main window stays in the tray")


if __name__ == "__main__":
    unittest.main()
