"""Every window as a screen reader reads it (AT-SPI): each window's role, the
role and name of everything shown in it in reading order, the captions that
label fields and values, the break's progress bar and time left, and the
announcement when a break window opens. And the program driven by the
keyboard alone, as a person who cannot use a mouse does."""
import os
import re
import time
import unittest

import atspi
from mainwindow import TITLE, ProgramSession
from xsession import wait_until

T = re.compile(r"\d\d:\d\d:\d\d")  # a duration or a clock time

# Per window: its role and name, then what is shown in it in reading order,
# each as (role, name or a pattern of names, the caption that labels it or None).
MAIN = ("frame", TITLE, [
    ("menu bar", "", None),
    ("menu item", "Menu", None),
    ("filler", "", None),
    ("label", "Breaktime setting:", None),
    ("label", "00:05:00 uur", "Breaktime setting:"),
    ("label", "Idle time (sec):", None),
    ("label", re.compile(r" ?\d+"), "Idle time (sec):"),
    ("label", "Microbreak in:", None),
    ("label", T, "Microbreak in:"),
    ("label", "Time till next break:", None),
    ("label", T, "Time till next break:"),
])
SETTINGS = ("dialog", "Settings", [
    ("filler", "", None),
    ("label", "Seconds to microbreak", None),
    ("combo box", "Seconds to microbreak", "Seconds to microbreak"),
    ("label", "( 0 = off )", None),
    ("label", "Worktime (seconds):", None),
    ("text", "Worktime (seconds)", "Worktime (seconds):"),
    ("label", "Minimum breaktime every worktime (seconds):", None),
    ("text", "Minimum breaktime every worktime (seconds)",
     "Minimum breaktime every worktime (seconds):"),
    ("label", "Ignorebutton (seconds):", None),
    ("combo box", "Ignorebutton (seconds)", "Ignorebutton (seconds):"),
    ("label", "Breakmessage:", None),
    ("text", "Breakmessage", "Breakmessage:"),
    ("check box", "Breakscreen is MAXimized", None),
    ("check box", "Run on system startup", None),
    ("label", re.compile("If you take breaks yourself .*"), None),
    ("push button", "Ok", None),
])
ABOUT = ("dialog", "About RSI Tempolino", [
    ("filler", "", None),
    ("label", "RSI Tempolino (v2.0)", None),
    ("link", re.compile("By: .*mailto:.*"), None),
    ("label", "Date: 2007-11-11", None),
    ("label", re.compile("Microbreaks are the most important breaks .*"), None),
    ("link", re.compile("DISCLAIMER: THIS PROGRAM IS NOT ENOUGH TO PREVENT RSI.*"), None),
    ("push button", "Ok", None),
])
CLOSE_QUESTION = ("alert", "Please confirm", [
    ("image", "", None),
    ("label", "After closing you will not be reminded for breaks! Are you sure?", None),
    ("panel", "", None),
    ("push button", "Yes", None),
    ("push button", "No", None),
])
BREAK = ("alert", "Break!", [
    ("filler", "", None),
    ("progress bar", "Break progress", None),
    ("label", re.compile(f"Clock {T.pattern}"), None),
    ("label", re.compile(f"Time left {T.pattern}"), None),
    ("push button", "Ignore ( 30 sec)", None),
])
MICROBREAK = ("alert", "Microbreak....", [
    ("filler", "", None),
    ("progress bar", "Microbreak", None),
])


def named(node, name):
    if isinstance(name, str):
        return node["name"] == name
    return name.fullmatch(node["name"]) is not None


def labelled_by(node):
    return [name for kind, name in node["relations"] if kind == "labelled-by"]


class ScreenReaderTest(unittest.TestCase):
    def read_window(self, xs, design, app="rsitempolino"):
        """Waits until the window reads as designed; returns its objects."""
        role, name, children = design
        seen = []

        def reads_as_designed():
            seen[:] = atspi.window(xs, role, name, app)
            if len(seen) != len(children) + 1:
                return False
            for node, (r, pattern, _) in zip(seen[1:], children):
                if node["role"] != r or not named(node, pattern):
                    return False
            return True
        try:
            wait_until(reads_as_designed, timeout=10, step=0.3, what=f"the {role} {name!r}")
        except TimeoutError:
            self.fail(f"{role} {name!r} reads as\n" + "\n".join(
                f"  {n['role']} {n['name']!r}" for n in seen))
        for node, (r, pattern, caption) in zip(seen[1:], children):
            self.assertEqual(labelled_by(node), [caption] if caption else [],
                             f"{r} {node['name']!r}: labelled by")
        return seen

    def test_main_window_dialogs_and_the_close_question(self):
        with ProgramSession("a11y-dialogs") as xs:
            xs.launch()
            xs.show_main()
            self.read_window(xs, MAIN)

            xs.menu("s")
            xs.wait_for_window("Settings")
            self.read_window(xs, SETTINGS)
            # Escape closes the dialog as its close box does: nothing saved.
            xs.xdotool("key", "Escape")
            xs.wait_window_gone("Settings", timeout=5)
            self.assertEqual(xs.stored(), "")

            xs.menu("a")
            xs.wait_for_window("About RSI Tempolino")
            about = self.read_window(xs, ABOUT)
            for link in (about[3], about[6]):  # after the window and its filler
                self.assertIn("Press", link["actions"], link["name"])
                self.assertTrue(link["focusable"], link["name"])
            xs.xdotool("key", "Escape")
            xs.wait_window_gone("About RSI Tempolino", timeout=5)

            xs.menu("c")
            self.read_window(xs, CLOSE_QUESTION)
            xs.xdotool("key", "alt+n")  # No: the program goes on
            wait_until(lambda: not atspi.window(xs, *CLOSE_QUESTION[:2]), timeout=5,
                       what="the question answered")
            self.assertIsNone(xs.app.poll())

    def break_session(self, name, settings, design):
        """Starts the program with the settings file and a screen reader's
        ear on the bus; returns the session and what it heard once the
        window named by the design reads as designed."""
        xs = ProgramSession(name)
        self.addCleanup(xs.stop)
        xs.start()
        heard = atspi.Events(xs, "window:activate", "object:state-changed:showing")
        xs.launch(xs.app_copy(settings=settings))
        xs.work_until(lambda: xs.windows(name=design[1]), timeout=30, what=design[1])
        return xs, heard

    def assert_announced(self, heard, design):
        role, name, _ = design
        wait_until(lambda: any(e["type"] == "window:activate" and e["role"] == role and
                               e["name"] == name for e in heard.heard()),
                   timeout=5, what=f"the {role} {name!r} announced")

    def test_the_break_screen_is_announced_with_its_time_left_and_progress(self):
        # Work time 12 s, minimum break 10 s, no microbreaks.
        xs, heard = self.break_session("a11y-break", "a=12\nb=10\nc=0\n", BREAK)
        self.assert_announced(heard, BREAK)
        seen = self.read_window(xs, BREAK)  # the Ignore button from the third second
        bar = seen[2]
        low, first, high = bar["value"]
        self.assertEqual(low, 0)
        self.assertGreater(high, 0)
        self.assertLessEqual(first, high)
        # The bar shrinks each second as the break passes.
        wait_until(lambda: atspi.window(xs, *BREAK[:2])[2]["value"][1] < first, timeout=3,
                   what="the progress bar's value to fall")
        xs.window_screenshot(xs.windows(name="Break!")[0], "a11y-break-screen.png")

    def test_the_microbreak_is_announced_with_its_progress(self):
        xs, heard = self.break_session("a11y-micro", "3600\n300\n5\n", MICROBREAK)
        self.assert_announced(heard, MICROBREAK)
        bar = self.read_window(xs, MICROBREAK)[2]
        first = bar["value"][1]
        self.assertGreater(bar["value"][2], 0)
        wait_until(lambda: atspi.window(xs, *MICROBREAK[:2])[2]["value"][1] > first, timeout=3,
                   what="the progress bar's value to grow")


def focused(xs, role, name):
    """The object of that role and name has the keyboard focus."""
    return any(n["role"] == role and n["name"] == name and n["focused"]
               for n in atspi.tree(xs, full=True))


class KeyboardAloneTest(unittest.TestCase):
    def test_settings_filled_and_saved_and_a_link_followed_with_the_keyboard(self):
        with ProgramSession("a11y-keys") as xs:
            xs.launch()
            xs.show_main()
            xs.menu("s")  # Alt+M, then S
            xs.wait_for_window("Settings")
            wait_until(lambda: focused(xs, "combo box", "Seconds to microbreak"), timeout=5,
                       what="the first list focused")
            for name, text in (("Worktime (seconds)", "1800"),
                               ("Minimum breaktime every worktime (seconds)", "600"),
                               (None, None),  # the ignore time stays
                               ("Breakmessage", "Stretch")):
                xs.xdotool("key", "Tab")
                if name is None:
                    continue
                wait_until(lambda: focused(xs, "text", name), timeout=5, what=f"{name} focused")
                xs.xdotool("key", "ctrl+a")
                xs.xdotool("type", "--delay", "20", text)
            for _ in range(3):  # past the two check boxes to Ok
                xs.xdotool("key", "Tab")
            wait_until(lambda: focused(xs, "push button", "Ok"), timeout=5, what="Ok focused")
            xs.xdotool("key", "space")
            xs.wait_window_gone("Settings", timeout=5)
            stored = wait_until(xs.stored, timeout=5, what="the settings saved")
            for line in ('"g_TijdTotPauze"="1800"', '"g_MinimumPauze"="600"'):
                self.assertIn(line, stored)
            # The message is stored without its closing NUL, in hex.
            self.assertIn('"g_Message"=hex(1):' + ",".join(f"{b:02x}" for b in b"Stretch"),
                          stored)

            xs.menu("a")
            xs.wait_for_window("About RSI Tempolino")
            wait_until(lambda: focused(xs, "push button", "Ok"), timeout=5, what="Ok focused")
            opened = []

            def opened_now():
                if os.path.exists(xs.opened_log):
                    with open(xs.opened_log) as f:
                        opened[:] = f.read().split()
                return opened
            xs.xdotool("key", "Tab")  # from Ok round to the credit line
            wait_until(lambda: any(n["role"] == "link" and n["focused"] and
                                   n["name"].startswith("By:")
                                   for n in atspi.tree(xs, full=True)),
                       timeout=5, what="the credit line focused")
            xs.xdotool("key", "Return")
            wait_until(lambda: any(u.startswith("mailto:") for u in opened_now()), timeout=5,
                       what="the mail link opened")
            xs.xdotool("key", "Tab")
            wait_until(lambda: any(n["role"] == "link" and n["focused"] and
                                   n["name"].startswith("DISCLAIMER")
                                   for n in atspi.tree(xs, full=True)),
                       timeout=5, what="the disclaimer focused")
            xs.xdotool("key", "space")
            wait_until(lambda: len(opened_now()) == 2, timeout=5, what="the web page opened")
            self.assertFalse(opened[1].startswith("mailto:"), opened)  # the maker's page
            time.sleep(0.3)
            xs.window_screenshot(xs.windows(name="About RSI Tempolino")[0],
                                 "a11y-about-disclaimer-focused.png")
            xs.xdotool("key", "Escape")
            xs.wait_window_gone("About RSI Tempolino", timeout=5)


if __name__ == "__main__":
    unittest.main()
