"""A Wayland desktop without Xwayland: the program runs on Qt's Wayland
platform. It starts without aborting, its break screen appears after the work
time as the compositor places it, goes after the minimum break, and the
program keeps running."""
import time
import unittest

from waysession import SwaySession

BREAK = "Break!"


class WaylandPlatform(unittest.TestCase):
    def test_runs_and_shows_the_break_screen_without_xwayland(self):
        with SwaySession("wayland-platform", xwayland=False) as ws:
            self.assertNotIn("DISPLAY", ws.env)
            # Work time 6 s, minimum break 8 s: the break comes before the
            # idle count could make it a natural one.
            exe = ws.app_copy(settings="a=6\nb=8\nc=0\n")
            started = time.monotonic()
            app = ws.start_app(exe)
            screen = ws.wait_for_window(BREAK, timeout=20)
            self.assertGreaterEqual(time.monotonic() - started, 5)
            self.assertEqual(screen.get("shell"), "xdg_shell", "a native Wayland window")
            out = ws.tree()["rect"]
            r = screen["rect"]
            # Centred on the output (or covering it).
            self.assertLessEqual(abs((r["x"] + r["width"] / 2) - out["width"] / 2), 2, r)
            self.assertLessEqual(abs((r["y"] + r["height"] / 2) - out["height"] / 2), 40, r)
            time.sleep(1.2)
            ws.screenshot("break-screen.png")
            ws.wait_window_gone(BREAK, timeout=20)
            time.sleep(1)
            self.assertIsNone(app.poll(), "the program still runs")
            with open(ws.app_log(0)) as f:
                log = f.read()
            self.assertNotIn("abort", log.lower())


if __name__ == "__main__":
    unittest.main()
