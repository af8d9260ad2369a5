"""Every output covered on KDE Plasma's Wayland session: on a real KWin
(5.27) with two outputs and "Breakscreen is MAXimized", while a native
Wayland window is full-screen, both outputs show the break screen's colour
during the break (one the break screen, the other its cover, both above the
full-screen window) and neither after it, as KWin's own screenshots show."""
import os
import unittest

from kwinsession import KWIN, KWinSession
from test_kwin_fullscreen_wait import Player
from xsession import wait_until

BAR = "#C0FFC0"  # the break screen's progress bar
SIZE = (800, 600)
STORE = """REGEDIT4

[HKEY_CURRENT_USER\\SOFTWARE\\VORN\\Oskavelder]
"g_TijdTotPauze"="10"
"g_MinimumPauze"="15"
"g_MicroPauzeTijd"="0"
"g_MaximizeBreakScreen"="-1"
"""


@unittest.skipUnless(KWIN, "kwin_wayland is not installed")
class KWinCovers(unittest.TestCase):
    def test_maximized_break_covers_both_outputs_above_a_full_screen_window(self):
        with KWinSession("kwin-covers", size=SIZE, outputs=2) as ks:
            folder = os.path.join(ks.config, "rsitempolino")
            os.makedirs(folder, exist_ok=True)
            with open(os.path.join(folder, "HKEY_CURRENT_USER.reg"), "w", newline="\r\n") as f:
                f.write(STORE)
            player = Player(ks)
            wait_until(lambda: player.last()[1] == "full-screen", timeout=10,
                       what="the window full-screen")
            ks.start_app(ks.app_copy())
            w, h = SIZE
            halves = [(0, 0, w, h), (w, 0, w, h)]

            def bars():
                picture = ks.grab()
                return [picture.count(BAR, half) >= 50 for half in halves]
            wait_until(lambda: any(bars()), timeout=25, step=0.3, what="the break screen")

            def both_covered():
                # The covers come with the break screen's activation: a picture
                # in which every output shows the colour beside the bar.
                shot = ks.grab()
                half = next((h for h in halves if shot.count(BAR, h) >= 50), None)
                if half is None:
                    return None
                c = shot.at(half[0] + 4, 40)
                for x0, y0, _, _ in halves:
                    box = (x0 + w // 4, y0 + h // 4, w // 2, h // 8)
                    if shot.count(c, box) <= box[2] * box[3] * 0.95:
                        return None
                return shot
            picture = wait_until(both_covered, timeout=5, step=0.2, what="every output covered")
            ks.screenshot("maximized-break.png")
            self.assertEqual(sum(picture.count(BAR, half) >= 50 for half in halves), 1,
                             "one break screen")
            with_bar = next(half for half in halves if picture.count(BAR, half) >= 50)
            # The break screen's background: left of the bar, below its caption bar.
            colour = picture.at(with_bar[0] + 4, 40)
            for x0, y0, _, _ in halves:
                middle = (x0 + w // 4, y0 + h // 4, w // 2, h // 8)  # above the texts
                self.assertGreater(picture.count(colour, middle), middle[2] * middle[3] * 0.95,
                                   f"the output at {x0} shows the break screen's colour {colour}")

            wait_until(lambda: not any(bars()), timeout=25, step=0.3, what="the break to end")

            def uncovered():
                shot = ks.grab()
                for x0, y0, _, _ in halves:
                    box = (x0 + w // 4, y0 + h // 4, w // 2, h // 8)
                    if shot.count(colour, box) >= box[2] * box[3] * 0.05:
                        return None
                return shot
            picture = wait_until(uncovered, timeout=5, step=0.2, what="every cover gone")
            ks.screenshot("after-the-break.png")
            for x0, y0, _, _ in halves:
                middle = (x0 + w // 4, y0 + h // 4, w // 2, h // 8)
                self.assertLess(picture.count(colour, middle), middle[2] * middle[3] * 0.05,
                                f"the output at {x0} after the break")
            self.assertEqual(player.last()[1], "full-screen", "the film stays full-screen")
            self.assertIsNone(ks.apps[-1].poll(), "the program still runs")


if __name__ == "__main__":
    unittest.main()
