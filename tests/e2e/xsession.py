"""A headless X session for end-to-end tests: Xvfb, a D-Bus session bus, a
window manager (openbox unless told), optionally an XEmbed tray host (trayer
unless told), with a private HOME and XDG folders.

    with XSession("name") as xs:
        app = xs.start_app()
        xs.wait_for_window("RSI Tempolino")
        xs.screenshot("start.png")
"""
import os
import random
import signal
import subprocess
import time

import desktops
# The tests take these names from here as well.
from session import APP_CLASS, EXE, TOOLS, Session, wait_until

# Between the presses of a repeated click (a double click), in seconds.
CLICK_REPEAT_DELAY = 0.08


class XSession(Session):
    def __init__(self, name, tray=True, wm=True, size=(1024, 768), tray_first=True):
        super().__init__(name, size)
        self.tray = tray
        # The tray host started now or later: trayer unless named.
        self.tray_host = tray if isinstance(tray, str) else "trayer"
        self.wm = "openbox" if wm is True else wm
        self.tray_first = tray_first

    # ---- set-up and teardown ------------------------------------------------
    def start(self):
        self.make_home()
        # A stub xdg-open that records what it was asked to open.
        self.opened_log = os.path.join(self.root, "xdg-open.log")
        stub = os.path.join(self.bin, "xdg-open")
        with open(stub, "w") as f:
            f.write(f'#!/bin/sh\nprintf "%s\\n" "$*" >> "{self.opened_log}"\n')
        os.chmod(stub, 0o755)
        self.env["QT_QPA_PLATFORM"] = "xcb"
        w, h = self.size
        self._start_xvfb(w, h)
        self.start_session_bus()
        if self.wm:
            self._spawn("wm", desktops.wm_command(self, self.wm), log=self.wm)
            wait_until(self.wm_ready, timeout=30, what=self.wm)
        if self.tray and self.tray_first:
            self.start_tray()

    def _start_xvfb(self, w, h):
        # Each session asks for a display number of its own from a high range
        # (wlroots' Xwayland only tries :0 to :32, and mutter's and KWin's
        # start from :0, so sessions started beside them must leave the low
        # numbers free). Xvfb writes the number to a pipe once it listens; a
        # number another server took meanwhile ends it at once, and the next
        # number is tried.
        rng = random.Random(os.getpid() ^ time.monotonic_ns())
        for _ in range(40):
            number = rng.randrange(100, 4000)
            if os.path.exists(f"/tmp/.X{number}-lock"):
                continue
            data = self._try_xvfb(number, w, h)
            if data:
                break
        else:
            raise RuntimeError("Xvfb did not report a display number")
        self.display = int(data)
        self.env["DISPLAY"] = f":{self.display}"
        wait_until(lambda: self.run(["xdpyinfo"], check=False).returncode == 0,
                   timeout=15, what="Xvfb")

    def _try_xvfb(self, number, w, h):
        rfd, wfd = os.pipe()
        with open(os.path.join(self.artifacts, "xvfb.log"), "w") as log:
            proc = subprocess.Popen(
                ["Xvfb", f":{number}", "-displayfd", str(wfd), "-screen", "0", f"{w}x{h}x24",
                 "-noreset", "-s", "0", "-nolisten", "tcp"],
                env=self.env, stdout=log, stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL,
                start_new_session=True, pass_fds=(wfd,))
        os.close(wfd)
        data = b""
        end = time.time() + 15
        with os.fdopen(rfd, "rb") as r:
            while not data.endswith(b"\n") and time.time() < end:
                chunk = r.read(1)
                if not chunk:
                    break
                data += chunk
        if data.strip() == str(number).encode():
            self.procs["xvfb"] = proc
            return data
        proc.kill()
        proc.wait()
        return None

    def wm_ready(self):
        """The window manager has taken the screen: its check window is there."""
        out = self.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], check=False).stdout
        if "window id #" not in out:
            return False
        check = out.split("#")[1].strip()
        return "_NET_WM_NAME" in self.run(["xprop", "-id", check, "_NET_WM_NAME"],
                                          check=False).stdout

    def start_tray(self):
        self._spawn("tray", desktops.tray_command(self, self.tray_host), log=self.tray_host)
        wait_until(lambda: self.tray_owner() != 0, timeout=20, what=self.tray_host)

    def stop_tray(self):
        self._kill("tray")

    def tray_owner(self):
        """The tray host: the owner of the tray selection (0 while there is none)."""
        out = self.run([os.path.join(TOOLS, "x_selection_owner"), "_NET_SYSTEM_TRAY_S0"],
                       check=False).stdout.strip()
        return int(out) if out.isdigit() else 0

    def kill_tray_hard(self):
        p = self.procs.pop("tray")
        os.killpg(p.pid, signal.SIGKILL)
        p.wait()

    def _spawn(self, name, argv, log=None):
        with open(os.path.join(self.artifacts, f"{log or name}.log"), "w") as log:
            self.procs[name] = subprocess.Popen(argv, env=self.env, stdout=log,
                                                stderr=subprocess.STDOUT,
                                                stdin=subprocess.DEVNULL, start_new_session=True)
        return self.procs[name]

    # ---- the program under test ---------------------------------------------
    def start_app(self, exe=None, extra_env=None):
        env = dict(self.env)
        env.update(extra_env or {})
        with open(self.app_log(len(self.apps)), "w") as out:
            p = subprocess.Popen([exe or EXE], env=env, stdout=out, stderr=subprocess.STDOUT,
                                 stdin=subprocess.DEVNULL)
        self.apps.append(p)
        return p

    # ---- looking and driving ------------------------------------------------
    def run(self, argv, check=True, timeout=20):
        return subprocess.run(argv, env=self.env, capture_output=True, text=True, check=check,
                              timeout=timeout)

    def xdotool(self, *args, check=True):
        return self.run(["xdotool", *map(str, args)], check=check).stdout.strip()

    def windows(self, name=None, cls=None, visible=True):
        args = ["search"]
        if visible:
            args.append("--onlyvisible")
        if name is not None:
            args += ["--name", name]
        elif cls is not None:
            args += ["--class", cls]
        out = self.xdotool(*args, check=False)
        return [int(w) for w in out.split()] if out else []

    def geometry(self, wid):
        """Client-area geometry of a window: (x, y, width, height) on the screen."""
        out = self.run(["xwininfo", "-id", str(wid)]).stdout
        vals = {}
        for line in out.splitlines():
            line = line.strip()
            for key in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"):
                if line.startswith(key + ":"):
                    vals[key] = int(line.split(":")[1])
        return (vals["Absolute upper-left X"], vals["Absolute upper-left Y"],
                vals["Width"], vals["Height"])

    def frame_extents(self, wid):
        out = self.run(["xprop", "-id", str(wid), "_NET_FRAME_EXTENTS"], check=False).stdout
        if "=" not in out:
            return (0, 0, 0, 0)
        return tuple(int(v) for v in out.split("=")[1].split(","))

    def outer_geometry(self, wid):
        """The whole window on the screen, frame included: (x, y, width, height).
        The frame is the one the window manager reports (_NET_FRAME_EXTENTS),
        else the window manager's own window around the client (i3)."""
        x, y, w, h = self.geometry(wid)
        out = self.run(["xprop", "-id", str(wid), "_NET_FRAME_EXTENTS"], check=False).stdout
        if "=" in out:
            left, right, top, bottom = self.frame_extents(wid)
            return (x - left, y - top, w + left + right, h + top + bottom)
        chain = self.ancestors(wid)
        if len(chain) >= 2:  # [frame, ..., root]
            return self.geometry(chain[-2])
        return (x, y, w, h)

    def window_at(self, x, y):
        """The client window a person sees at x, y (the pointer is moved there)."""
        self.xdotool("mousemove", x, y)
        out = self.xdotool("getmouselocation", "--shell")
        values = dict(line.split("=", 1) for line in out.splitlines() if "=" in line)
        return int(values.get("WINDOW", "0"))

    def seen_on_top(self, wid):
        """A person looking at the middle of the window's client area sees it:
        the pointer's window there is the client or the window manager's frame
        around it."""
        if not self.viewable(wid):
            return False
        x, y, w, h = self.geometry(wid)
        return self.window_at(x + w // 2, y + h // 2) in [wid] + self.ancestors(wid)[:-1]

    def active_window(self):
        out = self.run(["xprop", "-root", "_NET_ACTIVE_WINDOW"], check=False).stdout
        return int(out.split("#")[1].split(",")[0].strip(), 16) if "#" in out else 0

    def viewable(self, wid):
        out = self.run(["xwininfo", "-id", str(wid)], check=False).stdout
        return "IsViewable" in out

    def outer_corner(self, wid):
        """The top-left corner of a window's frame on the screen."""
        return self.outer_geometry(wid)[:2]

    def wait_outer_corner(self, wid, corner, timeout=3):
        """Waits until the window manager has put the window's frame at corner."""
        wait_until(lambda: self.outer_corner(wid) == tuple(corner), timeout=timeout,
                   what=f"the window's corner at {corner} (at {self.outer_corner(wid)})")

    def net_wm_state(self, wid):
        return self.run(["xprop", "-id", str(wid), "_NET_WM_STATE"], check=False).stdout

    def stacking(self):
        """Client windows from bottom to top, as the window manager stacks them."""
        out = self.run(["xprop", "-root", "_NET_CLIENT_LIST_STACKING"], check=False).stdout
        if "#" not in out:
            return []
        return [int(w.strip(), 16) for w in out.split("#")[1].split(",") if w.strip()]

    def ancestors(self, wid):
        chain = []
        while True:
            out = self.run(["xwininfo", "-id", str(wid), "-tree"], check=False).stdout
            parent = [l for l in out.splitlines() if "Parent window id:" in l]
            if not parent:
                return chain
            wid = int(parent[0].split(":")[1].split()[0], 16)
            if wid == 0:
                return chain
            chain.append(wid)

    def docked_icons(self, cls=APP_CLASS):
        """Every visible window of the class that sits inside the tray host's panel."""
        host = f'"{desktops.TRAY_CLASSES[self.tray_host]}"'.lower()
        docked = []
        for wid in self.windows(cls=cls):
            for a in self.ancestors(wid):
                if host in self.run(["xprop", "-id", str(a), "WM_CLASS"],
                                    check=False).stdout.lower():
                    docked.append(wid)
                    break
        return docked

    def docked_icon(self, cls=APP_CLASS):
        """The program's tray icon window when it sits, visible, inside the tray host's panel."""
        docked = self.docked_icons(cls)
        return docked[0] if docked else None

    def wait_docked(self, cls=APP_CLASS, timeout=15):
        return wait_until(lambda: self.docked_icon(cls), timeout=timeout,
                          what="the icon docked in the tray")

    def tooltip_window(self, icon, cls=APP_CLASS):
        for wid in self.windows(cls=cls):
            if wid != icon and "_NET_WM_WINDOW_TYPE_TOOLTIP" in self.run(
                    ["xprop", "-id", str(wid), "_NET_WM_WINDOW_TYPE"], check=False).stdout:
                return wid
        return None

    def click_at(self, x, y, button=1, repeat=1):
        """Moves the pointer to x, y on the screen and clicks there
        (repeated clicks CLICK_REPEAT_DELAY apart)."""
        self.xdotool("mousemove", "--sync", x, y)
        self.xdotool("click", "--repeat", repeat, "--delay", int(CLICK_REPEAT_DELAY * 1000), button)

    def click(self, wid, box, button=1, repeat=1):
        """A click at the centre of a box (x, y, width, height) in a window's client area."""
        left, top, _, _ = self.geometry(wid)
        x, y, w, h = box
        self.click_at(left + x + w // 2, top + y + h // 2, button, repeat)

    def click_icon(self, icon, button, repeat=1):
        _, _, w, h = self.geometry(icon)
        self.click(icon, (0, 0, w, h), button, repeat)

    def ocr(self, shot, scale=400, psm=7, frameless=False):
        """The text of a screenshot, read enlarged and in grey (OCR); psm 7
        reads one line. Without its frame and with a margin (frameless) a
        short text reads more reliably."""
        big = os.path.join(self.root, "ocr.png")
        frame = ["-shave", "2x2", "-bordercolor", "white", "-border", "10"] if frameless else []
        self.run(["convert", shot, *frame, "-resize", f"{scale}%", "-colorspace", "Gray", big])
        return self.run(["tesseract", big, "-", "--psm", str(psm)]).stdout.strip()

    def read_text(self, wid, filename, frameless=False):
        """The text a window shows, read off a screenshot of it (OCR)."""
        shot = os.path.join(self.artifacts, filename)
        self.run(["import", "-window", str(wid), shot])
        return self.ocr(shot, frameless=frameless)

    def window_screenshot(self, wid, filename):
        """A screenshot of one window with its frame, as it stands on the screen."""
        x, y, w, h = self.outer_geometry(wid)
        path = os.path.join(self.artifacts, filename)
        self.run(["import", "-window", "root", "-crop", f"{w}x{h}+{x}+{y}", "+repage", path])
        return path

    def screenshot(self, filename):
        path = os.path.join(self.artifacts, filename)
        self.run(["import", "-window", "root", path])
        return path
