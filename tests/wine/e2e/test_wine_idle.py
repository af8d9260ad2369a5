"""The Windows program under Wine sees the user's activity: the idle
seconds on the main window grow while nobody works, and a mouse move
(xdotool) or a key pressed (SendInput) sets them back to 0."""
import unittest

from winesession import WineSession, wait_until

MAIN = "RSI Tempolino"


class WineIdleTest(unittest.TestCase):
    def idle(self, ws):
        main = ws.win32(MAIN)
        return int(ws.control_at(main, 200, 64)["text"]) if main else -1

    def test_mouse_and_keys_count_as_activity(self):
        with WineSession("wine-idle") as ws:
            ws.launch(ws.app_copy())
            icon = ws.wait_docked()
            ws.click_icon(icon, 1)
            ws.wait_win32(MAIN)
            wait_until(lambda: self.idle(ws) >= 3, timeout=15, step=0.5, what="idle seconds to grow")
            ws.xdotool("mousemove", 600, 500)
            wait_until(lambda: 0 <= self.idle(ws) <= 1, timeout=5, step=0.3,
                       what="idle seconds back to 0 after a mouse move")
            wait_until(lambda: self.idle(ws) >= 3, timeout=15, step=0.5, what="idle seconds to grow")
            ws.keys(0x41)  # the A key
            wait_until(lambda: 0 <= self.idle(ws) <= 1, timeout=5, step=0.3,
                       what="idle seconds back to 0 after a key")


if __name__ == "__main__":
    unittest.main()
