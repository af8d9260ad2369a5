"""A headless Wayland session for end-to-end tests: sway with Xwayland (or
without), a D-Bus session bus and the accessibility bus, with a private HOME
and XDG folders. sway refuses to run as root, so when the tests run as root
the whole session runs as an unprivileged test user.

    with SwaySession("name") as ws:
        ws.start_app(ws.app_copy(settings="a=12\\nb=5\\nc=0\\n"))
        ws.wait_for_window("RSI Tempolino")
        ws.type_text("hello")
"""
import json
import os
import pwd
import shutil
import signal
import subprocess
import tempfile
import time

import atspi
from xsession import ARTIFACTS, EXE, TOOLS, wait_until

TEST_USER = "tempolino-e2e"


def test_user():
    """(uid, gid) to run the session as: ourselves, or a test user when root."""
    if os.getuid() != 0:
        return os.getuid(), os.getgid()
    try:
        entry = pwd.getpwnam(TEST_USER)
    except KeyError:
        # Another test may create it at the same moment: look again after.
        subprocess.run(["useradd", "--system", "--user-group", "--no-create-home",
                        "--home-dir", "/nonexistent", "--shell", "/usr/sbin/nologin", TEST_USER],
                       capture_output=True)
        entry = pwd.getpwnam(TEST_USER)
    return entry.pw_uid, entry.pw_gid


class SwaySession:
    def __init__(self, name, xwayland=True, bar=None, size=(1024, 768)):
        self.name = name
        self.xwayland = xwayland
        self.bar = bar  # a swaybar_command (waybar) or None for no bar
        self.size = size
        self.procs = {}
        self.apps = []
        self.uid, self.gid = test_user()
        self.root = tempfile.mkdtemp(prefix=f"tempolino-{name}-")
        os.chmod(self.root, 0o755)
        self.artifacts = os.path.join(ARTIFACTS, name)
        os.makedirs(self.artifacts, exist_ok=True)
        os.chmod(self.artifacts, 0o777)

    # ---- set-up and teardown ------------------------------------------------
    def __enter__(self):
        try:
            self.start()
        except BaseException:
            self.stop()
            raise
        return self

    def __exit__(self, *exc):
        self.stop()
        return False

    def _own_dir(self, path, mode=0o755):
        os.makedirs(path, exist_ok=True)
        os.chown(path, self.uid, self.gid)
        os.chmod(path, mode)
        return path

    def start(self):
        self.home = self._own_dir(os.path.join(self.root, "home"))
        self.config = self._own_dir(os.path.join(self.home, ".config"))
        for sub in (".local", ".local/share", ".cache"):
            self._own_dir(os.path.join(self.home, sub))
        self.runtime = self._own_dir(os.path.join(self.root, "runtime"), 0o700)
        self.bin = self._own_dir(os.path.join(self.root, "bin"))
        self.display_file = os.path.join(self.runtime, "display")
        w, h = self.size
        lines = [f"output HEADLESS-1 resolution {w}x{h}",
                 "xwayland " + ("enable" if self.xwayland else "disable"),
                 "default_border normal",
                 f"exec sh -c 'echo \"$DISPLAY\" > {self.display_file}'"]
        if self.bar:
            lines += ["bar {", f"  swaybar_command {self.bar}", "}"]
        sway_config = os.path.join(self.root, "sway.conf")
        with open(sway_config, "w") as f:
            f.write("\n".join(lines) + "\n")

        self.env = {
            "PATH": self.bin + ":" + os.environ.get("PATH", "/usr/bin:/bin"),
            "HOME": self.home,
            "USER": TEST_USER if os.getuid() == 0 else os.environ.get("USER", ""),
            "XDG_CONFIG_HOME": self.config,
            "XDG_DATA_HOME": os.path.join(self.home, ".local", "share"),
            "XDG_CACHE_HOME": os.path.join(self.home, ".cache"),
            "XDG_RUNTIME_DIR": self.runtime,
            "LANG": "C.UTF-8",
            "LC_ALL": "C.UTF-8",
            "NO_AT_BRIDGE": "1",
        }
        bus = os.path.join(self.runtime, "bus")
        self._spawn("dbus", ["dbus-daemon", "--session", "--nofork", "--nopidfile",
                             f"--address=unix:path={bus}"])
        wait_until(lambda: os.path.exists(bus), timeout=10, what="D-Bus session bus")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = f"unix:path={bus}"
        self._spawn("atspi", ["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])

        sway_env = {"WLR_BACKENDS": "headless", "WLR_LIBINPUT_NO_DEVICES": "1",
                    "WLR_RENDERER": "pixman", "WLR_HEADLESS_OUTPUTS": "1"}
        self._spawn("sway", ["sway", "--config", sway_config], extra_env=sway_env)
        socket = wait_until(self._wayland_socket, timeout=20, what="sway's Wayland socket")
        self.env["WAYLAND_DISPLAY"] = socket
        self.env["SWAYSOCK"] = wait_until(self._sway_socket, timeout=10, what="sway's IPC socket")
        if self.xwayland:
            display = wait_until(lambda: self._read(self.display_file).strip(), timeout=10,
                                 what="Xwayland's display name")
            self.env["DISPLAY"] = display

    def _read(self, path):
        try:
            with open(path) as f:
                return f.read()
        except OSError:
            return ""

    def _wayland_socket(self):
        for name in sorted(os.listdir(self.runtime)):
            if name.startswith("wayland-") and not name.endswith(".lock"):
                return name
        return None

    def _sway_socket(self):
        for name in os.listdir(self.runtime):
            if name.startswith("sway-ipc.") and name.endswith(".sock"):
                return os.path.join(self.runtime, name)
        return None

    def stop(self):
        for app in self.apps:
            if app.poll() is None:
                os.killpg(app.pid, signal.SIGTERM)
                try:
                    app.wait(5)
                except subprocess.TimeoutExpired:
                    os.killpg(app.pid, signal.SIGKILL)
                    app.wait()
        for name in list(self.procs)[::-1]:
            self._kill(name)
        shutil.rmtree(self.root, ignore_errors=True)

    def as_user(self, argv):
        if os.getuid() != 0:
            return list(argv)
        return ["setpriv", f"--reuid={self.uid}", f"--regid={self.gid}", "--init-groups",
                "--"] + list(argv)

    def _spawn(self, name, argv, extra_env=None):
        env = dict(self.env)
        env.update(extra_env or {})
        with open(os.path.join(self.artifacts, f"{name}.log"), "w") as log:
            self.procs[name] = subprocess.Popen(self.as_user(argv), env=env, stdout=log,
                                                stderr=subprocess.STDOUT,
                                                stdin=subprocess.DEVNULL, start_new_session=True,
                                                cwd=self.root)
        return self.procs[name]

    def _kill(self, name):
        p = self.procs.pop(name, None)
        if p and p.poll() is None:
            try:
                os.killpg(p.pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
            try:
                p.wait(5)
            except subprocess.TimeoutExpired:
                os.killpg(p.pid, signal.SIGKILL)
                p.wait()

    # ---- the program under test ---------------------------------------------
    def app_copy(self, settings=None):
        """A copy of the executable in a folder of its own that the test user
        owns, with an optional tempolino.ini beside it; returns the copy's path."""
        folder = self._own_dir(os.path.join(self.root, "app"))
        exe = os.path.join(folder, "rsitempolino")
        shutil.copy2(EXE, exe)
        if settings is not None:
            with open(os.path.join(folder, "tempolino.ini"), "w") as f:
                f.write(settings)
        return exe

    def app_log(self, index):
        return os.path.join(self.artifacts, f"app{index}.log")

    def start_app(self, exe=None, extra_env=None, accessible=True):
        env = dict(self.env)
        if accessible:
            env.update(atspi.APP_ENV)
        env.update(extra_env or {})
        with open(self.app_log(len(self.apps)), "w") as out:
            p = subprocess.Popen(self.as_user([exe or EXE]), env=env, stdout=out,
                                 stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL,
                                 start_new_session=True, cwd=self.root)
        self.apps.append(p)
        return p

    def spawn(self, name, argv, extra_env=None):
        """Starts a helper program (foot, waybar, ...) in the session."""
        return self._spawn(name, argv, extra_env)

    def start_waybar(self):
        """A waybar panel with its tray (StatusNotifierItem watcher and host)."""
        config = os.path.join(self.root, "waybar.json")
        style = os.path.join(self.root, "waybar.css")
        with open(config, "w") as f:
            json.dump({"layer": "top", "position": "top", "height": 30,
                       "modules-right": ["tray"], "tray": {"icon-size": 24, "spacing": 6}}, f)
        with open(style, "w") as f:
            f.write("* { font-family: DejaVu Sans; font-size: 12px; }\n"
                    "window#waybar { background: #303030; }\n")
        return self.spawn("waybar", ["waybar", "-c", config, "-s", style])

    # ---- looking and driving ------------------------------------------------
    def run(self, argv, check=True, timeout=30, env=None):
        full = dict(self.env)
        full.update(env or {})
        return subprocess.run(self.as_user(argv), env=full, capture_output=True, text=True,
                              check=check, timeout=timeout, cwd=self.root)

    def swaymsg(self, *args, check=True):
        return self.run(["swaymsg", *args], check=check).stdout

    def tree(self):
        return json.loads(self.swaymsg("-t", "get_tree", "-r"))

    def views(self):
        """Every window sway shows: dicts with name, app_id, shell, focused, rect."""
        out = []

        def walk(node):
            if node.get("type") in ("con", "floating_con") and node.get("pid"):
                out.append(node)
            for child in node.get("nodes", []) + node.get("floating_nodes", []):
                walk(child)
        walk(self.tree())
        return out

    def windows(self, name):
        return [v for v in self.views() if v.get("name") == name]

    def wait_for_window(self, name, timeout=15):
        return wait_until(lambda: self.windows(name), timeout=timeout,
                          what=f"window {name!r}")[0]

    def wait_window_gone(self, name, timeout=15):
        wait_until(lambda: not self.windows(name), timeout=timeout, what=f"window {name!r} to go")

    def type_text(self, text):
        self.run(["wtype", text])

    def labels(self):
        r = self.run(["/usr/bin/python3", "-c", atspi._DUMP], check=False)
        if r.returncode != 0:
            raise RuntimeError("AT-SPI dump failed: " + r.stderr[-500:])
        return [n["name"] for n in json.loads(r.stdout or "[]") if n["role"] == "label"]

    def label(self, caption):
        """The value shown to the right of a caption on the main window."""
        names = self.labels()
        return names[names.index(caption) + 1]

    def screenshot(self, filename):
        path = os.path.join(self.artifacts, filename)
        self.run(["grim", path], check=False)
        return path
