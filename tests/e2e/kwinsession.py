"""A headless KDE Plasma compositor for end-to-end tests: KWin 5.27
(kwin_wayland --virtual, no Xwayland), a D-Bus session bus and the
accessibility bus, with a private HOME and XDG folders. KWin runs as a copy
of its binary without its file capabilities, so that it runs unprivileged
and headless. It grants restricted interfaces only to programs whose desktop
entry names their executable by its full path and lists the interfaces in
X-KDE-Wayland-Interfaces, as an installed program's entry does: trust()
writes such an entry.

    with KWinSession("name") as ks:
        ks.trust(exe, ["org_kde_plasma_window_management"])
        ks.start_app(exe)
"""
import os
import shutil
import subprocess

from session import Session, wait_until

KWIN = shutil.which("kwin_wayland")


class KWinSession(Session):
    def __init__(self, name, size=(1024, 768)):
        super().__init__(name, size)

    def start(self):
        self.make_home()
        self.start_session_bus()
        self._spawn("atspi", ["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
        kwin = os.path.join(self.root, "kwin_wayland")  # the name KWin expects
        shutil.copy(KWIN, kwin)  # a plain copy drops the file capabilities
        socket = f"tempolino-kwin-{os.getpid()}-{self.name}"
        w, h = self.size
        self._spawn("kwin", [kwin, "--virtual", "--no-lockscreen", "--no-global-shortcuts",
                             "--socket", socket, "--width", str(w), "--height", str(h)])
        wait_until(lambda: os.path.exists(os.path.join(self.runtime, socket)), timeout=30,
                   what="KWin's socket")
        self.env["WAYLAND_DISPLAY"] = socket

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

    def trust(self, exe, interfaces):
        """A desktop entry for exe, as its package installs one, asking for
        the restricted interfaces."""
        folder = self._dir(os.path.join(self.env["XDG_DATA_HOME"], "applications"))
        name = os.path.basename(exe)
        with open(os.path.join(folder, f"test-{name}.desktop"), "w") as f:
            f.write("[Desktop Entry]\nType=Application\n"
                    f"Name={name}\nExec={os.path.realpath(exe)}\n"
                    f"X-KDE-Wayland-Interfaces={','.join(interfaces)}\n")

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
