"""The Windows program under Wine, paused from the menu: past the work time
no break screen comes; after "Resume reminders" the break comes after the
full work time."""
import time
import unittest

from session import TICK, holds_for
from winesession import WineSession, wait_until

BREAK = "Break!"
MAIN = "RSI Tempolino"
SETTINGS_KEY = r"HKCU\SOFTWARE\VORN\Oskavelder"
WORK = 10


class WinePauseBreaksTest(unittest.TestCase):
    def test_no_break_while_paused_and_the_full_work_time_after_resuming(self):
        with WineSession("wine-pause-breaks") as ws:
            # Work time 10 s, minimum break 5 s, no microbreaks.
            ws.launch(ws.app_copy(settings=f"{WORK}\n5\n0\n"))
            icon = ws.wait_docked()
            with ws.working():
                ws.click_icon(icon, 1)
                ws.wait_win32(MAIN)
                ws.menu("p", "u")
                wait_until(lambda: ws.reg_query(SETTINGS_KEY).get("PauseUntil"), timeout=10,
                           what="the pause in the registry")
                paused = time.monotonic()
                holds_for(lambda: ws.win32(BREAK) is None, paused + WORK + 5 * TICK - time.monotonic(),
                          step=0.5, what="no break screen while paused")
                main = ws.wait_win32(MAIN)
                self.assertEqual(ws.control_at(main, 200, 112)["text"], "Paused")
                ws.menu()
                ws.screenshot("menu-while-paused.png")
                ws.xdotool("key", "Escape")
                ws.xdotool("key", "Escape")
                wait_until(lambda: not ws.open_menus(), timeout=10, step=0.2,
                           what="the menu closed")
                ws.menu("r")
                resumed = time.monotonic()
                wait_until(lambda: "PauseUntil" not in ws.reg_query(SETTINGS_KEY), timeout=10,
                           what="the pause gone from the registry")
                ws.wait_win32(BREAK, timeout=WORK + 15)
                self.assertGreaterEqual(time.monotonic() - resumed, WORK - 2)


if __name__ == "__main__":
    unittest.main()
