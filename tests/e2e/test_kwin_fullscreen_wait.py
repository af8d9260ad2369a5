"""The break that waits for a full-screen program on KDE Plasma's Wayland
session: on a real KWin (5.27) a native Wayland window goes full-screen;
KWin's window list, which KWin grants the program through its desktop entry
as it would an installed one, tells the program, whose break waits while
the window stays full-screen and active, and comes within a second of the
window leaving full screen. The check item comes from the store."""
import os
import subprocess
import threading
import time
import unittest

import atspi
from kwinsession import KWIN, KWinSession
from xsession import TOOLS, wait_until

WORK = 12
STORE = """REGEDIT4

[HKEY_CURRENT_USER\\SOFTWARE\\VORN\\Oskavelder]
"WaitForFullScreen"="-1"
"""


class Player:
    """The full-screen window, with the states it reports."""

    def __init__(self, ks):
        self.p = subprocess.Popen([os.path.join(TOOLS, "fullscreen_window"), "Film"],
                                  env=dict(ks.env, QT_QPA_PLATFORM="wayland"),
                                  stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True,
                                  start_new_session=True)
        ks.apps.append(self.p)
        self.states = []
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for line in self.p.stdout:
            self.states.append((time.monotonic(), line.strip()))

    def say(self, command):
        self.p.stdin.write(command + "\n")
        self.p.stdin.flush()

    def last(self):
        return self.states[-1] if self.states else (0, "")


def break_screen(ks):
    """The break screen's Ignore button, there from the break screen's load."""
    return [n for n in atspi.tree(ks) if n["role"] == "push button"
            and n["name"].startswith("Ignore")]


@unittest.skipUnless(KWIN, "kwin_wayland is not installed")
class KWinFullScreenWait(unittest.TestCase):
    def test_break_waits_while_a_native_window_is_full_screen_on_kwin(self):
        with KWinSession("kwin-fullscreen-wait") as ks:
            folder = os.path.join(ks.config, "rsitempolino")
            os.makedirs(folder, exist_ok=True)
            with open(os.path.join(folder, "HKEY_CURRENT_USER.reg"), "w", newline="\r\n") as f:
                f.write(STORE)
            # Minimum break 60 s: the idle count never makes a natural break here.
            exe = ks.app_copy(settings=f"a={WORK}\nb=60\nc=0\n")
            ks.trust(exe, ["org_kde_plasma_window_management"])
            ks.start_app(exe)
            # Without a tray the main window comes up after a few seconds;
            # the film is started after it, and so is the active window.
            atspi.wait_showing(ks, "label", "Idle time (sec):", timeout=15)
            started = time.monotonic()
            player = Player(ks)
            wait_until(lambda: player.last()[1] == "full-screen", timeout=10,
                       what="the window full-screen")
            while time.monotonic() - started < WORK + 5:
                self.assertFalse(break_screen(ks), "the break waits")
                time.sleep(0.3)
            self.assertEqual(ks.label("Time till next break:"), "00:00:00")
            player.say("normal")
            left = wait_until(lambda: player.last()[1] == "normal" and player.last()[0],
                              timeout=5, what="the window to leave full screen")
            wait_until(lambda: break_screen(ks), timeout=5, step=0.1, what="the break")
            came = time.monotonic() - left
            print(f"break came {came:.2f} s after the window left full screen")
            self.assertLess(came, 2.0)
            self.assertIsNone(ks.apps[0].poll(), "the program still runs")


if __name__ == "__main__":
    unittest.main()
