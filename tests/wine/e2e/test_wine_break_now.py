"""The Windows program under Wine: "Take a break now" from the menu brings
the break screen at once, here with the postpone offered (switched on
through "Break options" and kept in the registry)."""
import time
import unittest

from wine_break_choices import BREAK, MAIN, SETTINGS_KEY, shown
from winesession import WineSession, wait_until


class WineTakeBreakNowTest(unittest.TestCase):
    def test_take_a_break_now_with_the_postpone_offered(self):
        with WineSession("wine-break-now") as ws:
            # Work time an hour, minimum break 10 s, no microbreaks.
            ws.launch(ws.app_copy(settings="3600\n10\n0\n"))
            ws.click_icon(ws.wait_docked(), 1)
            ws.wait_win32(MAIN)
            ws.menu("o", "p")  # Break options > Offer to postpone breaks by 5 minutes
            wait_until(lambda: ws.reg_query(SETTINGS_KEY).get("PostponeBreaks") == ("REG_SZ", "-1"),
                       timeout=5, what="the postpone option stored")
            ws.menu("b")  # Take a break now
            asked = time.monotonic()
            ws.wait_win32(BREAK, timeout=5)
            came = time.monotonic() - asked
            print(f"the break screen came {came:.2f} s after the menu item")
            self.assertLess(came, 3, "the break comes at once, not at a later tick")
            wait_until(lambda: shown(ws, "Postpone 5 minutes"), timeout=8, step=0.3,
                       what="the postpone button")
            self.assertTrue(shown(ws, "Ignore"))
            ws.window_screenshot(ws.x_window(BREAK), "break-screen-postpone.png")
            ws.wait_win32_gone(BREAK, timeout=20)


if __name__ == "__main__":
    unittest.main()
