"""The Windows program under Wine: the menu's pause and warning items by
their access keys. A pause shows "Paused" on the main window and is kept in
the registry until the user resumes; the warning item is kept as a flag."""
import time
import unittest

from session import TICK, holds_for
from winesession import WineSession, wait_until

MAIN = "RSI Tempolino"
SETTINGS_KEY = r"HKCU\SOFTWARE\VORN\Oskavelder"


class WineFeaturesTest(unittest.TestCase):
    def countdown(self, ws):
        main = ws.win32(MAIN)
        return ws.control_at(main, 200, 112)["text"] if main else None

    def test_pause_resume_and_warning(self):
        with WineSession("wine-features") as ws:
            ws.launch(ws.app_copy())
            ws.click_icon(ws.wait_docked(), 1)
            ws.wait_win32(MAIN)
            ws.menu("p", "u")  # Pause reminders > Until I resume
            wait_until(lambda: self.countdown(ws) == "Paused", timeout=5, step=0.3,
                       what="the countdown to show Paused")
            self.assertEqual(ws.control_at(ws.win32(MAIN), 200, 88)["text"], "Paused")
            self.assertEqual(ws.reg_query(SETTINGS_KEY).get("PauseUntil"), ("REG_SZ", "-1"))
            holds_for(lambda: self.countdown(ws) == "Paused", 2 * TICK, step=0.3,
                      what="the countdown stands still")
            ws.window_screenshot(ws.x_window(MAIN), "paused.png")

            # While paused the menu offers Resume in place of the pause lengths.
            ws.menu("r")
            wait_until(lambda: (self.countdown(ws) or "").startswith(("00:59", "01:00", " 3600")),
                       timeout=5, step=0.3, what="the countdown to start again")
            self.assertNotIn("PauseUntil", ws.reg_query(SETTINGS_KEY))

            ws.menu("w")  # Warn 30 seconds before a break
            wait_until(lambda: ws.reg_query(SETTINGS_KEY).get("WarnBeforeBreak") == ("REG_SZ", "-1"),
                       timeout=5, what="the warning flag stored")
            ws.menu("w")
            wait_until(lambda: ws.reg_query(SETTINGS_KEY).get("WarnBeforeBreak") == ("REG_SZ", "0"),
                       timeout=5, what="the warning flag cleared")


if __name__ == "__main__":
    unittest.main()
