"""A headless KDE Plasma compositor for end-to-end tests: KWin 5.27
(kwin_wayland --virtual, no Xwayland), a D-Bus session bus and the
accessibility bus, with a private HOME and XDG folders. KWin runs as a copy
of its binary without its file capabilities, so that it runs unprivileged
and headless. It grants restricted interfaces only to programs whose desktop
entry names their executable by its full path and lists the interfaces in
X-KDE-Wayland-Interfaces, as an installed program's entry does: trust()
writes such an entry. The screen is read through KWin's own screenshot
service (grim needs a protocol KWin does not offer), which KWin grants the
same way: the session's entry for the test's Python does that.

    with KWinSession("name") as ks:
        ks.trust(exe, ["org_kde_plasma_window_management"])
        ks.start_app(exe)
"""
import os
import shutil
import subprocess
import time

from session import Session, wait_until
from waysession import Picture

KWIN = shutil.which("kwin_wayland")
PYTHON = os.path.realpath("/usr/bin/python3")  # the executable KWin sees

# Asks KWin for the workspace's pixels through a pipe: writes them to the
# file named by the first argument and prints width, height and stride.
_GRAB = r'''
import os, sys, dbus
shot = dbus.Interface(dbus.SessionBus().get_object("org.kde.KWin", "/org/kde/KWin/ScreenShot2"),
                      "org.kde.KWin.ScreenShot2")
r, w = os.pipe()
info = shot.CaptureWorkspace({}, dbus.types.UnixFd(w))
os.close(w)
with open(sys.argv[1], "wb") as out:
    while True:
        chunk = os.read(r, 1 << 20)
        if not chunk:
            break
        out.write(chunk)
if int(info["format"]) not in (4, 5, 6):  # 32-bit pixels, blue first in memory
    sys.exit("unexpected format " + str(info["format"]))
print(int(info["width"]), int(info["height"]), int(info["stride"]))
'''


class KWinSession(Session):
    def __init__(self, name, size=(1024, 768), outputs=1, xwayland=False):
        super().__init__(name, size)
        self.outputs = outputs  # side by side, each of size
        self.xwayland = xwayland  # KWin's rootless Xwayland, as Plasma runs it

    def start(self):
        self.make_home()
        self.trust(PYTHON, dbus_interfaces=["org.kde.KWin.ScreenShot2"])
        self.start_session_bus()
        self._spawn("atspi", ["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
        kwin = os.path.join(self.root, "kwin_wayland")  # the name KWin expects
        shutil.copy(KWIN, kwin)  # a plain copy drops the file capabilities
        socket = f"tempolino-kwin-{os.getpid()}-{self.name}"
        w, h = self.size
        argv = [kwin, "--virtual", "--no-lockscreen", "--no-global-shortcuts",
                "--socket", socket, "--width", str(w), "--height", str(h),
                "--output-count", str(self.outputs)]
        display_file = os.path.join(self.runtime, "display")
        if self.xwayland:
            # KWin starts the program it is given with Xwayland's DISPLAY
            # (one word: KWin splits the command line itself).
            tell = os.path.join(self.root, "tell-display.sh")
            with open(tell, "w") as f:
                f.write(f'#!/bin/sh\necho "$DISPLAY" > {display_file}\n')
            os.chmod(tell, 0o755)
            argv += ["--xwayland", tell]
        self._spawn("kwin", argv)
        wait_until(lambda: os.path.exists(os.path.join(self.runtime, socket)), timeout=30,
                   what="KWin's socket")
        self.env["WAYLAND_DISPLAY"] = socket
        if self.xwayland:
            def display():
                try:
                    with open(display_file) as f:
                        return f.read().strip()
                except OSError:
                    return ""
            self.env["DISPLAY"] = wait_until(display, timeout=30, what="Xwayland's display")

    def _spawn(self, name, argv, extra_env=None):
        env = dict(self.env)
        env.update(extra_env or {})
        with open(os.path.join(self.artifacts, f"{name}.log"), "w") as log:
            self.procs[name] = subprocess.Popen(argv, env=env, stdout=log,
                                                stderr=subprocess.STDOUT,
                                                stdin=subprocess.DEVNULL, start_new_session=True,
                                                cwd=self.root)
        return self.procs[name]

    def _signal(self, app, sig):
        os.killpg(app.pid, sig)

    def trust(self, exe, interfaces=(), dbus_interfaces=()):
        """A desktop entry for exe, as its package installs one, asking for
        the restricted Wayland and D-Bus interfaces; KDE's service cache is
        built anew at once, so that KWin finds it at its first question."""
        folder = self._dir(os.path.join(self.env["XDG_DATA_HOME"], "applications"))
        name = os.path.basename(exe)
        lines = ["[Desktop Entry]", "Type=Application", f"Name={name}",
                 f"Exec={os.path.realpath(exe)}"]
        if interfaces:
            lines.append(f"X-KDE-Wayland-Interfaces={','.join(interfaces)}")
        if dbus_interfaces:
            lines.append(f"X-KDE-DBUS-Restricted-Interfaces={','.join(dbus_interfaces)}")
        # Named after the executable: an entry of the system's for the same
        # executable (Debian's python3.11.desktop) is shadowed, not a rival.
        with open(os.path.join(folder, f"{os.path.basename(os.path.realpath(exe))}.desktop"),
                  "w") as f:
            f.write("\n".join(lines) + "\n")
        subprocess.run(["kbuildsycoca5", "--noincremental"], env=self.env, cwd=self.root,
                       capture_output=True, timeout=60)

    def grab(self):
        """The whole desktop as KWin shows it: a Picture."""
        out = os.path.join(self.root, "grab.raw")
        # KWin offers the service a little after its socket, and reads its
        # service cache a moment late.
        deadline = time.monotonic() + 20
        while True:
            r = self.run([PYTHON, "-c", _GRAB, out], check=False)
            if r.returncode == 0:
                w, h, stride = (int(v) for v in r.stdout.split())
                with open(out, "rb") as f:
                    return Picture.from_bgra(f.read(), w, h, stride)
            if time.monotonic() > deadline:
                raise RuntimeError("KWin's screenshot failed: " + r.stderr[-300:])
            time.sleep(0.3)

    def screenshot(self, filename):
        """Saves what grab() sees as a PNG among the artefacts."""
        path = os.path.join(self.artifacts, filename)
        self.grab().save_png(path)
        return path

    def start_app(self, exe, extra_env=None):
        import atspi
        env = dict(self.env, **atspi.APP_ENV)
        env.update(extra_env or {})
        with open(self.app_log(len(self.apps)), "w") as out:
            p = subprocess.Popen([exe], env=env, stdout=out, stderr=subprocess.STDOUT,
                                 stdin=subprocess.DEVNULL, start_new_session=True, cwd=self.root)
        self.apps.append(p)
        return p

    def run(self, argv, check=True, timeout=30, env=None):
        full = dict(self.env)
        full.update(env or {})
        return subprocess.run(argv, env=full, capture_output=True, text=True, check=check,
                              timeout=timeout, cwd=self.root)

    def labels(self):
        import atspi
        return atspi.labels(self)

    def label(self, caption):
        import atspi
        return atspi.label_after(self, caption)
