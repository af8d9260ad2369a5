"""The Windows program's windows in a real Wine session: the view tests
(tools/win32_view_tests.exe: texts that show whole, colours under a dark
scheme, Enter on a focused button, the layout after a DPI change) run inside
the X session, since Wine makes no window without a display, with
screenshots of the windows laid out for 144 dpi; and Enter pressed on the
keyboard closes the About box through its focused Ok."""
import os
import subprocess
import time
import unittest

from session import SEEN_WITHIN, wait_past
from winesession import WIN_TOOLS, WineSession

MAIN = "RSI Tempolino"


class WineViewsTest(unittest.TestCase):
    def test_view_tests_in_a_wine_session(self):
        with WineSession("wine-views", tray=False) as ws:
            # Each window laid out for another DPI waits a moment for its screenshot.
            env = dict(ws.env, TEMPOLINO_VIEW_HOLD_MS="1500")
            p = subprocess.Popen(["wine", os.path.join(WIN_TOOLS, "win32_view_tests.exe")],
                                 env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                 stdin=subprocess.DEVNULL)
            out = []
            for raw in p.stdout:
                line = raw.decode("latin-1").replace("\r", "").rstrip("\n")
                out.append(line)
                if line.startswith("SHOT "):
                    title, name = line[5:].split("\t", 1)
                    time.sleep(0.5)
                    ws.window_screenshot(ws.x_window(title), name)
                elif line.startswith("HOLD "):
                    title = line[5:]
                    time.sleep(0.5)
                    ws.window_screenshot(ws.x_window(title),
                                         title.lower().replace(" ", "-") + "-144dpi.png")
            p.wait(timeout=60)
            text = "\n".join(out)
            print(text)
            self.assertEqual(p.returncode, 0, text)
            self.assertIn("[  PASSED  ]", text)
            self.assertNotIn("[  FAILED  ]", text)

    def test_enter_on_the_focused_ok_closes_the_about_box(self):
        with WineSession("wine-enter") as ws:
            ws.launch(ws.app_copy())
            ws.click_icon(ws.wait_docked(), 1)
            ws.wait_win32(MAIN)
            # On a loaded machine the menu can open after the item's key was
            # sent: then it is closed and the keys sent again.
            for attempt in range(3):
                ws.xdotool("windowactivate", "--sync", ws.x_window(MAIN), check=False)
                ws.xdotool("key", "alt+m")
                time.sleep(0.5 + attempt)
                ws.xdotool("key", "a")
                try:
                    ws.wait_win32("About RSI Tempolino", timeout=5)
                    break
                except TimeoutError:
                    ws.xdotool("key", "Escape", "Escape", check=False)
            ws.wait_win32("About RSI Tempolino")
            ws.xdotool("windowactivate", "--sync", ws.x_window("About RSI Tempolino"), check=False)
            # Ok has the focus; Tab goes on to the credit line's link, and
            # Shift+Tab back to Ok.
            ws.xdotool("key", "Tab")
            wait_past(time.monotonic(), SEEN_WITHIN)  # a close would be seen by now
            self.assertIsNotNone(ws.win32("About RSI Tempolino"), "Tab alone closes nothing")
            ws.window_screenshot(ws.x_window("About RSI Tempolino"), "about-link-focused.png")
            ws.xdotool("key", "shift+Tab")
            time.sleep(0.5)
            ws.xdotool("key", "Return")
            ws.wait_win32_gone("About RSI Tempolino")
            self.assertTrue(ws.win32(MAIN).fields["enabled"])


if __name__ == "__main__":
    unittest.main()
