"""A Wayland desktop without Xwayland: the program runs on Qt's Wayland
platform. It starts without aborting, its break screen is seen after the work
time in the middle of the output, goes after the minimum break, and the
program keeps running."""
import time
import unittest

import atspi
from waysession import SwaySession


class WaylandPlatform(unittest.TestCase):
    def test_runs_and_shows_the_break_screen_without_xwayland(self):
        with SwaySession("wayland-platform", xwayland=False) as ws:
            self.assertNotIn("DISPLAY", ws.env)
            # Work time 6 s, minimum break 8 s: the break comes before the
            # idle count could make it a natural one.
            exe = ws.app_copy(settings="a=6\nb=8\nc=0\n")
            started = time.monotonic()
            app = ws.start_app(exe)
            ws.wait_break_seen(timeout=20)
            self.assertGreaterEqual(time.monotonic() - started, 5)
            # Centred on the output: the black frame behind the bar (and
            # the texts, all within its width) lies in the window's middle.
            picture = ws.grab()
            x, y, w, h = picture.bounds("#000000")
            self.assertLessEqual(abs((x + w / 2) - picture.width / 2), 2, (x, y, w, h))
            self.assertLessEqual(abs((y + h / 2) - picture.height / 2), 60, (x, y, w, h))
            atspi.wait_window_ticked(ws, "Break!")
            ws.screenshot("break-screen.png")
            ws.wait_break_gone(timeout=20)
            ws.next_tick()
            self.assertIsNone(app.poll(), "the program still runs")
            with open(ws.app_log(0)) as f:
                log = f.read()
            self.assertNotIn("abort", log.lower())


if __name__ == "__main__":
    unittest.main()
