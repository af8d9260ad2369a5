"""The Windows program under Wine without a tray to hold its icon (Explorer's
task bar gone): the main window comes up 3 s after the start, To tray leaves
it minimized with a task-bar entry, a tray that appears (a stand-in for a
restarted Explorer, which announces itself with "TaskbarCreated") gets the
icon and takes the window, a tray that goes away gives it back; the icon is
added again on "TaskbarCreated" even while no tick runs (settings open)."""
import os
import subprocess
import time
import unittest

from session import TRAY_HOST_GRACE
from winesession import WIN_TOOLS, WineSession, wait_until

MAIN = "RSI Tempolino"


def wine_pids(ws, name):
    """Linux process ids of this session's Wine processes whose command names name."""
    pids = []
    mark = f"WINEPREFIX={ws.prefix}".encode()
    for d in os.listdir("/proc"):
        if not d.isdigit():
            continue
        try:
            with open(f"/proc/{d}/environ", "rb") as f:
                env = f.read().split(b"\0")
            with open(f"/proc/{d}/cmdline", "rb") as f:
                argv0 = f.read().split(b"\0")[0].lower()
        except OSError:
            continue
        if mark in env and argv0.endswith(name.encode()):
            pids.append(int(d))
    return pids


class TrayHost:
    """win_tray_host.exe: the shell's tray window; its log of the calls it got."""

    def __init__(self, ws, name):
        self.log = os.path.join(ws.root, name + ".log")
        with open(self.log, "w") as out:
            self.proc = subprocess.Popen(["wine", os.path.join(WIN_TOOLS, "win_tray_host.exe")],
                                         env=ws.env, stdout=out, stderr=subprocess.DEVNULL,
                                         stdin=subprocess.DEVNULL)
        wait_until(lambda: "READY" in self.lines(), timeout=20, step=0.2, what="the tray host")

    def lines(self):
        with open(self.log, encoding="latin-1") as f:
            return f.read().replace("\r", "").splitlines()

    def calls(self, window):
        """The calls for the program's icon (window, id 1) after READY: [(NIM, accepted)]."""
        lines = self.lines()
        after = lines[lines.index("READY") + 1:] if "READY" in lines else []
        return [(p[0], p[3] == "1") for p in (line.split() for line in after)
                if len(p) == 4 and p[1] == str(window) and p[2] == "1"]

    def stop(self):
        self.proc.kill()
        self.proc.wait()


class WineNoTrayTest(unittest.TestCase):
    def shown(self, ws):
        w = ws.win32(MAIN)
        return w if w and w.fields["visible"] else None

    def x_main(self, ws):
        ids = ws.windows(name=MAIN, visible=False)
        return ids[0] if ids else None

    def assert_in_taskbar(self, ws, minimized):
        xid = self.x_main(ws)
        self.assertIsNotNone(xid)
        wait_until(lambda: ("_NET_WM_STATE_HIDDEN" in ws.net_wm_state(xid)) == minimized,
                   timeout=10, step=0.2, what=f"the main window minimized={minimized}")
        state = ws.net_wm_state(xid)
        self.assertNotIn("_NET_WM_STATE_SKIP_TASKBAR", state, "it has a task-bar entry")

    def test_reachable_without_a_tray(self):
        with WineSession("wine-no-tray") as ws:
            # Explorer's task bar goes away with Explorer: nothing holds tray icons.
            for pid in wine_pids(ws, "explorer.exe"):
                os.kill(pid, 9)
            wait_until(lambda: not wine_pids(ws, "explorer.exe"), timeout=10, what="no Explorer")
            started = time.monotonic()
            ws.launch(ws.app_copy())
            wait_until(lambda: self.shown(ws), timeout=20, step=0.2, what="the main window")
            self.assertGreaterEqual(time.monotonic() - started, TRAY_HOST_GRACE,
                                    "shown after the grace time for a tray host")
            main = ws.win32(MAIN)
            tray1 = [c for c in main.children if c["cls"] == "TempolinoControl"][0]["hwnd"]
            self.assert_in_taskbar(ws, minimized=False)
            ws.window_screenshot(self.x_main(ws), "main-window-no-tray.png")

            # To tray: minimized, still on the task bar, never hidden.
            ws.menu("t")
            self.assert_in_taskbar(ws, minimized=True)
            ws.next_tick()  # a few ticks: it stays
            ws.next_tick()
            self.assertIsNotNone(self.shown(ws), "kept, not hidden")
            ws.screenshot("minimized-no-tray.png")

            # A tray comes: the icon is added there and the window goes into it.
            host = TrayHost(ws, "tray-host-1")
            wait_until(lambda: ("ADD", True) in host.calls(tray1), timeout=10, step=0.2,
                       what=f"the icon added to the new tray ({host.lines()})")
            wait_until(lambda: self.shown(ws) is None, timeout=10, step=0.2,
                       what="the main window gone to the tray")

            # The tray goes away: the window comes back, normal.
            host.stop()
            wait_until(lambda: self.shown(ws), timeout=10, step=0.2,
                       what="the main window back when the tray went")
            self.assert_in_taskbar(ws, minimized=False)

            # With the settings open no tick refreshes the icon: a new task
            # bar's "TaskbarCreated" alone brings it back.
            ws.menu("s")
            ws.wait_win32("Settings")
            host = TrayHost(ws, "tray-host-2")
            wait_until(lambda: host.calls(tray1), timeout=10, step=0.2,
                       what="a call for the program's icon")
            self.assertEqual(host.calls(tray1)[0], ("ADD", True), host.lines())
            ws.xdotool("windowactivate", "--sync", ws.windows(name="Settings")[0], check=False)
            ws.xdotool("key", "alt+F4")
            ws.wait_win32_gone("Settings")
            wait_until(lambda: ("MODIFY", True) in host.calls(tray1), timeout=10, step=0.2,
                       what="the ticks refreshing the icon again")
            # With a tray, To tray hides the window as usual.
            ws.menu("t")
            wait_until(lambda: self.shown(ws) is None, timeout=10, step=0.2,
                       what="the main window hidden in the tray")
            host.stop()


if __name__ == "__main__":
    unittest.main()
