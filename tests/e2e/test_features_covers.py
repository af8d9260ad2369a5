"""Two monitors and the full-screen layout: the break screen fills the
monitor holding the cursor, a plain topmost cover fills the other one, the
cover refuses to be closed, and it goes with the break screen, after the
break or on Ignore."""
import time
import unittest

import atspi
from mainwindow import ProgramSession
from session import SEEN_WITHIN, wait_past
from xsession import wait_until

BREAK = "Break!"
COVER = "Break cover"
STORE = """REGEDIT4

[HKEY_CURRENT_USER\\SOFTWARE\\VORN\\Oskavelder]
"g_MaximizeBreakScreen"="-1"
"g_TijdTotPauze"="10"
"g_MinimumPauze"="10"
"g_MicroPauzeTijd"="0"
"g_IgnoreTime"="30"
"g_Message"="Break!"
"""


class TwoMonitors(ProgramSession):
    def __init__(self, name):
        super().__init__(name, size=(2048, 768))

    def start(self):
        super().start()
        self.run(["xrandr", "--setmonitor", "left", "1024/270x768/203+0+0", "screen"])
        self.run(["xrandr", "--setmonitor", "right", "1024/270x768/203+1024+0", "none"])
        self.write_store(STORE)


class CoverTest(unittest.TestCase):
    def wait_break(self, xs, x):
        """Works with the mouse on the monitor at x until the break screen comes."""
        step = [0]

        def working():
            step[0] += 1
            xs.xdotool("mousemove", x + step[0] % 40, 300)
            return xs.windows(name=BREAK)
        return wait_until(working, timeout=25, step=0.4, what="the break screen")[0]

    def assert_cover(self, xs, screen, cover_area):
        covers = wait_until(lambda: xs.windows(name=COVER), timeout=5, what="a cover")
        self.assertEqual(len(covers), 1)
        cover = covers[0]
        self.assertEqual(xs.geometry(cover), cover_area)
        state = xs.net_wm_state(cover)
        self.assertIn("_NET_WM_STATE_ABOVE", state)
        wait_until(lambda: "_NET_WM_STATE_SKIP_TASKBAR" in xs.net_wm_state(cover), timeout=3,
                   what="no task-bar entry")
        self.assertIn("_NET_WM_STATE_ABOVE", xs.net_wm_state(screen))
        return cover

    def test_other_monitor_covered_for_as_long_as_the_break(self):
        with TwoMonitors("features-covers") as xs:
            xs.launch()
            screen = self.wait_break(xs, 300)  # the cursor on the left monitor
            x, y, w, h = xs.outer_geometry(screen)
            self.assertEqual((x, w, h), (0, 1024, 768), "the break screen fills the left monitor")
            cover = self.assert_cover(xs, screen, (1024, 0, 1024, 768))
            # Topmost windows above every other: the main window shows behind.
            stack = xs.stacking()
            self.assertGreater(stack.index(cover), stack.index(xs.wait_for_window("RSI Tempolino")))
            atspi.wait_window_ticked(xs, BREAK)
            shot = xs.screenshot("two-monitors-break.png")
            # Plain, in the break screen's background colour.
            self.assertEqual(self.pixel(xs, shot, 1024 + 512, 384), self.pixel(xs, shot, 100, 100))
            self.assertEqual(self.pixel(xs, shot, 1030, 5), self.pixel(xs, shot, 2040, 760))

            # The window manager's close is refused.
            xs.run(["wmctrl", "-i", "-c", hex(cover)])
            wait_past(time.monotonic(), SEEN_WITHIN)  # a close would be seen by now
            self.assertIn(cover, xs.windows(name=COVER), "the cover refuses to close")

            # It goes when the break has passed.
            xs.wait_window_gone(BREAK, timeout=15)
            wait_until(lambda: not xs.windows(name=COVER), timeout=3, what="the cover to go")

            # Ignore, with the cursor on the right monitor this time.
            screen = self.wait_break(xs, 1400)
            x, y, w, h = xs.outer_geometry(screen)
            self.assertEqual((x, w), (1024, 1024), "the break screen fills the right monitor")
            self.assert_cover(xs, screen, (0, 0, 1024, 768))
            atspi.wait_showing(xs, "push button", "Ignore")  # from the third second
            xs.screenshot("two-monitors-ignore.png")
            xs.click_at(*self.ignore_button(xs, screen))
            xs.wait_window_gone(BREAK, timeout=10)
            wait_until(lambda: not xs.windows(name=COVER), timeout=3, what="the cover to go")
            self.assertIsNone(xs.app.poll())

    def pixel(self, xs, shot, x, y):
        return xs.run(["convert", shot, "-format", f"%[pixel:p{{{x},{y}}}]", "info:"]).stdout

    def ignore_button(self, xs, screen):
        """The Ignore button's centre in the full-screen layout: 300 x 200 at
        ((W - 20 - 300) / 2, H / 2 + 33) of the client area, H the outer height."""
        cx, cy, _, _ = xs.geometry(screen)
        outer_h = xs.outer_geometry(screen)[3]
        return cx + (1024 - 20 - 300) // 2 + 150, cy + outer_h // 2 + 33 + 100


if __name__ == "__main__":
    unittest.main()
