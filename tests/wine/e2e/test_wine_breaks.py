"""The Windows program under Wine with a settings file beside it: the break
screen comes on top after the work time, offers Ignore from its third tick
and closes after the break; Ignore closes it and brings it back after the
ignore time."""
import time
import unittest

from winesession import WineSession, wait_until

BREAK = "Break!"
MAIN = "RSI Tempolino"


MINIMUM = 12


def seconds(duration):
    """The seconds of an HH:MM:SS text."""
    h, m, s = (int(v) for v in duration.split(":"))
    return 3600 * h + 60 * m + s


class WineBreaksTest(unittest.TestCase):
    def test_break_runs_its_course_then_ignore_brings_it_back(self):
        with WineSession("wine-breaks") as ws:
            # Work time 8 s, minimum break 12 s, no microbreaks; the user keeps
            # working, so no idle time counts as a break taken.
            ws.launch(ws.app_copy(settings=f"8\n{MINIMUM}\n0\n"))
            ws.wait_docked()
            with ws.working():
                self.run_breaks(ws)

    def ticks(self, ws, screen):
        """The break screen's ticks so far, read off its remaining time, and
        whether Ignore is offered, which it is from the third tick on. The
        two are read one after the other; a tick may come in between, so
        only the tick counts on which that cannot matter are judged."""
        remaining = ws.control_at(screen, 80, 77)["text"]
        offered = ws.control_at(screen, 80, 112)["visible"]  # btnNegeren
        if remaining == "Break":  # before the first tick
            ticks = 0
        else:
            self.assertRegex(remaining, r"^00:00:\d\d$")
            ticks = MINIMUM - seconds(remaining)
        if ticks <= 1:
            self.assertFalse(offered, f"Ignore is offered from the third tick ({remaining})")
        elif ticks >= 4:
            self.assertTrue(offered, f"Ignore is offered from the third tick ({remaining})")
        return ticks

    def main_without_break(self, ws):
        """The main window, from a listing that shows it and not the break screen."""
        shown = {w.fields["text"]: w for w in ws.win32_windows() if w.fields["visible"]}
        return None if BREAK in shown else shown.get(MAIN)

    def run_breaks(self, ws):
        started = time.monotonic()
        xid = ws.wait_for_window(BREAK, timeout=30)
        screen = ws.wait_win32(BREAK)
        self.assertGreaterEqual(time.monotonic() - started, 5)
        self.assertTrue(screen.fields["topmost"])
        ignore = ws.control_at(screen, 80, 112)  # btnNegeren (the postpone button is a Button too)
        self.assertEqual(ignore["text"], "Ignore ( 30 sec)")
        first = self.ticks(ws, screen)
        print(f"the break screen first seen at its tick {first}")
        # Centred on the 1024 x 768 screen.
        f = screen.fields
        self.assertLessEqual(abs(f["x"] + f["w"] // 2 - 512), 1)
        self.assertLessEqual(abs(f["y"] + f["h"] // 2 - 384), 1)
        self.assertIn("_NET_WM_STATE_ABOVE", ws.net_wm_state(xid))
        self.assertEqual(ws.stacking()[-1], xid, "the break screen is on top")
        self.assertIn("_NET_WM_STATE_SKIP_TASKBAR", ws.net_wm_state(xid))
        # The main window came up with it, disabled while the break lasts.
        main = ws.win32(MAIN)
        self.assertIsNotNone(main)
        self.assertFalse(main.fields["enabled"])
        # Closing it from outside is refused.
        ws.xdotool("windowactivate", "--sync", xid, check=False)
        ws.xdotool("key", "alt+F4")
        ws.xdotool("key", "Escape")
        ws.next_tick(BREAK)  # the keys were handled before it
        self.assertIsNotNone(ws.win32(BREAK))
        # Ignore is there once the third tick has passed.
        wait_until(lambda: self.ticks(ws, ws.wait_win32(BREAK)) >= 4, timeout=MINIMUM, step=0.3,
                   what="the break screen's fourth tick")
        ws.window_screenshot(xid, "break-screen.png")

        # It closes itself after the break; the main window goes back to the tray.
        ws.wait_win32_gone(BREAK, timeout=15)
        wait_until(lambda: ws.win32(MAIN) is None, timeout=10, what="the main window hidden")

        # The next break: Ignore closes it, the main window stays up, and
        # the break screen comes back after the ignore time.
        screen = ws.wait_win32(BREAK, timeout=30)
        button = wait_until(lambda: [c for c in (ws.win32(BREAK) or screen).children
                                     if c["cls"] == "Button" and c["visible"]],
                            timeout=15, step=0.3, what="the Ignore button")[0]
        clicked = time.monotonic()
        ws.click_control(button)
        # A listing reads each window's text from the program, which a busy
        # machine can make it miss once; the first one with the main window
        # and without the break screen counts.
        main = wait_until(lambda: self.main_without_break(ws), timeout=10, step=0.3,
                          what="the break screen gone and the main window still up")
        read = time.monotonic() - clicked
        self.assertTrue(main.fields["topmost"])
        # The ignore time, lowered by the tick of the Ignore and by one tick
        # a second since (plus one for where the click fell in its second).
        left = ws.control_at(main, 200, 112)["text"]
        self.assertRegex(left, r"^00:00:\d\d$")
        self.assertLessEqual(seconds(left), 29)
        self.assertGreaterEqual(seconds(left), 29 - int(read) - 2, f"{left} {read:.1f} s after")
        ws.wait_win32(BREAK, timeout=45)
        self.assertGreaterEqual(time.monotonic() - clicked, 25)


if __name__ == "__main__":
    unittest.main()
