"""A Wayland desktop whose compositor tells nothing about idleness (the scripted
compositor offering neither idle protocol, and no GNOME idle monitor on the
bus): the program says once that activity cannot be seen, and counts every
second as active, so that the break still comes after the work time though
nobody touches anything."""
import os
import subprocess
import time
import unittest

import atspi
from mainwindow import TITLE, ProgramSession
from xsession import TOOLS, wait_until

NOT_SEEN = "activity cannot be seen on this desktop; breaks come by the clock only"


class NoActivitySource(unittest.TestCase):
    def test_says_so_once_and_breaks_come_by_the_clock(self):
        with ProgramSession("wayland-no-source") as xs:
            compositor = subprocess.Popen([os.path.join(TOOLS, "idle_compositor")], env=xs.env,
                                          stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
            try:
                socket = compositor.stdout.readline().split()[1]
                started = time.monotonic()
                xs.start_app(xs.app_copy(settings="a=8\nb=5\nc=0\n"),
                             extra_env=dict(atspi.APP_ENV, WAYLAND_DISPLAY=socket))
                box = xs.wait_for_window("RSITempolino", timeout=15)
                # The notice does not block: the program ticks on behind it.
                wait_until(lambda: NOT_SEEN in atspi.labels(xs), timeout=10, what="the box's text")
                xs.window_screenshot(box, "no-source-box.png")
                self.assertEqual(len(xs.windows(name="RSITempolino")), 1, "one box")

                xs.icon = xs.wait_docked()
                xs.click_icon(xs.icon, 1)
                xs.wait_for_window(TITLE)
                # Nobody moves: still every second counts as active.
                wait_until(lambda: xs.label("Idle time (sec):") != "0", timeout=5,
                           what="the first tick")
                for _ in range(3):
                    self.assertEqual(xs.label("Idle time (sec):"), " 0")
                    xs.next_tick()
                xs.wait_for_window("Break!", timeout=20)
                self.assertGreaterEqual(time.monotonic() - started, 7)
                self.assertEqual(len(xs.windows(name="RSITempolino")), 1, "still one box")
                self.assertIsNone(xs.apps[0].poll())
            finally:
                compositor.stdin.close()
                compositor.wait(10)
                compositor.stdout.close()


if __name__ == "__main__":
    unittest.main()
