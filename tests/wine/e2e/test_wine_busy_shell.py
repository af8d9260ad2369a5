"""The Windows program under Wine while the shell is slow to answer: the
program's tick waits for it (the tray icon's tooltip is updated every
second), and meanwhile the user goes on typing. A key typed into the open
menu, or into the Close question, reaches the menu or the question once the
shell answers, as if the program had not been held up."""
import time
import unittest

from session import TICK, wait_past
from winesession import WineSession, wait_until

MAIN = "RSI Tempolino"
QUESTION = "Please confirm"
SETTINGS_KEY = r"HKCU\SOFTWARE\VORN\Oskavelder"


class WineBusyShellTest(unittest.TestCase):
    def test_a_key_for_the_open_menu_reaches_it(self):
        with WineSession("wine-busy-menu") as ws:
            ws.launch(ws.app_copy())
            ws.click_icon(ws.wait_docked(), 1)
            ws.wait_win32(MAIN)
            ws.menu()  # the menu open, nothing chosen yet
            # Two ticks with the shell stopped: one has begun and waits for it
            # (nothing of the program can be seen meanwhile: every Wine tool
            # waits for the shell too). The key comes while it waits.
            with ws.shell_stopped():
                wait_past(time.monotonic(), 2 * TICK)
                ws.xdotool("key", "w")  # Warn 30 seconds before a break
            wait_until(lambda: ws.reg_query(SETTINGS_KEY).get("WarnBeforeBreak") == ("REG_SZ", "-1"),
                       timeout=10, what="the warning flag stored")
            self.assertEqual(ws.open_menus(), [], "the menu closed with its item chosen")

    def test_a_key_for_the_close_question_reaches_it(self):
        with WineSession("wine-busy-question") as ws:
            ws.launch(ws.app_copy())
            ws.click_icon(ws.wait_docked(), 1)
            ws.wait_win32(MAIN)
            ws.menu("c")  # Close: the question comes first
            box = ws.wait_for_window(QUESTION, timeout=10)
            ws.xdotool("windowactivate", "--sync", box, check=False)
            with ws.shell_stopped():
                wait_past(time.monotonic(), 2 * TICK)
                ws.xdotool("key", "n")  # No: the program goes on
            ws.wait_window_gone(QUESTION, timeout=10)
            self.assertIsNotNone(ws.wait_win32(MAIN), "the main window stays")
            self.assertIsNone(ws.apps[0].poll(), "the program goes on")


if __name__ == "__main__":
    unittest.main()
