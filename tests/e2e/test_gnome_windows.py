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
MONITORS = [(1024, 768), (800, 600)]
MAIN_BACKGROUND = (0xFF, 0xE0, 0xC0)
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


if __name__ == "__main__":
    unittest.main()
