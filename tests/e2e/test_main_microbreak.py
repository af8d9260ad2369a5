"""Microbreak windows in the running program: at the screen's centre, gone by
themselves."""
import time
import unittest

from mainwindow import ProgramSession

MICRO = "Microbreak...."


class MicrobreakTest(unittest.TestCase):
    def test_microbreak_window_at_the_screen_centre_closes_by_itself(self):
        with ProgramSession("main-microbreak") as xs:
            # A long work time, microbreaks every 5 seconds.
            xs.launch(xs.app_copy(settings="3600\n300\n5\n"))
            win = xs.wait_for_window(MICRO, timeout=15)
            seen = time.monotonic()
            xs.wait_outer_corner(win, (512, 384))  # the top-left corner at the centre
            self.assertIn("_NET_WM_STATE_ABOVE", xs.net_wm_state(win))
            xs.screenshot("microbreak.png")
            xs.wait_window_gone(MICRO, timeout=15)
            shown = time.monotonic() - seen
            print(f"microbreak window shown for {shown:.2f} s")
            # A length of 6 to 11 seconds, then the tick that closes it: 7 to
            # 12 seconds from its load. It is seen a little after it maps and
            # its going a little after it unmaps.
            self.assertGreaterEqual(shown, 6.0)
            self.assertLessEqual(shown, 13.5)
            self.assertIsNone(xs.app.poll())


if __name__ == "__main__":
    unittest.main()
