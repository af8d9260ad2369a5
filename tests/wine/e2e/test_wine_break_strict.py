"""The Windows program under Wine: a strict break shows neither Ignore nor
the postpone for its whole length and ends by itself; during the next one a
click on the tray icon asks the Close question, No leaves the break as it
is, and Yes ends the program."""
import time
import unittest

from wine_break_choices import BREAK, set_values
from winesession import WineSession, wait_until

QUESTION = "Please confirm"


class WineStrictBreakTest(unittest.TestCase):
    def test_strict_break_offers_no_button(self):
        with WineSession("wine-break-strict") as ws:
            set_values(ws, ("StrictBreaks", "-1"), ("PostponeBreaks", "-1"))
            # Work time 5 s, minimum break 16 s.
            app = ws.launch(ws.app_copy(settings="5\n16\n0\n"))
            icon = ws.wait_docked()
            with ws.working():
                ws.wait_win32(BREAK, timeout=30)
            # The pointer is left alone now (a break screen stops the idle
            # count): the tray icon gets the clicks.
            began = time.monotonic()
            seen = set()
            asked = False
            while True:
                screen = ws.win32(BREAK)
                if not screen:
                    break
                seen.update(c["text"] for c in screen.children
                            if c["cls"] == "Button" and c["visible"])
                if not asked and time.monotonic() - began > 3:
                    asked = True
                    self.ask_close(ws, icon, "n")
            lasted = time.monotonic() - began
            print(f"the strict break lasted {lasted:.1f} s; buttons seen: {sorted(seen)}")
            self.assertTrue(asked)
            self.assertGreaterEqual(lasted, 12)
            self.assertEqual(seen, set())

            # The next break: Yes ends the program.
            with ws.working():
                ws.wait_win32(BREAK, timeout=30)
            self.ask_close(ws, icon, "y")
            wait_until(lambda: app.poll() is not None, timeout=15, what="the program to end")

    def ask_close(self, ws, icon, answer):
        """A click on the tray icon during the break, and the question's answer."""
        ws.click_icon(icon, 1)
        # The question is a message box: seen as the X window Wine makes for it.
        box = ws.wait_for_window(QUESTION, timeout=10)
        self.assertIsNotNone(ws.win32(BREAK), "the break stays while it is asked")
        if answer == "n":
            # The break screen makes itself topmost again at every tick: the
            # question stays above it all the same.
            left = ws.control_at(ws.win32(BREAK), 80, 77)["text"]
            wait_until(lambda: ws.control_at(ws.win32(BREAK), 80, 77)["text"] != left,
                       timeout=5, step=0.3, what="a tick of the break screen")
            ws.window_screenshot(box, "close-question.png")
            stack = ws.stacking()
            self.assertGreater(stack.index(box), stack.index(ws.x_window(BREAK)),
                               "the question above the break screen")
        ws.xdotool("windowactivate", "--sync", box, check=False)
        ws.xdotool("key", answer)
        if answer == "n":
            ws.wait_window_gone(QUESTION, timeout=10)
            self.assertIsNotNone(ws.win32(BREAK), "No leaves the break as it is")

if __name__ == "__main__":
    unittest.main()
