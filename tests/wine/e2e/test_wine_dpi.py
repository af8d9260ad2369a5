"""The Windows program declares itself DPI-aware: at 144 dots per inch its
design geometry (pixels at 96 dpi) is scaled by 1.5, fonts included."""
import subprocess
import time
import unittest

from winesession import WineSession, wait_until

MAIN = "RSI Tempolino"


class WineDpiTest(unittest.TestCase):
    def test_main_window_scales_with_the_system_dpi(self):
        with WineSession("wine-dpi") as ws:
            ws.wine_cmd(["reg", "add", r"HKCU\Control Panel\Desktop", "/v", "LogPixels",
                         "/t", "REG_DWORD", "/d", "144", "/f"])
            # Wine reads the DPI when its server starts.
            quiet = dict(env=ws.env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                         stderr=subprocess.DEVNULL)
            subprocess.run(["wineserver", "-k"], **quiet)
            subprocess.run(["wineserver", "-w"], timeout=30, **quiet)
            subprocess.run(["wineserver", "-p"], **quiet)
            ws.launch(ws.app_copy())
            ws.click_icon(ws.wait_docked(), 1)
            main = ws.wait_win32(MAIN)
            self.assertEqual((main.fields["x"], main.fields["y"]), (195, 182))  # 130, 121
            label = ws.control_at(main, 300, 168)  # lblBreak at 200, 112
            self.assertEqual((label["w"], label["h"]), (110, 26))  # 73 x 17
            ticking = wait_until(lambda: ws.control_at(ws.win32(MAIN), 300, 168)["text"]
                                 .startswith("00:59:"), timeout=5, step=0.3,
                                 what="the countdown at its scaled place")
            self.assertTrue(ticking)
            ws.next_tick()  # drawn since
            ws.window_screenshot(ws.x_window(MAIN), "main-window-144dpi.png")


if __name__ == "__main__":
    unittest.main()
