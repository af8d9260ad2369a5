"""The Windows program under Wine with a settings file beside it: the break
screen comes on top after the work time and closes after the break; Ignore
closes it and brings it back after the ignore time."""
import time
import unittest

from winesession import WineSession, wait_until

BREAK = "Break!"
MAIN = "RSI Tempolino"


class WineBreaksTest(unittest.TestCase):
    def test_break_runs_its_course_then_ignore_brings_it_back(self):
        with WineSession("wine-breaks") as ws:
            # Work time 8 s, minimum break 6 s, no microbreaks; the user keeps
            # working, so no idle time counts as a break taken.
            ws.launch(ws.app_copy(settings="8\n6\n0\n"))
            ws.wait_docked()
            with ws.working():
                self.run_breaks(ws)

    def run_breaks(self, ws):
        started = time.monotonic()
        screen = ws.wait_win32(BREAK, timeout=30)
        self.assertGreaterEqual(time.monotonic() - started, 5)
        self.assertTrue(screen.fields["topmost"])
        ignore = ws.control(screen, cls="Button")
        self.assertEqual(ignore["text"], "Ignore ( 30 sec)")
        self.assertFalse(ignore["visible"], "Ignore is offered from the third second")
        # Centred on the 1024 x 768 screen.
        f = screen.fields
        self.assertLessEqual(abs(f["x"] + f["w"] // 2 - 512), 1)
        self.assertLessEqual(abs(f["y"] + f["h"] // 2 - 384), 1)
        xid = ws.wait_for_window(BREAK)
        self.assertIn("_NET_WM_STATE_ABOVE", ws.net_wm_state(xid))
        self.assertEqual(ws.stacking()[-1], xid, "the break screen is on top")
        self.assertIn("_NET_WM_STATE_SKIP_TASKBAR", ws.net_wm_state(xid))
        # The main window came up with it, disabled while the break lasts.
        main = ws.win32(MAIN)
        self.assertIsNotNone(main)
        self.assertFalse(main.fields["enabled"])
        time.sleep(3)
        screen = ws.wait_win32(BREAK)
        self.assertTrue(ws.control(screen, cls="Button")["visible"])
        remaining = ws.control_at(screen, 80, 77)["text"]
        self.assertRegex(remaining, r"^00:00:0[0-3]$")
        ws.window_screenshot(xid, "break-screen.png")
        # Closing it from outside is refused.
        ws.xdotool("windowactivate", "--sync", xid, check=False)
        ws.xdotool("key", "alt+F4")
        ws.xdotool("key", "Escape")
        time.sleep(0.5)
        self.assertIsNotNone(ws.win32(BREAK))

        # It closes itself after the break; the main window goes back to the tray.
        ws.wait_win32_gone(BREAK, timeout=10)
        wait_until(lambda: ws.win32(MAIN) is None, timeout=5, what="the main window hidden")

        # The next break: Ignore closes it, the main window stays up, and
        # the break screen comes back after the ignore time.
        screen = ws.wait_win32(BREAK, timeout=20)
        button = wait_until(lambda: [c for c in ws.win32(BREAK).children
                                     if c["cls"] == "Button" and c["visible"]],
                            timeout=6, step=0.3, what="the Ignore button")[0]
        ws.click_control(button)
        ws.wait_win32_gone(BREAK, timeout=5)
        ignored = time.monotonic()
        main = ws.win32(MAIN)
        self.assertIsNotNone(main, "after Ignore the main window stays up")
        self.assertTrue(main.fields["topmost"])
        self.assertRegex(ws.control_at(main, 200, 112)["text"], r"^00:00:(29|28|27)$")
        ws.wait_win32(BREAK, timeout=45)
        self.assertGreaterEqual(time.monotonic() - ignored, 25)


if __name__ == "__main__":
    unittest.main()
