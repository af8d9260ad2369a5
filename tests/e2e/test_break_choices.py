"""The break choices of the running program, used as a person uses them:
"Take a break now" from the main window's menu, the postpone button on the
break screen and its return after the postpone time, and strict breaks with
no Ignore at all and Close from the tray icon as the way out."""
import re
import time
import unittest

import atspi
from mainwindow import TITLE, ProgramSession
from xsession import wait_until

BREAK = "Break!"
KEY = "[HKEY_CURRENT_USER\\SOFTWARE\\VORN\\Oskavelder]"


def store(*values):
    return "REGEDIT4\n\n" + KEY + "\n" + "".join(f'"{n}"="{v}"\n' for n, v in values)


def buttons_showing(xs):
    """The names of the push buttons on the screen."""
    return [n["name"] for n in atspi.tree(xs) if n["role"] == "push button" and n["showing"]]


class BreakChoicesTest(unittest.TestCase):
    def test_take_a_break_now_with_the_postpone_offered(self):
        with ProgramSession("break-choices-now") as xs:
            # Work time an hour, minimum break 10 s, no microbreaks.
            xs.launch(xs.app_copy(settings="a=3600\nb=10\nc=0\n"))
            xs.show_main()
            # The postpone through its check item in "Break options".
            xs.open_menu()
            xs.xdotool("key", "o")
            wait_until(lambda: xs.menu_shows("Strict breaks"), timeout=10, step=0.2,
                       what="the break options")
            xs.screenshot("break-options-menu.png")
            xs.xdotool("key", "p")
            wait_until(lambda: '"PostponeBreaks"="-1"' in xs.stored(), timeout=10,
                       what="the postpone in the store")

            xs.open_menu()
            xs.xdotool("key", "b")
            asked = time.monotonic()
            screen = xs.wait_for_window(BREAK, timeout=5)
            came = time.monotonic() - asked
            print(f"the break screen came {came:.2f} s after the menu item")
            self.assertLess(came, 3, "the break comes at once, not at a later tick")
            atspi.wait_showing(xs, "push button", "Postpone 5 minutes")
            atspi.wait_showing(xs, "push button", "Ignore")
            xs.window_screenshot(screen, "break-screen-postpone.png")
            # A break taken: the countdown starts again from the work time.
            xs.wait_window_gone(BREAK, timeout=20)
            wait_until(lambda: not xs.main_visible(), timeout=10, what="the main window to the tray")
            xs.show_main()
            # The restart shows the work time; the ticks after it count down from there.
            wait_until(lambda: re.match(r"^00:59:[45]\d$", xs.label("Time till next break:")),
                       timeout=5, step=0.3, what="the countdown from the work time")

    def test_postpone_brings_the_break_back_twice_then_only_ignore(self):
        with ProgramSession("break-choices-postpone") as xs:
            # A postpone of 12 s through the store; work time 8 s, minimum break 60 s.
            xs.write_store(store(("PostponeBreaks", "-1"), ("PostponeSeconds", "12")))
            xs.launch(xs.app_copy(settings="a=8\nb=60\nc=0\n"))
            for postpone in (1, 2):
                screen = xs.work_until(lambda: xs.windows(name=BREAK), timeout=40,
                                       what="the break screen")[0]
                atspi.wait_showing(xs, "push button", "Postpone 12 seconds")
                x, y, _, _ = xs.geometry(screen)
                # btnPostpone at 80,139 161x21
                xs.xdotool("mousemove", "--sync", x + 80 + 80, y + 139 + 10)
                pressed = time.monotonic()
                xs.xdotool("click", 1)
                xs.wait_window_gone(BREAK, timeout=10)
                self.assertFalse(xs.main_visible(), "a postponed break sends the main window away")
                xs.work_until(lambda: xs.windows(name=BREAK), timeout=30, what="the break again")
                back = time.monotonic() - pressed
                print(f"postpone {postpone}: the break came back {back:.2f} s after the click")
                self.assertGreaterEqual(back, 11.5)
                self.assertLess(back, 16)
            # Two postpones in a row: now only Ignore.
            atspi.wait_showing(xs, "push button", "Ignore")
            xs.screenshot("third-break-only-ignore.png")
            self.assertNotIn("Postpone 12 seconds", " ".join(buttons_showing(xs)))

    def test_strict_break_offers_no_ignore_and_the_tray_offers_close(self):
        with ProgramSession("break-choices-strict") as xs:
            xs.write_store(store(("StrictBreaks", "-1"), ("PostponeBreaks", "-1")))
            # Work time 5 s, minimum break 8 s.
            app = xs.launch(xs.app_copy(settings="a=5\nb=8\nc=0\n"))
            xs.work_until(lambda: xs.windows(name=BREAK), timeout=30, what="the break screen")
            began = time.monotonic()
            seen = set()
            shots = 0
            while xs.windows(name=BREAK):
                seen.update(buttons_showing(xs))
                if shots == 0 and time.monotonic() - began > 4:
                    xs.screenshot("strict-break.png")
                    shots += 1
            lasted = time.monotonic() - began
            print(f"the strict break lasted {lasted:.1f} s; buttons seen: {sorted(seen)}")
            self.assertEqual(shots, 1)
            self.assertGreaterEqual(lasted, 6)  # it ran its time (the third second is long past)
            self.assertFalse([b for b in seen if b.startswith(("Ignore", "Postpone"))])

            # The next break: the tray icon asks the Close question, and Yes ends the program.
            xs.work_until(lambda: xs.windows(name=BREAK), timeout=30, what="the next break")
            xs.click_icon(xs.icon, 1)
            question = xs.wait_for_window("Please confirm", timeout=10)
            xs.screenshot("strict-break-close-question.png")
            self.assertTrue(xs.windows(name=BREAK), "the break stays while the question is asked")
            xs.xdotool("windowactivate", "--sync", question, check=False)
            xs.xdotool("key", "y")
            wait_until(lambda: app.poll() is not None, timeout=10, what="the program to end")
            self.assertEqual(app.returncode, 0)
            self.assertFalse(xs.windows(name=TITLE))


if __name__ == "__main__":
    unittest.main()
