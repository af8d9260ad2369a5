"""The Windows program under Wine with "Don't interrupt full-screen programs"
on (in the registry): a break that comes due while another program's window
covers the whole screen in the foreground waits, and comes within about a
second after that window shrinks."""
import os
import subprocess
import time
import unittest

from winesession import WIN_TOOLS, WineSession, wait_until

BREAK = "Break!"
SETTINGS_KEY = r"HKCU\SOFTWARE\VORN\Oskavelder"
WORK = 10
FULL = 25  # seconds the other program stays full-screen


class WineFullScreenTest(unittest.TestCase):
    def test_break_waits_for_the_full_screen_window(self):
        with WineSession("wine-fullscreen") as ws:
            ws.wine_cmd(["reg", "add", SETTINGS_KEY, "/v", "WaitForFullScreen", "/t", "REG_SZ",
                         "/d", "-1", "/f"])
            ws.launch(ws.app_copy(settings=f"{WORK}\n5\n0\n"))
            ws.wait_docked()
            log = os.path.join(ws.artifacts, "win_fullscreen.log")
            with open(log, "w") as out:
                other = subprocess.Popen(["wine", os.path.join(WIN_TOOLS, "win_fullscreen.exe"),
                                          "Full-screen program", str(FULL)],
                                         env=ws.env, stdout=out, stderr=subprocess.DEVNULL)
            ws.apps.append(other)
            wait_until(lambda: "full-screen" in open(log).read(), timeout=30,
                       what="the full-screen program")
            started = time.monotonic()
            with ws.working():
                while True:
                    screen = ws.win32(BREAK)
                    # Read after the look: a break screen seen before the
                    # window shrank is one that did not wait.
                    shrunk = "shrunk" in open(log).read()
                    if screen is not None:
                        self.assertTrue(shrunk, "the break waits")
                    if shrunk:
                        break
                    time.sleep(0.3)
                waited = time.monotonic() - started
                shrunk = time.monotonic()
                ws.wait_for_window(BREAK, timeout=6)  # its X window: seen without a Wine start
                came = time.monotonic() - shrunk
            print(f"waited {waited:.1f} s; break came {came:.2f} s after the window shrank")
            self.assertGreater(waited, WORK + 3, "the break was due while it waited")
            self.assertLess(came, 2.5)
            ws.screenshot("break-after-full-screen.png")


if __name__ == "__main__":
    unittest.main()
