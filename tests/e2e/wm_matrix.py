"""The program in one desktop session per window manager (the window manager
named by TEMPOLINO_WM, or on the command line): the tray icon docks; a tray
click shows the main window with its frame at (130, 121); the break screen
comes on top of a focused full-screen window, takes the keyboard focus,
offers no function it must not have, cannot be shaded or closed, and goes by
itself; the microbreak window sits at the screen's centre, above the
full-screen window too."""
import os
import subprocess
import sys
import time
import unittest

from mainwindow import ProgramSession
from session import RESTACKED_WITHIN, wait_past
from xsession import wait_until

WM = os.environ.get("TEMPOLINO_WM", "openbox")
SCREEN = (1280, 800)
BREAK = "Break!"
MICRO = "Microbreak...."

# What each window manager still reports in _NET_WM_ALLOWED_ACTIONS whatever
# the hints ask: openbox keeps a close function (and button) on every window
# with a title bar, xfwm4 lists close without drawing its button, icewm lets
# every window be moved, kwin too (it reads the Motif functions only from
# programs without EWMH support).
KEPT_ACTIONS = {"openbox": {"CLOSE"}, "xfwm4": {"CLOSE"}, "icewm": {"MOVE"}, "kwin_x11": {"MOVE"}}


class WindowManagerMatrix(unittest.TestCase):
    def allowed_actions(self, xs, wid):
        return xs.run(["xprop", "-id", str(wid), "_NET_WM_ALLOWED_ACTIONS"], check=False).stdout

    def assert_no_actions(self, xs, wid, forbidden):
        actions = self.allowed_actions(xs, wid)
        for action in forbidden - KEPT_ACTIONS.get(WM, set()):
            self.assertNotIn(f"_NET_WM_ACTION_{action}", actions)

    def start_full_screen(self, xs):
        """Another program's window, focused and full screen."""
        p = subprocess.Popen(["xlogo", "-geometry", "300x200+600+300"], env=xs.env,
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        xs.apps.append(p)
        return xs.wait_for_window("xlogo", timeout=15)

    def make_full_screen(self, xs, wid):
        xs.run(["wmctrl", "-i", "-r", str(wid), "-b", "add,fullscreen"])
        xs.run(["wmctrl", "-i", "-a", str(wid)])
        wait_until(lambda: "_NET_WM_STATE_FULLSCREEN" in xs.net_wm_state(wid), timeout=10,
                   what="the other window full screen")
        wait_until(lambda: xs.active_window() == wid, timeout=10,
                   what="the full-screen window focused")
        wait_until(lambda: xs.outer_geometry(wid)[2:] == SCREEN, timeout=10,
                   what="the full-screen window covering the screen")

    def assert_seen_on_top(self, xs, wid, what):
        """A person looking at the window's client area sees this window."""
        wait_until(lambda: xs.seen_on_top(wid), timeout=10, what=f"the {what} seen on top")

    def test_session(self):
        with ProgramSession(f"wm-{WM}", wm=WM, size=SCREEN) as xs:
            other = self.start_full_screen(xs)

            # ---- the tray click shows the main window where it belongs ----
            xs.launch(xs.app_copy())
            main = xs.show_main()
            xs.wait_outer_corner(main, (130, 121), timeout=10)
            xs.window_screenshot(main, "main-window.png")
            xs.app.terminate()
            xs.app.wait(10)

            # ---- the break screen over a focused full-screen window ----
            # The program starts once the other window is full screen and
            # focused: work time 8 s, minimum break 15 s (longer than the
            # checks take on a busy machine), no microbreaks.
            self.make_full_screen(xs, other)
            xs.launch(xs.app_copy(settings="a=8\nb=15\nc=0\n"), wait_docked=False)
            screen = xs.work_until(lambda: xs.windows(name=BREAK), timeout=40,
                                   what="the break screen")[0]
            self.assert_seen_on_top(xs, screen, "break screen")
            wait_until(lambda: xs.active_window() == screen, timeout=10,
                       what="the break screen to have the keyboard focus")
            # Shading and closing it from the window manager's side fail.
            xs.run(["wmctrl", "-i", "-r", str(screen), "-b", "add,shaded"], check=False)
            wait_past(time.monotonic(), RESTACKED_WITHIN)  # the window manager's turn
            wait_until(lambda: "_NET_WM_STATE_SHADED" not in xs.net_wm_state(screen),
                       timeout=5, what="the shade taken back")
            xs.run(["wmctrl", "-i", "-c", str(screen)], check=False)
            wait_past(time.monotonic(), RESTACKED_WITHIN)
            self.assert_seen_on_top(xs, screen, "break screen, still")
            xs.screenshot("break-screen-screen.png")
            xs.window_screenshot(screen, "break-screen.png")
            self.assert_no_actions(xs, screen, {"MINIMIZE", "MAXIMIZE", "RESIZE", "MOVE", "CLOSE"})
            # The same window all along: every check above saw the break screen.
            self.assertTrue(xs.viewable(screen), "the checks ran within the break")
            xs.wait_window_gone(BREAK, timeout=40)
            self.assertIsNone(xs.app.poll())
            xs.app.terminate()
            xs.app.wait(10)

            # ---- a microbreak, over the same full-screen window ----
            xs.run(["wmctrl", "-i", "-a", str(other)])
            wait_until(lambda: xs.active_window() == other, timeout=10,
                       what="the full-screen window focused again")
            xs.launch(xs.app_copy(settings="a=3600\nb=300\nc=5\n"), wait_docked=False)
            micro = xs.work_until(lambda: xs.windows(name=MICRO), timeout=40,
                                  what="the microbreak window")[0]
            self.assert_seen_on_top(xs, micro, "microbreak window")
            # Its frame's top-left corner at the screen's centre.
            xs.wait_outer_corner(micro, (SCREEN[0] // 2, SCREEN[1] // 2), timeout=10)
            xs.window_screenshot(micro, "microbreak.png")
            self.assert_no_actions(xs, micro, {"MINIMIZE", "MAXIMIZE", "RESIZE"})
            xs.wait_window_gone(MICRO, timeout=20)
            self.assertIsNone(xs.app.poll())


if __name__ == "__main__":
    if len(sys.argv) > 1 and not sys.argv[1].startswith("-"):
        WM = sys.argv.pop(1)
    unittest.main()
