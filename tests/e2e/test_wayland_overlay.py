"""Breaks seen over everything on sway, as the user sees the screen (grim):
the break screen comes over a native full-screen window (foot) on both of
Qt's platforms, the keys typed meanwhile go to it and not to foot (Tab and
space press its Ignore button), and after the break foot is full-screen and
gets the keys again; Ignore and the microbreak's close button take a click; with "Breakscreen is
MAXimized" and two outputs both show the break screen's colour during the
break, the full-screen foot behind one of them included, and neither after."""
import os
import time
import unittest

from waysession import SwaySession
from xsession import wait_until

FOOT = "foot"
OUTPUT_SIZE = (1024, 768)


def start_full_screen_foot(ws, typed):
    """foot running cat into the file typed, full-screen and focused."""
    ws.spawn("foot", ["foot", "-o", "workers=1", "sh", "-c", f"cat > {typed}"])
    wait_until(lambda: [v for v in ws.views() if v.get("app_id") == FOOT], timeout=15, what="foot")
    ws.swaymsg(f'[app_id="{FOOT}"] focus')
    ws.swaymsg(f'[app_id="{FOOT}"] fullscreen enable')
    wait_until(lambda: foot_full_screen_and_focused(ws), timeout=5, what="foot full-screen")


def foot_full_screen_and_focused(ws):
    return [v for v in ws.views()
            if v.get("app_id") == FOOT and v.get("fullscreen_mode") == 1 and v.get("focused")]


def read(path):
    try:
        with open(path) as f:
            return f.read()
    except OSError:
        return ""


def write_store(ws, values):
    folder = os.path.join(ws.config, "rsitempolino")
    os.makedirs(folder, exist_ok=True)
    path = os.path.join(folder, "HKEY_CURRENT_USER.reg")
    lines = ["REGEDIT4", "", "[HKEY_CURRENT_USER\\SOFTWARE\\VORN\\Oskavelder]"]
    lines += [f'"{name}"="{value}"' for name, value in values.items()]
    with open(path, "w", newline="\r\n") as f:
        f.write("\n".join(lines) + "\n")
    os.chown(folder, ws.uid, ws.gid)
    os.chown(path, ws.uid, ws.gid)


class WaylandOverlay(unittest.TestCase):
    def test_break_over_a_full_screen_window_takes_the_keys_and_gives_it_back(self):
        for xwayland in (True, False):
            with self.subTest(xwayland=xwayland), \
                    SwaySession(f"wayland-overlay-{'x' if xwayland else 'native'}",
                                xwayland=xwayland, size=OUTPUT_SIZE) as ws:
                typed = os.path.join(ws.home, "typed.txt")
                start_full_screen_foot(ws, typed)
                # Work time 6 s, minimum break 20 s: the break comes before
                # the idle count could make it a natural one.
                ws.start_app(ws.app_copy(settings="a=6\nb=20\nc=0\n"))
                ws.wait_break_seen(timeout=20)
                # The break screen in the middle of the output, its frame
                # with the caption bar 313 x 186: its bar's left end, which
                # stays while the bar shrinks, is seen there, not foot.
                w, h = OUTPUT_SIZE
                left, top = (w - 313) // 2, (h - 186) // 2 + 24
                bar_start = (left + 28, top + 44, 60, 25)
                picture = ws.grab()
                self.assertGreater(picture.count(ws.BAR, bar_start), 60 * 25 * 0.9,
                                   f"the bar at {bar_start}")
                ws.screenshot("break-over-foot.png")
                self.assertTrue([v for v in ws.views() if v.get("app_id") == FOOT
                                 and v.get("fullscreen_mode") == 1],
                                "foot stays full-screen behind the break")

                ws.type_keys("zqx\n")
                # The keys work the break screen: Tab to the Ignore button
                # (offered from the third second on), space presses it.
                background = picture.at(left + 5, top + 5)
                box = (left + 80, top + 112, 161, 25)
                wait_until(lambda: ws.grab().count(background, box) < 161 * 25 / 2, timeout=10,
                           what="the Ignore button on the break screen")
                ws.type_keys("-k", "Tab", "-s", "200", " ")
                ws.wait_break_gone(timeout=5)
                self.assertRegex(ws.label("Time till next break:"), r"^00:00:(2\d|30)$",
                                 "Ignore: the break comes again in 30 s")
                ws.screenshot("after-the-break.png")
                wait_until(lambda: foot_full_screen_and_focused(ws), timeout=5,
                           what="foot full-screen and focused again")
                ws.type_keys("ok\n")
                wait_until(lambda: read(typed) == "ok\n", timeout=5,
                           what=f"foot to get the keys after the break (it has {read(typed)!r})")
                self.assertIsNone(ws.apps[0].poll(), "the program still runs")

    def test_ignore_clicked_on_the_break_screen(self):
        with SwaySession("wayland-overlay-ignore", xwayland=False, size=OUTPUT_SIZE) as ws:
            mouse = ws.pointer()
            start_full_screen_foot(ws, os.path.join(ws.home, "typed.txt"))
            ws.start_app(ws.app_copy(settings="a=6\nb=20\nc=0\n"))
            ws.wait_break_seen(timeout=20)
            # The Ignore button of the centred break screen, offered from the
            # third second on: its middle.
            w, h = OUTPUT_SIZE
            left, top = (w - 313) // 2, (h - 186) // 2 + 24
            button = (left + 80 + 80, top + 112 + 12)
            background = ws.grab().at(left + 5, top + 5)
            box = (left + 80, top + 112, 161, 25)
            wait_until(lambda: ws.grab().count(background, box) < 161 * 25 / 2, timeout=10,
                       what="the Ignore button on the break screen")
            mouse.move(button[0] - 30, button[1])
            mouse.click(*button)
            ws.wait_break_gone(timeout=5)
            ws.screenshot("after-ignore.png")
            waited = ws.label("Time till next break:")
            self.assertRegex(waited, r"^00:00:(2\d|30)$", "the break comes again in 30 s")

    def test_microbreak_closed_with_its_close_button(self):
        with SwaySession("wayland-overlay-microbreak", xwayland=False, size=OUTPUT_SIZE) as ws:
            mouse = ws.pointer()
            start_full_screen_foot(ws, os.path.join(ws.home, "typed.txt"))
            ws.start_app(ws.app_copy(settings="a=600\nb=20\nc=3\n"))
            back = "#FFE0C0"  # the bar's background
            wait_until(lambda: ws.grab().count(back) > 100, timeout=15, step=0.2,
                       what="the microbreak window")
            ws.screenshot("microbreak-over-foot.png")
            # Its frame's corner at the middle of the output, 162 wide; the
            # close button at the right end of the caption bar.
            w, h = OUTPUT_SIZE
            shown = time.monotonic()
            mouse.click(w // 2 + 162 - 12, h // 2 + 12)
            wait_until(lambda: ws.grab().count(back) == 0, timeout=3, step=0.2,
                       what="the microbreak window to close")
            self.assertLess(time.monotonic() - shown, 5, "closed before its shortest run")
            self.assertIsNone(ws.apps[0].poll(), "the program still runs")

    def test_break_screen_on_a_high_density_output(self):
        # Scale 2: the output is 512 x 384 in the desktop's units, each unit
        # 2 x 2 device pixels; the break screen has its size and place in
        # units, and is drawn sharp, in device pixels.
        with SwaySession("wayland-overlay-scale", xwayland=False, size=OUTPUT_SIZE,
                         scale=2) as ws:
            ws.start_app(ws.app_copy(settings="a=6\nb=20\nc=0\n"))
            ws.wait_break_seen(timeout=20)
            w, h = OUTPUT_SIZE[0] // 2, OUTPUT_SIZE[1] // 2
            left, top = (w - 313) // 2, (h - 186) // 2 + 24
            bar_start = (2 * (left + 28), 2 * (top + 44), 120, 50)  # device pixels
            picture = ws.grab()
            ws.screenshot("break-at-scale-2.png")
            self.assertEqual((picture.width, picture.height), OUTPUT_SIZE)
            self.assertGreater(picture.count(ws.BAR, bar_start), 120 * 50 * 0.9,
                               f"the bar at {bar_start}")
            # Drawn in device pixels, not enlarged: the remaining time's text
            # has edges finer than a unit.
            label = (2 * (left + 80), 2 * (top + 77), 320, 50)
            self.assertGreater(picture.fine_blocks(label), 20, f"the text at {label}")

    def test_maximized_break_covers_every_output(self):
        with SwaySession("wayland-overlay-outputs", size=OUTPUT_SIZE, outputs=2) as ws:
            # The store's shortest times; "Breakscreen is MAXimized".
            write_store(ws, {"g_TijdTotPauze": "10", "g_MinimumPauze": "15",
                             "g_MicroPauzeTijd": "0", "g_MaximizeBreakScreen": "-1"})
            start_full_screen_foot(ws, os.path.join(ws.home, "typed.txt"))
            outputs = ["HEADLESS-1", "HEADLESS-2"]
            # A copy, with its Wayland module beside it, as the other tests
            # start: the build folder may be out of the session user's reach.
            ws.start_app(ws.app_copy())
            wait_until(lambda: any(ws.break_seen(o) for o in outputs), timeout=25, step=0.3,
                       what="the break screen on an output")
            time.sleep(0.5)  # the covers come with the break screen's activation
            pictures = {o: ws.grab(o) for o in outputs}
            ws.screenshot("maximized-break.png")
            with_bar = [o for o in outputs if pictures[o].count(ws.BAR) >= 50]
            self.assertEqual(len(with_bar), 1, "one break screen")
            # Its background: left of the bar, below the caption bar.
            colour = pictures[with_bar[0]].at(4, 40)
            w, h = OUTPUT_SIZE
            middle = (w // 4, h // 4, w // 2, h // 8)  # above the texts and the bar
            for o in outputs:
                self.assertGreater(pictures[o].count(colour, middle), middle[2] * middle[3] * 0.95,
                                   f"{o} shows the break screen's colour {colour}")

            wait_until(lambda: not any(ws.break_seen(o) for o in outputs), timeout=25, step=0.3,
                       what="the break screen to go")
            time.sleep(0.5)
            ws.screenshot("after-the-maximized-break.png")
            for o in outputs:
                shown = ws.grab(o).count(colour, middle)
                self.assertLess(shown, middle[2] * middle[3] * 0.05, f"{o} after the break")
            self.assertTrue(foot_full_screen_and_focused(ws), "foot full-screen again")
            self.assertIsNone(ws.apps[0].poll(), "the program still runs")


if __name__ == "__main__":
    unittest.main()
