"""The break screen and the microbreak window in a real desktop session:
shown above another window that stays on top, placed as designed, refusing
the closes a person might try, and gone when their time is up."""
import os
import re
import subprocess
import time
import unittest

import atspi
from session import SEEN_WITHIN, wait_past
from xsession import XSession, wait_until

TOOLS = os.environ.get("TEMPOLINO_TOOLS", "build/tools")
SCREEN_W, SCREEN_H = 1024, 768
BREAK_TITLE = "Time for a break"


class DemoSession(XSession):
    """A session without a tray, with the accessibility bus for the demo."""

    def __init__(self, name):
        super().__init__(name, tray=False, size=(SCREEN_W, SCREEN_H))

    def start(self):
        super().start()
        atspi.start_bus(self)


class BreakWindows(unittest.TestCase):
    # ---- helpers -------------------------------------------------------------
    def start_other(self, xs):
        """Another program's window, asked to stay on top, over the screen's centre."""
        p = subprocess.Popen([os.path.join(TOOLS, "topmost_window"), "Other topmost",
                              "300", "250", "400", "300"], env=xs.env,
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        xs.apps.append(p)
        wid = xs.wait_for_window("Other topmost")
        wait_until(lambda: "_NET_WM_STATE_ABOVE" in xs.net_wm_state(wid), timeout=10,
                   what="the other window to stay on top")
        return wid

    def start_demo(self, xs, *args):
        self.demo_log = os.path.join(xs.artifacts, f"break_demo{len(xs.apps)}.log")
        out = open(self.demo_log, "w")
        p = subprocess.Popen([os.path.join(TOOLS, "break_demo"), *args],
                             env=dict(xs.env, **atspi.APP_ENV),
                             stdout=out, stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL)
        xs.apps.append(p)
        return p

    def demo_result(self, demo):
        self.assertEqual(demo.wait(10), 0)
        with open(self.demo_log) as f:
            lines = [l.strip() for l in f if l.startswith("closed")]
        self.assertEqual(len(lines), 1, "the window closed once")
        return lines[0]

    def assert_above(self, xs, wid, other):
        def above():
            order = xs.stacking()
            return wid in order and other in order and order.index(wid) > order.index(other)
        wait_until(above, timeout=5, what="the window to stack above the other one")

    def raise_over(self, xs, other, wid):
        """Brings the other window in front of wid, until the window manager's
        stacking shows it above (the break window's next second may put
        itself back before that is seen: then it is tried again)."""
        def other_above():
            order = xs.stacking()
            return other in order and wid in order and order.index(other) > order.index(wid)
        for _ in range(8):
            xs.run(["wmctrl", "-i", "-a", str(other)])
            try:
                wait_until(other_above, timeout=0.6, step=0.02, what="the other window above")
                return
            except TimeoutError:
                continue
        self.fail("the other window never came in front of the break screen")

    def drag(self, xs, x, y, dx, dy):
        """Presses the left button at x, y and moves by dx, dy in small steps."""
        xs.xdotool("mousemove", x, y)
        xs.xdotool("mousedown", 1)
        for i in range(1, 11):
            xs.xdotool("mousemove", "--sync", x + dx * i // 10, y + dy * i // 10)
        xs.xdotool("mouseup", 1)
        wait_past(time.monotonic(), SEEN_WITHIN)  # a move would be seen by now

    def remaining(self, xs, minimum):
        """The break screen's remaining time in seconds (None before its first tick)."""
        for n in atspi.tree(xs, "break_demo"):
            if n["role"] == "label" and re.search(r"\b00:00:\d\d$", n["name"]):
                if int(n["name"][-2:]) <= minimum:
                    return int(n["name"][-2:])
        return None

    def next_tick(self, xs, minimum):
        before = self.remaining(xs, minimum)
        wait_until(lambda: self.remaining(xs, minimum) != before, timeout=5, step=0.1,
                   what="the break screen's next tick")

    def ignore_by_tick(self, xs, minimum):
        """Polls the break screen until its Ignore button is shown: for each
        look, the break screen's ticks so far (from its remaining time) and
        whether the button was shown. The remaining time is read just before
        the button, so a tick may fall in between."""
        looks = []

        def shown():
            nodes = atspi.tree(xs, "break_demo")
            remaining = [int(n["name"][-2:]) for n in nodes if n["role"] == "label" and
                         re.search(r"\b00:00:\d\d$", n["name"]) and int(n["name"][-2:]) <= minimum]
            button = [n["showing"] for n in nodes
                      if n["role"] == "push button" and n["name"].startswith("Ignore")]
            if button:
                looks.append((minimum - remaining[0] if remaining else 0, button[0]))
            return button and button[0]
        wait_until(shown, timeout=15, step=0.05, what="the Ignore button shown")
        return looks

    def wait_gone(self, xs, wid, timeout):
        wait_until(lambda: wid not in xs.windows(name=BREAK_TITLE) and
                   wid not in xs.windows(name="Microbreak...."),
                   timeout=timeout, what="the window to close")
        return time.time()

    # ---- the break screen ----------------------------------------------------
    def test_break_screen_stays_above_for_its_minimum_break(self):
        minimum = 12
        with DemoSession("break-normal") as xs:
            other = self.start_other(xs)
            demo = self.start_demo(xs, "pauze", "--min", str(minimum), "--message", BREAK_TITLE)
            wid = xs.wait_for_window(BREAK_TITLE)
            shown = time.time()
            # The Ignore button is there from the start, hidden until the third tick.
            looks = self.ignore_by_tick(xs, minimum)
            self.assertFalse([t for t, showing in looks if showing and t <= 1], looks)
            self.assertIn((2, False), looks, "hidden still after the second tick")
            self.assert_above(xs, wid, other)
            state = xs.net_wm_state(wid)
            self.assertIn("_NET_WM_STATE_ABOVE", state)
            self.assertIn("_NET_WM_STATE_SKIP_TASKBAR", state)

            # Client 313 x 162; its frame centred on the screen (the window
            # manager tells the frame before the window is shown).
            x, y, w, h = xs.geometry(wid)
            self.assertEqual((w, h), (313, 162))
            _, _, ow, oh = xs.outer_geometry(wid)
            xs.wait_outer_corner(wid, ((SCREEN_W - ow) // 2, (SCREEN_H - oh) // 2))
            x, y, w, h = xs.geometry(wid)

            # Escape and Alt+F4 do not close it.
            xs.xdotool("windowfocus", "--sync", wid)
            xs.xdotool("key", "Escape")
            xs.xdotool("key", "alt+F4")
            self.next_tick(xs, minimum)  # the keys were handled before it
            self.assertIn(wid, xs.windows(name=BREAK_TITLE))

            # Dragging its caption bar does not move it.
            top = xs.frame_extents(wid)[2]
            self.drag(xs, x + 60, y - top // 2, 140, 150)
            self.assertEqual(xs.geometry(wid)[:2], (x, y))

            # Minimized by the window manager, it comes straight back.
            xs.xdotool("windowminimize", wid)
            wait_until(lambda: wid in xs.windows(name=BREAK_TITLE), timeout=5,
                       what="the break screen to come back")

            self.assert_above(xs, wid, other)
            xs.screenshot("break-normal.png")
            self.assertIn(wid, xs.windows(name=BREAK_TITLE))

            gone = self.wait_gone(xs, wid, timeout=minimum + 10)
            self.assertGreaterEqual(gone - shown, minimum - 1, "it stayed for its minimum break")
            self.assertIn("seconds_to_break=0 break_open=0", self.demo_result(demo))
            self.assertIn(other, xs.windows(name="Other topmost"))

    def test_full_screen_break_screen_and_ignore(self):
        with DemoSession("break-fullscreen") as xs:
            other = self.start_other(xs)
            demo = self.start_demo(xs, "pauze", "--min", "60", "--ignore", "45", "--maximize",
                                   "--message", BREAK_TITLE)
            wid = xs.wait_for_window(BREAK_TITLE)
            shown = time.time()
            wait_until(lambda: xs.outer_geometry(wid) == (0, 0, SCREEN_W, SCREEN_H),
                       timeout=10, what="the break screen to cover the screen")
            self.assert_above(xs, wid, other)

            # Another window brought in front of it is covered again a second later.
            self.raise_over(xs, other, wid)
            self.assert_above(xs, wid, other)
            wait_until(lambda: xs.seen_on_top(wid), timeout=10, what="the break screen seen on top")

            # From the third second on, the Ignore button (300 x 200, just
            # below the bar) is offered; click it.
            cx, cy = xs.geometry(wid)[:2]
            atspi.wait_showing(xs, "push button", "Ignore", app="break_demo")
            xs.screenshot("break-fullscreen.png")
            xs.click_at(cx + (SCREEN_W - 320) // 2 + 150, cy + SCREEN_H // 2 + 33 + 100)
            gone = self.wait_gone(xs, wid, timeout=10)
            self.assertLess(gone - shown, 30, "Ignore closed it before the break was over")
            self.assertIn("seconds_to_break=45 break_open=0", self.demo_result(demo))

    # ---- the microbreak window -----------------------------------------------
    def test_microbreak_window_at_the_centre_and_closable(self):
        with DemoSession("microbreak") as xs:
            other = self.start_other(xs)
            demo = self.start_demo(xs, "micro", "--to-break", "100")
            wid = xs.wait_for_window("Microbreak....")
            shown = time.time()
            # Its top-left corner at the screen's centre, the window reaching right and down.
            wait_until(lambda: xs.outer_geometry(wid)[:2] == (SCREEN_W // 2, SCREEN_H // 2),
                       timeout=5, what="the microbreak window at the centre")
            self.assertEqual(xs.geometry(wid)[2:], (162, 65))
            self.assert_above(xs, wid, other)
            self.assertIn("_NET_WM_STATE_SKIP_TASKBAR", xs.net_wm_state(wid))

            wait_until(lambda: time.time() - shown > 1.2, what="a tick")
            xs.screenshot("microbreak.png")

            # The user may close it.
            xs.xdotool("windowfocus", "--sync", wid)
            xs.xdotool("key", "alt+F4")
            gone = self.wait_gone(xs, wid, timeout=5)
            # The first microbreak of a run lasts 10 s: it would close itself after 11.
            self.assertLess(gone - shown, 8, "closed by the user, before the microbreak ended")
            self.assertIn("micro_open=0", self.demo_result(demo))

            # With the work countdown run out it closes by itself at its first tick.
            demo = self.start_demo(xs, "micro", "--to-break", "0")
            wid = xs.wait_for_window("Microbreak....")
            self.wait_gone(xs, wid, timeout=10)
            self.assertIn("seconds_to_break=0 break_open=0 micro_open=0", self.demo_result(demo))


if __name__ == "__main__":
    unittest.main()
