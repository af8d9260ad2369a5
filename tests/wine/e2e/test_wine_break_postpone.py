"""The Windows program under Wine: the postpone button (a postpone time of
10 s set in the registry) brings the break back after that time, twice in a
row; the third break offers only Ignore."""
import time
import unittest

from wine_break_choices import BREAK, set_values, shown
from winesession import WineSession, wait_until


class WinePostponeTest(unittest.TestCase):
    def test_postpone_twice_then_only_ignore(self):
        with WineSession("wine-break-postpone") as ws:
            set_values(ws, ("PostponeBreaks", "-1"), ("PostponeSeconds", "10"))
            # Work time 5 s, minimum break 60 s, no microbreaks.
            ws.launch(ws.app_copy(settings="5\n60\n0\n"))
            ws.wait_docked()
            # No one moves the pointer but the clicks: idle time stays far
            # below the minimum break, so no break counts as taken.
            for postpone in (1, 2):
                b = wait_until(lambda: shown(ws, "Postpone 10 seconds"), timeout=40, step=0.3,
                               what="the postpone button")
                # The pointer comes to the button from elsewhere, as a person's
                # does (it is still where the last click left it).
                ws.xdotool("mousemove", "--sync", b["x"] + b["w"] // 2, b["y"] - 40)
                pressed = time.monotonic()
                ws.click_control(b)
                ws.wait_win32_gone(BREAK, timeout=10)
                ws.wait_win32(BREAK, timeout=30)
                back = time.monotonic() - pressed
                print(f"postpone {postpone}: the break came back {back:.2f} s after the click")
                self.assertGreaterEqual(back, 9.5)
                self.assertLess(back, 15)
            # Two in a row: the third break offers Ignore and no postpone.
            wait_until(lambda: shown(ws, "Ignore"), timeout=10, step=0.3, what="Ignore")
            self.assertIsNone(shown(ws, "Postpone"))
            ws.window_screenshot(ws.x_window(BREAK), "third-break-only-ignore.png")


if __name__ == "__main__":
    unittest.main()
