"""The Windows program under Wine: its icon docks in the tray with the
countdown as its tooltip, and a left or a right click opens the main window
at its place, with its labels, menu and no task-bar button."""
import re
import time
import unittest

from winesession import WineSession, wait_until

MAIN = "RSI Tempolino"


class WineTrayTest(unittest.TestCase):
    def test_icon_tooltip_and_clicks(self):
        with WineSession("wine-tray") as ws:
            ws.launch(ws.app_copy())
            icon = ws.wait_docked()
            ws.run(["import", "-window", "root", "-crop", "120x32+904+736", "+repage",
                    ws.artifacts + "/docked-icon.png"])
            # After start only the icon is there: the main window is hidden.
            main = ws.wait_win32(MAIN, visible=False)
            self.assertFalse(main.fields["visible"])

            # The tooltip, read off the screen while the pointer rests on the icon.
            x, y, w, h = ws.geometry(icon)
            ws.xdotool("mousemove", x + w // 2, y + h // 2)

            def tooltip():
                tips = [t for t in ws.windows(cls="explorer.exe")
                        if t != icon and ws.geometry(t)[3] < 40 and ws.geometry(t)[2] > 60]
                for t in tips:
                    # OCR reads stray marks beside the colons of this small font.
                    text = re.sub(r"[^0-9A-Za-z: ]", "", ws.read_text(t, "tooltip.png"))
                    if "Break" in text:
                        return text
                return None
            text = wait_until(tooltip, timeout=15, step=0.5, what="the tray tooltip")
            # OCR drops a colon now and then; the digits must all be there.
            self.assertRegex(text, r"Break in: ?00:?59:?5\d")

            # A left click shows the main window, normal and topmost, its
            # frame's corner at (130, 121).
            ws.click_icon(icon, 1)
            main = ws.wait_win32(MAIN)
            self.assertEqual((main.fields["x"], main.fields["y"]), (130, 121))
            self.assertTrue(main.fields["topmost"])
            labels = [c["text"] for c in main.children if c["cls"] == "Static" and c["visible"]]
            for expected in ("Breaktime setting:", "Idle time (sec):", "Microbreak in:",
                             "Time till next break:"):
                self.assertIn(expected, labels)
            # The minimum break, set at activation, and the work countdown.
            self.assertEqual(ws.control_at(main, 200, 40)["text"], "00:05:00 uur")
            self.assertRegex(ws.control_at(main, 200, 112)["text"], r"^00:59:\d\d$")
            xid = ws.x_window(MAIN)
            self.assertIn("_NET_WM_STATE_SKIP_TASKBAR", ws.net_wm_state(xid))
            ws.next_tick()  # drawn since
            ws.window_screenshot(xid, "main-window.png")

            # "To tray" from the menu by its access keys hides it again.
            ws.menu("t")
            wait_until(lambda: not ws.win32(MAIN), timeout=10, what="the main window hidden")

            # A right click shows it too.
            ws.click_icon(icon, 3)
            main = ws.wait_win32(MAIN)
            self.assertEqual((main.fields["x"], main.fields["y"]), (130, 121))


if __name__ == "__main__":
    unittest.main()
