"""The program's windows on GNOME as a person sees them: a real GNOME Shell
(headless, Wayland, two monitors side by side, Xwayland), the program on
Xwayland (Qt's xcb platform, as on a GNOME desktop) and on Qt's Wayland
platform. GNOME has no tray: the main window is the way in, and must come
back after "To tray"; the break screen opens on the monitor where the user
clicked last, which no client can read from the pointer there."""
import os
import unittest

from gnomeshell import GNOME_SHELL, GnomeShellSession
from session import wait_until

TITLE = "RSI Tempolino"
BREAK = "Break!"
MICRO = "Microbreak...."
MONITORS = [(1024, 768), (800, 600)]
MAIN_BACKGROUND = (0xFF, 0xE0, 0xC0)
BAR = (0xC0, 0xFF, 0xC0)  # the break screen's progress bar
CAPTION = 26  # the caption bar the program draws on Qt's Wayland platform
TERMINAL = "Terminal"
MAXIMIZED_STORE = """REGEDIT4

[HKEY_CURRENT_USER\\SOFTWARE\\VORN\\Oskavelder]
"g_MaximizeBreakScreen"="-1"
"g_TijdTotPauze"="10"
"g_MinimumPauze"="6"
"g_MicroPauzeTijd"="0"
"g_IgnoreTime"="30"
"g_Message"="Break!"
"""
# evdev key codes
ALT, KEY_M, KEY_T = 56, 50, 20
# A token the shell makes for a program it launches, as its dash does.
LAUNCH_TOKEN = """(() => {
  const Gio = imports.gi.Gio;
  const context = global.create_app_launch_context(global.display.get_current_time_roundtrip(), -1);
  const info = Gio.AppInfo.create_from_commandline('rsitempolino', 'RSI Tempolino', 0);
  return context.get_startup_notify_id(info, []);
})()"""


def inside(window, rect):
    x, y, w, h = rect
    return (x <= window["x"] and window["x"] + window["width"] <= x + w and
            y <= window["y"] and window["y"] + window["height"] <= y + h)


@unittest.skipUnless(GNOME_SHELL, "gnome-shell is not installed")
class GnomeWindows(unittest.TestCase):
    def to_tray(self, gs):
        """Sends the main window to the tray through its menu (Alt+M, T)."""
        def focused():
            # Clicked into until it has the focus (a busy shell may take a while).
            main = gs.wait_for_window(TITLE)
            if main["focus"]:
                return True
            gs.click(main["x"] + 60, main["y"] + main["height"] - 30)
            return False
        gs.wait_for_window(TITLE)
        wait_until(focused, timeout=15, step=0.5, what="the main window's focus")
        count = len(gs.windows())

        def menu_open():
            # Its popup is one more window; asked again until it shows.
            if len(gs.windows()) > count:
                return True
            gs.keys(ALT, KEY_M)
            return False
        wait_until(menu_open, timeout=10, step=0.5, what="the menu to open")
        gs.keys(KEY_T)
        wait_until(lambda: gs.window(TITLE)["min"], timeout=5, what="the main window minimized")

    def test_a_second_start_brings_the_main_window_back(self):
        # From a terminal on Xwayland (no token: the window manager is asked
        # to activate it), and from the shell's launcher on Qt's Wayland
        # platform (the launcher's token).
        for platform, token in (("xcb", False), ("wayland", True)):
            with self.subTest(platform=platform), \
                    GnomeShellSession(f"gnome-second-start-{platform}", MONITORS) as gs:
                exe = gs.app_copy("worktime=600\nbreaktime=10\nmicrobreak=0\n")
                gs.start_app(exe, platform=platform)
                # No tray on GNOME: the main window comes by itself.
                gs.wait_for_window(TITLE, timeout=20)
                self.to_tray(gs)
                gs.screenshot(f"sent-to-tray-{platform}.png")

                extra = {"XDG_ACTIVATION_TOKEN": gs.eval(LAUNCH_TOKEN)} if token else {}
                second = gs.start_app(exe, platform=platform, extra_env=extra)
                self.assertEqual(second.wait(15), 0)
                back = wait_until(lambda: (lambda w: w if not w["min"] and w["focus"] else None)(
                    gs.window(TITLE)), timeout=5, what="the main window back, in front")
                self.assertFalse(back["attention"], "the shell only said it is ready")
                # Seen: the client area's colour in the shell's own picture.
                gs.wait_seen(f"second-start-{platform}.png", back["x"] + 20,
                             back["y"] + back["height"] - 10, MAIN_BACKGROUND)
                self.assertIsNone(gs.apps[0].poll(), "the first start runs on")

    def test_the_main_window_comes_back_after_an_ignored_break(self):
        # Sent to the tray (GNOME has none: it stays minimized), then a break
        # that is ignored: the main window comes up with the break's end. On
        # Xwayland: on Qt's Wayland platform GNOME grants no activation
        # token for it then (it shows "is ready" instead, see the README).
        for platform in ("xcb",):
            with self.subTest(platform=platform), \
                    GnomeShellSession(f"gnome-after-ignore-{platform}", [(1024, 768)],
                                      x11=platform == "xcb") as gs:
                exe = gs.app_copy("worktime=12\nbreaktime=60\nmicrobreak=0\n")
                gs.start_app(exe, platform=platform)
                gs.wait_for_window(TITLE, timeout=20)
                self.to_tray(gs)
                with gs.working(x=900, y=700):
                    shown = wait_until(lambda: (lambda w: w if w and w["focus"] else None)(
                        gs.window(BREAK)), timeout=25, what="the break in front")
                    top = shown["y"] + (shown["height"] - 162)  # the client area's top

                    def ignored():
                        # Ignore is offered from the break's third second on.
                        if not gs.window(BREAK):
                            return True
                        gs.click(shown["x"] + 160, top + 124)
                        return False
                    wait_until(ignored, timeout=10, step=0.5, what="the break ignored")
                back = wait_until(lambda: (lambda w: w if not w["min"] and w["focus"] and
                                           not w["attention"] else None)(gs.window(TITLE)),
                                  timeout=3, what="the main window back after Ignore")
                gs.wait_seen(f"after-ignore-{platform}.png", back["x"] + 20,
                             back["y"] + back["height"] - 10, MAIN_BACKGROUND)

    def test_the_break_opens_on_the_monitor_where_the_user_clicked(self):
        # On Xwayland, as GNOME runs the program. (On Qt's Wayland platform
        # no client places its windows: the shell does, as it likes.)
        for platform in ("xcb",):
            with self.subTest(platform=platform), \
                    GnomeShellSession(f"gnome-break-monitor-{platform}", MONITORS) as gs:
                exe = gs.app_copy("worktime=8\nbreaktime=30\nmicrobreak=0\n")
                gs.start_app(exe, platform=platform)
                main = gs.wait_for_window(TITLE, timeout=20)
                # Over the program's own window first (where Xwayland last
                # sees the pointer), then a click on the other monitor.
                gs.pointer_to(main["x"] + 60, main["y"] + 60)
                monitors = gs.monitor_rects()
                x, y, w, h = monitors[1]
                gs.click(x + w // 2, y + h // 2)
                shown = gs.wait_for_window(BREAK, timeout=20)
                wait_until(lambda: gs.window(BREAK)["focus"], timeout=5, what="the break in front")
                shown = gs.window(BREAK)
                gs.screenshot(f"break-on-second-monitor-{platform}.png")
                self.assertEqual(shown["monitor"], 1, shown)
                self.assertTrue(inside(shown, monitors[1]), (shown, monitors[1]))

    def test_the_break_stays_in_front_on_qts_wayland_platform(self):
        # GNOME without Xwayland: the program on Qt's Wayland platform, the
        # user at a terminal.
        with GnomeShellSession("gnome-break-in-front", [(1024, 768)], x11=False) as gs:
            exe = gs.app_copy("worktime=10\nbreaktime=40\nmicrobreak=0\n")
            gs.start_app(exe, platform="wayland")
            gs.wait_for_window(TITLE, timeout=20)
            gs.spawn_terminal()
            gs.wait_for_window(BREAK, timeout=25)
            def in_front():
                # Focused, on top, and no "is ready" notice in its place.
                w = gs.window(BREAK)
                on_top = gs.windows()[-1]["title"] == BREAK
                return w if w and w["focus"] and not w["min"] and not w["attention"] and on_top \
                    else None
            wait_until(in_front, timeout=5, what="the break in front")

            # One click on the terminal puts the break behind it: it is in
            # front again within the second it is looked at.
            terminal = gs.window(TERMINAL)
            gs.click(terminal["x"] + terminal["width"] - 60, terminal["y"] + terminal["height"] - 60)
            wait_until(lambda: gs.window(TERMINAL)["focus"] or in_front(), timeout=5,
                       what="the click on the terminal")
            back = wait_until(in_front, timeout=3, what="the break in front after a click elsewhere")
            gs.wait_seen("break-after-click.png", back["x"] + 40, back["y"] + CAPTION + 50, BAR)

            # Minimized anyway (the shell's Super+H): back within the second.
            gs.minimize(BREAK)
            back = wait_until(in_front, timeout=3, what="the break back after it was minimized")
            gs.wait_seen("break-after-minimize.png", back["x"] + 40, back["y"] + CAPTION + 50, BAR)
            # Its caption bar is the program's own: no minimize or maximize
            # button, and no frame around the design's client area.
            self.assertEqual((back["width"], back["height"]), (313, 162 + CAPTION),
                             "a title bar of the toolkit's, with its buttons")

    def test_the_microbreak_has_its_close_button_only_on_qts_wayland_platform(self):
        with GnomeShellSession("gnome-microbreak", [(1024, 768)], x11=False) as gs:
            exe = gs.app_copy("worktime=600\nbreaktime=300\nmicrobreak=6\n")
            gs.start_app(exe, platform="wayland")
            gs.wait_for_window(TITLE, timeout=20)
            with gs.working():
                gs.wait_for_window(MICRO, timeout=20)
            # In front (shown anew if it came up behind), where it then is.
            micro = wait_until(lambda: (lambda w: w if w and w["focus"] else None)(
                gs.window(MICRO)), timeout=3, what="the microbreak in front")
            # The design's client area under the program's caption bar, which
            # has the close button and nothing else.
            self.assertEqual((micro["width"], micro["height"]), (162, 65 + CAPTION), micro)
            gs.screenshot("microbreak.png")
            gs.click(micro["x"] + micro["width"] - 12, micro["y"] + CAPTION // 2)
            wait_until(lambda: not gs.window(MICRO), timeout=3, what="the microbreak closed")
            self.assertIsNone(gs.apps[0].poll())

    def test_a_maximized_break_covers_every_monitor(self):
        for platform in ("xcb", "wayland"):
            with self.subTest(platform=platform), \
                    GnomeShellSession(f"gnome-covers-{platform}", MONITORS) as gs:
                gs.write_store(MAXIMIZED_STORE)
                gs.start_app(gs.app_copy(), platform=platform)
                gs.wait_for_window(TITLE, timeout=20)
                monitors = gs.monitor_rects()
                # The user's terminal on the second monitor, the user at the first.
                x, y, w, h = monitors[1]
                gs.pointer_to(x + w // 2, y + h // 2)
                gs.spawn_terminal(size="600x400")
                terminal = wait_until(lambda: (lambda t: t if t["monitor"] == 1 else None)(
                    gs.wait_for_window(TERMINAL)), timeout=10, what="the terminal on the second monitor")
                gs.click(200, 400)
                before = gs.pixel(gs.screenshot(f"before-{platform}.png"), 4, 500)
                shown = gs.wait_for_window(BREAK, timeout=25)
                wait_until(lambda: gs.window(BREAK)["focus"], timeout=5, what="the break in front")
                shown = gs.window(BREAK)
                self.assertEqual(shown["monitor"], 0, shown)
                # The break screen's own colour, beside its bar, is seen over
                # the terminal on the other monitor too, in one picture.
                spot = (shown["x"] + 4, shown["y"] + shown["height"] // 2 + 100)
                middle = (terminal["x"] + terminal["width"] // 2,
                          terminal["y"] + terminal["height"] // 2)

                def covered():
                    shot = gs.screenshot(f"covered-{platform}.png")
                    colour = gs.pixel(shot, *spot)
                    return colour if colour != before and gs.pixel(shot, *middle) == colour else None
                try:
                    colour = wait_until(covered, timeout=5, step=0.2, what="both monitors covered")
                except TimeoutError:
                    self.fail(f"covered-{platform}.png: not the break's colour over the terminal")
                # The break ends by itself: the terminal is seen again.
                wait_until(lambda: not gs.window(BREAK), timeout=15, what="the break's end")
                wait_until(lambda: gs.pixel(gs.screenshot(f"after-{platform}.png"), *middle)
                           != colour, timeout=5, step=0.2, what="the cover gone with the break")


if __name__ == "__main__":
    unittest.main()
