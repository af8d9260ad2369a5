"""The program in one desktop session per window manager (the window manager
named by TEMPOLINO_WM, or on the command line): the tray icon docks; a tray
click shows the main window with its frame at (130, 121); the break screen
comes on top of a focused full-screen window, takes the keyboard focus,
offers no function it must not have, cannot be shaded or closed, and goes by
itself; the microbreak window sits at the screen's centre, above the
full-screen window too, and the full-screen window is full screen again
after each. The main window offers neither minimize nor maximize, its
dialogs stay in front of it and keep the keyboard focus, and it leaves the
screen for real when it goes to the tray. A break that comes during a window
drag takes the focus once the button is released; in the small layout its
frame is centred, and a break screen dragged away goes back. On several
monitors (side by side, of unequal sizes, or one inside the other) every
monitor is covered and the break screen stays in front; at scale 2 it covers
the whole screen."""
import os
import subprocess
import sys
import time
import unittest

import atspi
from mainwindow import TITLE, ProgramSession
from session import RESTACKED_WITHIN, wait_past
from xsession import wait_until

WM = os.environ.get("TEMPOLINO_WM", "openbox")
SCREEN = (1280, 800)
BREAK = "Break!"
MICRO = "Microbreak...."
COVER = "Break cover"
SETTINGS = "Settings"
ABOUT = "About RSI Tempolino"

# What each window manager still reports in _NET_WM_ALLOWED_ACTIONS whatever
# the hints ask: openbox keeps a close function (and button) on every window
# with a title bar, xfwm4 lists close without drawing its button, icewm lets
# every window be moved, kwin too (it reads the Motif functions only from
# programs without EWMH support).
KEPT_ACTIONS = {"openbox": {"CLOSE"}, "xfwm4": {"CLOSE"}, "icewm": {"MOVE"}, "kwin_x11": {"MOVE"}}
# Motif functions: minimize and maximize.
MWM_FUNC_MINIMIZE, MWM_FUNC_MAXIMIZE = 8, 16



def store(maximized, micro=0, minimum=20):
    """Settings for a break soon: work time 10 s, the minimum break (20 s:
    the checks of one break fit in it on a busy machine), the microbreak
    interval."""
    return f"""REGEDIT4

[HKEY_CURRENT_USER\\SOFTWARE\\VORN\\Oskavelder]
"g_MaximizeBreakScreen"="{-1 if maximized else 0}"
"g_TijdTotPauze"="10"
"g_MinimumPauze"="{minimum}"
"g_MicroPauzeTijd"="{micro}"
"g_IgnoreTime"="30"
"g_Message"="{BREAK}"
"""

# Monitors per window manager, where a fault of several monitors was found:
# (screen size, [(name, x, y, width, height)], where the cursor works).
MONITORS = {
    # side by side
    "i3": ((2560, 800), [("left", 0, 0, 1280, 800), ("right", 1280, 0, 1280, 800)], (300, 300)),
    # unequal: B stands upright right of A
    "xfwm4": ((3000, 1920), [("A", 0, 0, 1920, 1080), ("B", 1920, 0, 1080, 1920)], (2400, 900)),
    # one inside the other (clone mode with unequal sizes)
    "openbox": ((1920, 1080), [("big", 0, 0, 1920, 1080), ("small", 0, 0, 1024, 768)],
                (300, 300)),
}


def wm_state(xs, wid):
    """The ICCCM state of a window: Normal, Iconic, or Withdrawn (also when
    the window manager keeps no state for it)."""
    out = xs.run(["xprop", "-id", str(wid), "WM_STATE"], check=False).stdout
    for state in ("Normal", "Iconic"):
        if f"window state: {state}" in out:
            return state
    return "Withdrawn"


def transient_for(xs, wid):
    out = xs.run(["xprop", "-id", str(wid), "WM_TRANSIENT_FOR"], check=False).stdout
    return int(out.split("#")[1].strip(), 16) if "#" in out else 0


def motif_functions(xs, wid):
    """The functions of a window's Motif hints (None without hints)."""
    out = xs.run(["xprop", "-id", str(wid), "_MOTIF_WM_HINTS"], check=False).stdout
    if "=" not in out:
        return None
    flags, functions = [int(v.strip(), 0) for v in out.split("=")[1].split(",")[:2]]
    return functions if flags & 1 else None


def title_bar_point(xs, wid):
    """The middle of a window's title bar on the screen."""
    x, y, w, _ = xs.outer_geometry(wid)
    cy = xs.geometry(wid)[1]
    return x + w // 2, y + max(1, (cy - y) // 2)


def inside(point, box):
    x, y = point
    bx, by, bw, bh = box
    return bx <= x < bx + bw and by <= y < by + bh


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
        self.wait_full_screen(xs, wid)

    def wait_full_screen(self, xs, wid, what="the full-screen window covering the screen"):
        wait_until(lambda: "_NET_WM_STATE_FULLSCREEN" in xs.net_wm_state(wid) and
                   xs.outer_geometry(wid)[2:] == SCREEN, timeout=10, what=what)

    def assert_seen_on_top(self, xs, wid, what):
        """A person looking at the window's client area sees this window."""
        wait_until(lambda: xs.seen_on_top(wid), timeout=10, what=f"the {what} seen on top")

    def wait_withdrawn(self, xs, wid, what):
        """The window has left the screen: unmapped, and the window manager
        holds no frame for it (the program re-checks its hints for a second)."""
        gone = lambda: not xs.viewable(wid) and wm_state(xs, wid) == "Withdrawn"
        wait_until(gone, timeout=10, what=f"{what} (map state {xs.viewable(wid)}, "
                                          f"WM_STATE {wm_state(xs, wid)})")
        time.sleep(1.2)
        self.assertTrue(gone(), f"{what}, and it stays gone")

    def drag(self, xs, start, end, steps=12):
        """Presses the first button at start, moves to end in steps, releases."""
        xs.xdotool("mousemove", "--sync", *start)
        xs.xdotool("mousedown", 1)
        try:
            for i in range(1, steps + 1):
                xs.xdotool("mousemove", start[0] + (end[0] - start[0]) * i // steps,
                           start[1] + (end[1] - start[1]) * i // steps)
                time.sleep(0.05)
        finally:
            xs.xdotool("mouseup", 1)

    # ---- the main window ------------------------------------------------------
    def check_main_window_functions(self, xs, main):
        """No minimize and no maximize, through every hint a window manager reads."""
        functions = wait_until(lambda: motif_functions(xs, main), timeout=5,
                               what="the main window's Motif hints")
        self.assertFalse(functions & (MWM_FUNC_MINIMIZE | MWM_FUNC_MAXIMIZE),
                         f"Motif functions {functions:#x} ask for minimize or maximize")
        self.assert_no_actions(xs, main, {"MINIMIZE", "MAXIMIZE_HORZ", "MAXIMIZE_VERT"})

    def check_dialog_in_front(self, xs, key, title, close):
        """A dialog of the main window's menu stays in front of the main window
        and keeps the keyboard focus when the disabled main window is clicked."""
        xs.menu(key)
        dialog = xs.wait_for_window(title, timeout=10)
        try:
            self.check_in_front(xs, dialog, title)
        finally:
            close(dialog)
            xs.wait_window_gone(title, timeout=10)

    def check_in_front(self, xs, dialog, title):
        main = xs.wait_for_window(TITLE)
        wait_until(lambda: transient_for(xs, dialog) == main, timeout=5,
                   what=f"the {title} window transient for the main window")
        wait_until(lambda: xs.active_window() == dialog, timeout=10,
                   what=f"the {title} window focused")
        # A click on a part of the main window that the dialog leaves free.
        mx, my, mw, mh = xs.outer_geometry(main)
        free = [(x, y) for x in range(mx + 5, mx + mw - 5, 20) for y in range(my + 5, my + mh - 5, 20)
                if not inside((x, y), xs.outer_geometry(dialog))]
        if free:
            xs.click_at(*free[len(free) // 2])

        def in_front():
            stack = xs.stacking()
            frames_ok = dialog not in stack or main not in stack or \
                stack.index(dialog) > stack.index(main)
            return frames_ok and xs.active_window() == dialog and xs.seen_on_top(dialog)
        wait_until(in_front, timeout=10,
                   what=f"the {title} window in front with the focus after a click on the "
                        f"main window (active {xs.active_window():#x}, dialog {dialog:#x})")

    def check_hides_to_tray(self, xs, exe):
        """After a second start has shown the main window (the first time it
        is shown in the run, then again), the window manager's close and "To
        tray" take it off the screen for real."""
        for how in ("close", "to tray"):
            subprocess.run([exe], env=xs.env, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL, timeout=20, check=True)
            main = xs.wait_for_window(TITLE, timeout=10)
            self.assertTrue(xs.viewable(main))
            time.sleep(0.5)  # shown and framed, as a person sees it before closing it
            if how == "close":
                xs.run(["wmctrl", "-i", "-c", str(main)])
            else:
                xs.menu("t")
            self.wait_withdrawn(xs, main, f"the main window gone after {how}")
        xs.screenshot("main-window-to-tray.png")

    def test_session(self):
        with ProgramSession(f"wm-{WM}", wm=WM, size=SCREEN) as xs:
            other = self.start_full_screen(xs)

            # ---- second starts show the main window, which goes back for real ----
            exe = xs.app_copy()
            xs.launch(exe)
            with self.subTest("to the tray for real"):
                self.check_hides_to_tray(xs, exe)

            # ---- the tray click shows the main window where it belongs ----
            main = xs.show_main()
            xs.wait_outer_corner(main, (130, 121), timeout=10)
            xs.window_screenshot(main, "main-window.png")
            # Each check below leaves the session as the next one needs it,
            # so that a fault seen by one does not hide the others.
            with self.subTest("no minimize, no maximize"):
                self.check_main_window_functions(xs, main)
            close = lambda d: xs.run(["wmctrl", "-i", "-c", str(d)])
            ok = lambda d: xs.click(d, (312, 240, 33, 25))  # the About box's Ok button
            for key, title, how in (("s", SETTINGS, close), ("a", ABOUT, ok)):
                with self.subTest(f"the {title} window in front"):
                    self.check_dialog_in_front(xs, key, title, how)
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
            with self.subTest("full screen given back after the break"):
                self.wait_full_screen(xs, other, "the other window full screen again after the break")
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
            with self.subTest("full screen given back after the microbreak"):
                self.wait_full_screen(xs, other,
                                      "the other window full screen again after the microbreak")
            self.assertIsNone(xs.app.poll())
            xs.app.terminate()
            xs.app.wait(10)

            # ---- a break in the small layout that comes during a window drag ----
            xs.run(["wmctrl", "-i", "-r", str(other), "-b", "remove,fullscreen"])
            wait_until(lambda: "_NET_WM_STATE_FULLSCREEN" not in xs.net_wm_state(other),
                       timeout=10, what="the other window out of full screen")
            # A break long enough for every check even where one waits its
            # time out; the program is ended once they are done.
            xs.write_store(store(maximized=False, minimum=30))
            exe = xs.app_copy()
            os.remove(os.path.join(os.path.dirname(exe), "tempolino.ini"))  # the store's settings
            xs.launch(exe, wait_docked=False)
            screen = self.break_during_drag(xs, other)
            with self.subTest("the focus after a drag"):
                wait_until(lambda: xs.active_window() == screen, timeout=10,
                           what="the break screen to have the keyboard focus after the drag")
            with self.subTest("the small layout centred by its frame"):
                _, _, w, h = xs.outer_geometry(screen)
                centred = ((SCREEN[0] - w) // 2, (SCREEN[1] - h) // 2)
                wait_until(lambda: all(abs(a - b) <= 1 for a, b in
                                       zip(xs.outer_corner(screen), centred)),
                           timeout=5, what=f"the break screen's frame centred at {centred} "
                                           f"(at {xs.outer_corner(screen)})")
            with self.subTest("dragged away, put back"):
                corner = xs.outer_corner(screen)
                # Dragged by its title bar, it goes back where it was.
                start = title_bar_point(xs, screen)
                self.drag(xs, start, (start[0] + 250, start[1] + 180))
                xs.wait_outer_corner(screen, corner, timeout=5)
                self.assert_seen_on_top(xs, screen, "break screen after the drag")
            xs.window_screenshot(screen, "break-screen-small.png")
            self.assertTrue(xs.viewable(screen), "the checks ran within the break")
            self.assertIsNone(xs.app.poll())

    def break_during_drag(self, xs, other):
        """Drags the other window about by its title bar, as a person does,
        until the break screen comes; releases the button then."""
        start = title_bar_point(xs, other)
        xs.xdotool("mousemove", "--sync", *start)
        xs.xdotool("mousedown", 1)
        try:
            step = [0]

            def dragging():
                step[0] += 1
                xs.xdotool("mousemove", start[0] + 20 * (step[0] % 8), start[1] + 10 * (step[0] % 4))
                return xs.windows(name=BREAK)
            screen = wait_until(dragging, timeout=40, step=0.3, what="the break screen")[0]
            # The button is held a while longer, past the program's first
            # requests for the focus (within a second of the window's showing).
            wait_until(lambda: xs.viewable(screen), timeout=10, what="the break screen mapped")
            end = time.time() + 2
            while time.time() < end:
                dragging()
                time.sleep(0.2)
        finally:
            xs.xdotool("mouseup", 1)
        return screen

    # ---- several monitors -------------------------------------------------------
    def test_monitors(self):
        if WM not in MONITORS:
            self.skipTest(f"no monitor layout of its own on {WM}")
        size, monitors, cursor = MONITORS[WM]
        with ProgramSession(f"wm-{WM}-monitors", wm=WM, size=size) as xs:
            for i, (name, x, y, w, h) in enumerate(monitors):
                xs.run(["xrandr", "--setmonitor", name, f"{w}/270x{h}/203+{x}+{y}",
                        "screen" if i == 0 else "none"])
            kept = next(m[1:] for m in monitors if inside(cursor, m[1:]))
            others = [m[1:] for m in monitors if m[1:] != kept]
            xs.write_store(store(maximized=True, micro=5))
            xs.launch(xs.app_copy(), wait_docked=False)

            def working(pred, what):
                step = [0]

                def move():
                    step[0] += 1
                    xs.xdotool("mousemove", cursor[0] + step[0] % 40, cursor[1])
                    return pred()
                return wait_until(move, timeout=40, step=0.4, what=what)

            # ---- the microbreak at the centre of the cursor's monitor ----
            micro = working(lambda: xs.windows(name=MICRO), "the microbreak window")[0]
            with self.subTest("the microbreak at its monitor's centre"):
                centre = (kept[0] + kept[2] - kept[2] // 2, kept[1] + kept[3] - kept[3] // 2)
                xs.wait_outer_corner(micro, centre, timeout=10)
            xs.wait_window_gone(MICRO, timeout=20)

            # ---- the break screen fills the cursor's monitor, covers the others ----
            screen = working(lambda: xs.windows(name=BREAK), "the break screen")[0]
            with self.subTest("the break screen fills its monitor"):
                wait_until(lambda: xs.outer_geometry(screen) == kept, timeout=10,
                           what=f"the break screen filling its monitor {kept} "
                                f"(at {xs.outer_geometry(screen)})")
            # A monitor the break screen overlaps gets no cover.
            separate = [m for m in others if not self.overlap(m, kept)]
            covered = lambda: sorted(xs.geometry(c) for c in xs.windows(name=COVER))
            with self.subTest("a cover on each other monitor"):
                wait_until(lambda: covered() == sorted(separate), timeout=10,
                           what=f"covers on {separate} (on {covered()})")
                for m in separate:
                    wait_until(lambda: xs.window_at(m[0] + m[2] // 2, m[1] + m[3] // 2) in
                               xs.windows(name=COVER), timeout=5, what=f"the cover on {m} seen")
            # From its third second the break screen offers its Ignore button.
            atspi.wait_showing(xs, "push button", "Ignore")
            with self.subTest("the break screen in front of the covers"):
                # Its clock, countdown and Ignore button are seen.
                cx, cy, _, _ = xs.geometry(screen)
                ow, oh = kept[2], kept[3]
                for what, (px, py) in (("clock", (ow // 2, oh // 2 - 125 + 12)),
                                       ("countdown", (ow // 2, oh // 2 - 35 + 12)),
                                       ("Ignore button", ((ow - 20 - 300) // 2 + 150, oh // 2 + 133))):
                    wait_until(lambda: xs.window_at(cx + px, cy + py) in
                               [screen] + xs.ancestors(screen)[:-1], timeout=5,
                               what=f"the break screen's {what} seen")
            xs.screenshot("monitors-break.png")
            self.assertTrue(xs.viewable(screen), "the checks ran within the break")
            xs.wait_window_gone(BREAK, timeout=40)
            wait_until(lambda: not xs.windows(name=COVER), timeout=5, what="the covers to go")
            self.assertIsNone(xs.app.poll())

    @staticmethod
    def overlap(a, b):
        return a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and a[1] < b[1] + b[3] and b[1] < a[1] + a[3]

    # ---- scale 2 ------------------------------------------------------------------
    def test_scale_two(self):
        if WM != "openbox":
            self.skipTest("measured on openbox")
        size = (3840, 2160)
        with ProgramSession(f"wm-{WM}-scale2", wm=WM, size=size) as xs:
            xs.env["QT_SCALE_FACTOR"] = "2"
            xs.write_store(store(maximized=True))
            xs.launch(xs.app_copy(), wait_docked=False)
            screen = xs.work_until(lambda: xs.windows(name=BREAK), timeout=40,
                                   what="the break screen")[0]
            def covers_screen():
                # A frame of an odd number of device pixels cannot end on
                # the screen's edge: the window goes past it then, never short.
                x, y, w, h = xs.outer_geometry(screen)
                return x <= 0 and y <= 0 and x + w >= size[0] and y + h >= size[1] and \
                    x + w - size[0] <= 1 and y + h - size[1] <= 1
            wait_until(covers_screen, timeout=10,
                       what=f"the break screen covering the whole screen "
                            f"(at {xs.outer_geometry(screen)})")
            time.sleep(1.2)
            shot = xs.screenshot("scale-two-break.png")
            # No strip of the desktop at any edge: the edges show the frame.
            for x, y in ((0, 1080), (3839, 1080), (1920, 2159)):
                self.assertIn(xs.window_at(x, y), [screen] + xs.ancestors(screen)[:-1],
                              f"the break screen seen at {x},{y} ({shot})")
            xs.wait_window_gone(BREAK, timeout=40)


if __name__ == "__main__":
    if len(sys.argv) > 1 and not sys.argv[1].startswith("-"):
        WM = sys.argv.pop(1)
    unittest.main()
