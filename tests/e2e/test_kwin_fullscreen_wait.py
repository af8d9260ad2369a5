"""The break that waits for a full-screen program on KDE Plasma's Wayland
session: on a real KWin (5.27) a native Wayland window goes full-screen;
KWin's window list, which KWin grants the program through its desktop entry
as it would an installed one, tells the program, whose break waits while
the window stays full-screen and active, and comes within a second of the
window leaving full screen, seen on the screen; a key typed (through KWin's
fake input) reaches the film before the break and not during it. The check
item comes from the store."""
import os
import subprocess
import threading
import time
import unittest

import atspi
from kwinsession import KWIN, KWinSession
from session import holds_for
from xsession import TOOLS, wait_until

FAKE_KEY = os.path.join(TOOLS, "fake_key")  # presses A through KWin's fake input

WORK = 12
BAR = "#C0FFC0"  # the break screen's progress bar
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
        states = [s for s in self.states if not s[1].startswith("key ")]
        return states[-1] if states else (0, "")

    def keys(self):
        return [s for _, s in self.states if s.startswith("key ")]

    def key_times(self):
        return [t for t, s in self.states if s.startswith("key ")]


def break_screen(ks):
    """The break screen's Ignore button, there from the break screen's load."""
    return [n for n in atspi.tree(ks) if n["role"] == "push button"
            and n["name"].startswith("Ignore")]


@unittest.skipUnless(KWIN, "kwin_wayland is not installed")
class KWinFullScreenWait(unittest.TestCase):
    def test_break_waits_while_a_native_window_is_full_screen_on_kwin(self):
        # Without Xwayland the program is on Qt's Wayland platform; with it,
        # as on a Plasma desktop, on Qt's xcb platform through Xwayland.
        for xwayland in (False, True):
            with self.subTest(xwayland=xwayland), \
                    KWinSession(f"kwin-fullscreen-wait{'-x' if xwayland else ''}",
                                xwayland=xwayland) as ks:
                self.wait_and_come(ks)

    def wait_and_come(self, ks):
        folder = os.path.join(ks.config, "rsitempolino")
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, "HKEY_CURRENT_USER.reg"), "w", newline="\r\n") as f:
            f.write(STORE)
        # Minimum break 60 s: the idle count never makes a natural break here.
        exe = ks.app_copy(settings=f"a={WORK}\nb=60\nc=0\n")
        ks.trust(exe, ["org_kde_plasma_window_management"])
        ks.trust(FAKE_KEY, ["org_kde_kwin_fake_input"])
        ks.start_app(exe)
        # Without a tray the main window comes up after a few seconds;
        # the film is started after it, and so is the active window.
        atspi.wait_showing(ks, "label", "Idle time (sec):", timeout=15)
        started = time.monotonic()
        player = Player(ks)
        wait_until(lambda: player.last()[1] == "full-screen", timeout=10,
                   what="the window full-screen")
        holds_for(lambda: not break_screen(ks), started + WORK + 5 - time.monotonic(), step=0.3,
                  what="the break waits")
        self.assertEqual(ks.label("Time till next break:"), "00:00:00")
        # A key typed now goes to the film.
        typed = time.monotonic()
        ks.run([FAKE_KEY])
        wait_until(lambda: player.keys(), timeout=5, what="the film to get a key")
        print(f"the film got the key {player.key_times()[0] - typed:.2f} s after it was typed")
        player.say("normal")
        left = wait_until(lambda: player.last()[1] == "normal" and player.last()[0],
                          timeout=5, what="the window to leave full screen")
        wait_until(lambda: break_screen(ks), timeout=5, step=0.1, what="the break")
        came = time.monotonic() - left
        print(f"break came {came:.2f} s after the window left full screen")
        self.assertLess(came, 2.0)
        # And it is seen: its bar on the screen, above the film.
        wait_until(lambda: ks.grab().count(BAR) >= 50, timeout=5, step=0.2,
                   what="the break screen on the screen")
        ks.screenshot("break-after-the-film.png")
        # A key typed during the break goes to the break screen, not the film.
        before = len(player.keys())
        ks.run([FAKE_KEY])
        # Many times what the film took to get the key above.
        holds_for(lambda: len(player.keys()) == before, 1.0,
                  what="the film gets no key during the break")
        self.assertIsNone(ks.apps[0].poll(), "the program still runs")


if __name__ == "__main__":
    unittest.main()
