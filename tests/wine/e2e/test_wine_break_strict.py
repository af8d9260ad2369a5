"""The Windows program under Wine: a strict break shows neither Ignore nor
the postpone for its whole length and ends by itself."""
import time
import unittest

from wine_break_choices import BREAK, set_values
from winesession import WineSession


class WineStrictBreakTest(unittest.TestCase):
    def test_strict_break_offers_no_button(self):
        with WineSession("wine-break-strict") as ws:
            set_values(ws, ("StrictBreaks", "-1"), ("PostponeBreaks", "-1"))
            # Work time 5 s, minimum break 8 s.
            ws.launch(ws.app_copy(settings="5\n8\n0\n"))
            ws.wait_docked()
            with ws.working():
                ws.wait_win32(BREAK, timeout=30)
                began = time.monotonic()
                seen = set()
                while True:
                    screen = ws.win32(BREAK)
                    if not screen:
                        break
                    seen.update(c["text"] for c in screen.children
                                if c["cls"] == "Button" and c["visible"])
                lasted = time.monotonic() - began
            print(f"the strict break lasted {lasted:.1f} s; buttons seen: {sorted(seen)}")
            self.assertGreaterEqual(lasted, 6)
            self.assertEqual(seen, set())



if __name__ == "__main__":
    unittest.main()
