"""A headless X session running the Windows program under Wine: the X
session of the Linux tests (Xvfb, openbox, trayer in pixel mode) plus a
Wine prefix of its own (one prefix per X display), made with wineboot -i,
with a persistent wineserver that is stopped at the end.

    with WineSession("name") as ws:
        ws.launch(ws.app_copy(settings="10\\n60\\n0\\n"))
        icon = ws.wait_docked()
        ws.click_icon(icon, 1)
        main = ws.wait_win32("RSI Tempolino")
"""
import contextlib
import os
import re
import shutil
import signal
import subprocess
import threading

from xsession import XSession, wait_until

WIN_EXE = os.environ.get("TEMPOLINO_WIN_EXE", "build-win/rsitempolino.exe")
WIN_TOOLS = os.environ.get("TEMPOLINO_WIN_TOOLS", "build-win/tools")
ICON_CLASS = "explorer.exe"  # Wine's system tray draws the icons


class Win32Window:
    """One top-level window or control as the Win32 API reports it."""

    def __init__(self, fields, children=None):
        self.fields = fields
        self.children = children or []

    def __repr__(self):
        return repr(self.fields)


class WineSession(XSession):
    def start(self):
        super().start()
        self.prefix = os.path.join(self.root, "wine")
        os.makedirs(self.prefix)
        self.env.update({"WINEPREFIX": self.prefix, "WINEDEBUG": "-all",
                         "WINEDLLOVERRIDES": "mscoree,mshtml="})
        quiet = dict(stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                     stderr=subprocess.DEVNULL, env=self.env)
        subprocess.run(["wineserver", "-p"], check=True, **quiet)
        # What wineboot says is kept: a prefix that cannot be made is told why.
        with open(os.path.join(self.artifacts, "wineboot.log"), "w") as log:
            boot = subprocess.run(["wineboot", "-i"], timeout=120, stdin=subprocess.DEVNULL,
                                  stdout=log, stderr=subprocess.STDOUT, env=self.env)
        if boot.returncode != 0:
            with open(os.path.join(self.artifacts, "wineboot.log")) as log:
                told = log.read()[-2000:]
            raise RuntimeError(f"wineboot -i failed ({boot.returncode}): {told}")
        self.wine_cmd(["cmd", "/c", "exit"])

    def stop(self):
        if getattr(self, "prefix", None):
            for app in self.apps:
                if app.poll() is None:
                    app.kill()
                    app.wait()
            subprocess.run(["wineserver", "-k"], env=self.env, stdin=subprocess.DEVNULL,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            subprocess.run(["wineserver", "-w"], env=self.env, stdin=subprocess.DEVNULL,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=30)
        super().stop()

    # ---- Wine ------------------------------------------------------------------
    def wine_cmd(self, argv, check=True, timeout=60):
        """Runs a Windows program to its end; its output without CRs."""
        p = subprocess.run(["wine", *argv], env=self.env, capture_output=True, timeout=timeout,
                           stdin=subprocess.DEVNULL)
        out = p.stdout.decode("latin-1").replace("\r", "")
        if check and p.returncode != 0:
            raise RuntimeError(f"wine {argv} failed ({p.returncode}): {out}")
        return out

    def reg_query(self, key):
        """The values under a registry key: {name: (type, data)} (wine reg query)."""
        out = self.wine_cmd(["reg", "query", key], check=False)
        values = {}
        for line in out.splitlines():
            parts = line.strip().split(None, 2)
            if len(parts) >= 2 and parts[1].startswith("REG_"):
                values[parts[0]] = (parts[1], parts[2] if len(parts) > 2 else "")
        return values

    def app_copy(self, settings=None):
        folder = os.path.join(self.root, "app")
        os.makedirs(folder, exist_ok=True)
        exe = os.path.join(folder, "rsitempolino.exe")
        shutil.copy2(WIN_EXE, exe)
        if settings is not None:
            with open(os.path.join(folder, "tempolino.ini"), "w") as f:
                f.write(settings.replace("\n", "\r\n"))
        return exe

    def launch(self, exe=None, extra_env=None):
        env = dict(self.env, **(extra_env or {}))
        with open(self.app_log(len(self.apps)), "w") as out:
            p = subprocess.Popen(["wine", exe or WIN_EXE], env=env, stdout=out,
                                 stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL)
        self.apps.append(p)
        return p

    # ---- looking at the program through the Win32 API -------------------------
    def win32_listing(self):
        """The program's windows and the open pop-up menus, as win_windows.exe
        lists them: ([Win32Window], [(x, y, w, h) of each menu level])."""
        out = self.wine_cmd([os.path.join(WIN_TOOLS, "win_windows.exe")], check=False)
        windows, menus = [], []
        foreground = None
        for line in out.splitlines():
            parts = line.split(" ")
            if parts[0] == "WINDOW" and len(parts) >= 12:
                f = dict(hwnd=int(parts[1]), cls=parts[2], x=int(parts[3]), y=int(parts[4]),
                         w=int(parts[5]), h=int(parts[6]), client_x=int(parts[7]),
                         client_y=int(parts[8]), visible=parts[9] == "1",
                         topmost=parts[10] == "1", enabled=parts[11] == "1", iconic=False,
                         text=" ".join(parts[12:]))
                windows.append(Win32Window(f))
            elif parts[0] == "ICONIC" and windows and len(parts) == 2:
                windows[-1].fields["iconic"] = True
            elif parts[0] == "FOREGROUND" and len(parts) == 2:
                foreground = int(parts[1])
            elif parts[0] == "CHILD" and windows and len(parts) >= 9:
                windows[-1].children.append(dict(
                    hwnd=int(parts[1]), cls=parts[2], x=int(parts[3]), y=int(parts[4]),
                    w=int(parts[5]), h=int(parts[6]), visible=parts[7] == "1",
                    checked=int(parts[8]), text=" ".join(parts[9:])))
            elif parts[0] == "MENU" and len(parts) == 6:
                menus.append(tuple(int(v) for v in parts[2:]))
        for w in windows:
            w.fields["foreground"] = w.fields["hwnd"] == foreground
        return windows, menus

    def win32_windows(self):
        """The program's windows: [Win32Window] with .fields
        {hwnd, x, y, w, h, client_x, client_y, visible, topmost, enabled, iconic,
        foreground, text} and .children [{hwnd, cls, x, y, w, h, visible, checked, text}]."""
        return self.win32_listing()[0]

    def open_menus(self):
        return self.win32_listing()[1]

    def menu(self, *keys, window="RSI Tempolino"):
        """Opens a window's one menu with Alt+M and presses keys in it, each
        once the menu it is meant for is open: every key but the last opens
        a submenu."""
        self.xdotool("windowactivate", "--sync", self.x_window(window), check=False)
        self.xdotool("key", "alt+m")
        for level, key in enumerate(keys or [None], 1):
            wait_until(lambda: len(self.open_menus()) >= level, timeout=15, step=0.2,
                       what=f"the menu open {level} deep")
            if key:
                self.xdotool("key", key)

    def win32(self, title, visible=True):
        for w in self.win32_windows():
            if w.fields["text"] == title and (w.fields["visible"] or not visible):
                return w
        return None

    def looks(self, title):
        """What a window of the program shows now: its controls' texts and places."""
        w = self.win32(title, visible=False)
        return [(c["cls"], c["text"], c["x"], c["y"], c["w"], c["h"]) for c in w.children] if w else []

    def next_tick(self, title="RSI Tempolino", timeout=10):
        """Waits until a window of the program shows something else (a
        countdown, a bar): its timer has ticked."""
        before = self.looks(title)
        wait_until(lambda: self.looks(title) != before, timeout=timeout, step=0.2,
                   what=f"the next tick of {title!r}")

    def wait_win32(self, title, timeout=15, visible=True):
        return wait_until(lambda: self.win32(title, visible), timeout=timeout, step=0.3,
                          what=f"Win32 window {title!r}")

    def wait_win32_gone(self, title, timeout=15):
        wait_until(lambda: self.win32(title) is None, timeout=timeout, step=0.3,
                   what=f"Win32 window {title!r} to go")

    @staticmethod
    def control(window, text=None, cls=None):
        for c in window.children:
            if (text is None or c["text"] == text) and (cls is None or c["cls"] == cls):
                return c
        raise AssertionError(f"no control {text!r} {cls!r} in {window.children}")

    @staticmethod
    def control_at(window, left, top):
        """The control whose top-left corner lies at (left, top) of the client area."""
        x, y = window.fields["client_x"] + left, window.fields["client_y"] + top
        for c in window.children:
            if (c["x"], c["y"]) == (x, y):
                return c
        raise AssertionError(f"no control at {left},{top} in {window.children}")

    def click_control(self, c):
        self.click_at(c["x"] + c["w"] // 2, c["y"] + c["h"] // 2)

    def keys(self, *virtual_keys):
        """Keys pressed through SendInput from a Windows helper."""
        self.wine_cmd([os.path.join(WIN_TOOLS, "win_keys.exe"), *map(str, virtual_keys)])

    @contextlib.contextmanager
    def working(self):
        """A user at work: the mouse moves on along a line every quarter
        second, so that every poll sees it elsewhere and idle time never
        reaches a natural break."""
        stop = threading.Event()

        def jiggle():
            n = 0
            while not stop.wait(0.25):
                n += 1
                self.xdotool("mousemove", 100 + n % 300, 700, check=False)
        t = threading.Thread(target=jiggle, daemon=True)
        t.start()
        try:
            yield
        finally:
            stop.set()
            t.join()

    def shell_processes(self):
        """The session's explorer.exe: Wine's desktop and its system tray,
        which the program's tray icon updates wait for."""
        found = []
        for pid in filter(str.isdigit, os.listdir("/proc")):
            try:
                with open(f"/proc/{pid}/environ", "rb") as f:
                    env = f.read().split(b"\0")
                with open(f"/proc/{pid}/cmdline", "rb") as f:
                    cmd = f.read().lower()
            except OSError:
                continue
            if f"WINEPREFIX={self.prefix}".encode() in env and b"explorer.exe" in cmd:
                found.append(int(pid))
        return found

    @contextlib.contextmanager
    def shell_stopped(self):
        """The shell stopped while the block runs (SIGSTOP), as a shell too
        busy to answer: no Wine program can start meanwhile."""
        pids = self.shell_processes()
        if not pids:
            raise AssertionError("no explorer.exe in the session")
        for pid in pids:
            os.kill(pid, signal.SIGSTOP)
        try:
            yield
        finally:
            for pid in pids:
                os.kill(pid, signal.SIGCONT)

    def x_window(self, title):
        """The X window Wine maps for a top-level Win32 window."""
        ids = self.windows(name=title)
        return ids[0] if ids else None

    def wait_docked(self, timeout=30):
        return super().wait_docked(cls=ICON_CLASS, timeout=timeout)
