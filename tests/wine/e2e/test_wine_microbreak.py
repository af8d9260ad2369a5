"""The Windows program under Wine: the About box opens from the menu; the
microbreak window comes at the microbreak interval with its corner at the
screen's centre, topmost, and closes itself after a few seconds."""
import time
import unittest

from winesession import WineSession

MICRO = "Microbreak...."
MAIN = "RSI Tempolino"


class WineMicrobreakTest(unittest.TestCase):
    def test_microbreak_window_and_about_box(self):
        with WineSession("wine-microbreak") as ws:
            # Work time 3600 s, minimum break 300 s, a microbreak every 20 s.
            ws.launch(ws.app_copy(settings="3600\n300\n20\n"))
            icon = ws.wait_docked()

            # The About box from the menu, closed with its Ok button, before
            # the first microbreak: while one is shown the icon ignores clicks
            # and the microbreak window has the keyboard, so these steps must
            # not meet one (a busy machine takes a while over them).
            ws.click_icon(icon, 1)
            ws.wait_win32(MAIN)
            ws.menu("a")
            about = ws.wait_win32("About RSI Tempolino")
            texts = [c["text"] for c in about.children]
            self.assertIn("RSI Tempolino (v2.0)", texts)
            self.assertIn("Date: 2007-11-11", texts)
            ws.window_screenshot(ws.x_window("About RSI Tempolino"), "about.png")
            ws.click_control(ws.control(about, text="Ok", cls="Button"))
            ws.wait_win32_gone("About RSI Tempolino")
            ws.menu("t")  # To tray: the microbreak comes with no window of ours shown
            ws.wait_win32_gone(MAIN)

            with ws.working():
                window = ws.wait_win32(MICRO, timeout=40)
                shown = time.monotonic()
                f = window.fields
                self.assertEqual((f["x"], f["y"]), (512, 384))
                self.assertTrue(f["topmost"])
                self.assertEqual([c["text"] for c in window.children if c["cls"] == "Static"],
                                 ["Microbreak", "Microbreak"])
                xid = ws.wait_for_window(MICRO)
                self.assertIn("_NET_WM_STATE_ABOVE", ws.net_wm_state(xid))
                ws.next_tick(MICRO)  # its bar has grown
                ws.window_screenshot(xid, "microbreak.png")
                ws.wait_win32_gone(MICRO, timeout=15)
                self.assertGreaterEqual(time.monotonic() - shown, 5)


if __name__ == "__main__":
    unittest.main()
