"""What the headless X session (xsession.py) and the headless Wayland
session (waysession.py) share: a private root folder with HOME and the XDG
folders, a D-Bus session bus, the helper processes each in a process group
of its own, the program's copies and logs, and the teardown."""
import datetime
import os
import re
import shutil
import signal
import subprocess
import tempfile
import time

EXE = os.environ.get("TEMPOLINO_EXE", "build/rsitempolino")
TOOLS = os.environ.get("TEMPOLINO_TOOLS", "build/tools")
# The program's windows' class (X11 WM_CLASS) and app id (Wayland): the name
# of its desktop entry.
APP_CLASS = "org.rsitempolino.RSITempolino"
ARTIFACTS = os.environ.get("TEMPOLINO_ARTIFACTS", os.path.join(os.getcwd(), "artifacts"))


SOURCE = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))


def program_constant(header, name):
    """A number the program's own source defines (`inline constexpr int
    kName = 3000;` in the header, relative to the source folder). A check that
    nothing happens waits the time such a constant implies, read from its
    one place, so that it cannot pass by outwaiting a grown constant."""
    with open(os.path.join(SOURCE, header), encoding="utf-8") as f:
        m = re.search(r"\b" + re.escape(name) + r"\s*=\s*(\d+)\s*;", f.read())
    if not m:
        raise LookupError(f"{name} is not defined in {header}")
    return int(m.group(1))


# The program's own times, in seconds.
TICK = program_constant("monitor/Monitor.h", "kTickMs") / 1000  # the monitor's period
# Time for a tray host that starts with the session to show itself.
TRAY_HOST_GRACE = program_constant("ui/main/TrayHostRule.h", "kTrayHostGraceMs") / 1000
# Where the tray manager cannot be watched, how often it is looked for.
XEMBED_CHECK = program_constant("adapters/qt/QtShellNotify.cpp", "kXEmbedCheckMs") / 1000
# How long a shown window keeps sending its hints to the window manager.
HINTS_REPEATED = program_constant("adapters/qt/QtWindow.cpp", "kNativeHintsRepeatedForMs") / 1000
# How long the tray control stays busy after a click (clicks then are not reported).
TRAY_BUSY = program_constant("tray/Tray.h", "kBusyMilliseconds") / 1000
# What a test allows for a window the program shows or hides to be seen so
# by the X server, and for a restacking (not times of the program's).
SEEN_WITHIN = 1.0
RESTACKED_WITHIN = 0.3
# ... and for an input event to reach the program and be handled.
HANDLED_WITHIN = 0.3


def wait_until(pred, timeout=10.0, step=0.05, what="condition"):
    """Waits until pred() is true (returning its value), polling every step
    seconds; a TimeoutError after timeout seconds."""
    end = time.time() + timeout
    while time.time() < end:
        value = pred()
        if value:
            return value
        time.sleep(step)
    raise TimeoutError(f"timed out after {timeout}s waiting for {what}")


def wait_past(moment, seconds):
    """Waits until `seconds` have passed since `moment` (a time.monotonic()
    reading): for checks that nothing happens within a time the program
    states, such as TRAY_HOST_GRACE after its start."""
    left = moment + seconds - time.monotonic()
    if left > 0:
        time.sleep(left)


def clear_of_midnight(seconds):
    """For a test whose checks name today's date (a day's file, today's
    figures): when the local date would change within `seconds`, waits until
    it has changed, so the whole test runs within one day at any hour."""
    now = datetime.datetime.now()
    midnight = datetime.datetime.combine(now.date() + datetime.timedelta(days=1),
                                         datetime.time())
    if (midnight - now).total_seconds() < seconds:
        start = now.date()
        wait_until(lambda: datetime.date.today() != start, timeout=seconds + 5,
                   step=0.5, what="the date to change at midnight")


def holds_for(pred, seconds, step=0.2, what="condition"):
    """Checks that pred() stays true for `seconds`, looking every step
    seconds: an AssertionError at the first look it fails."""
    end = time.monotonic() + seconds
    while True:
        if not pred():
            raise AssertionError(f"no longer true: {what}")
        if time.monotonic() >= end:
            return
        time.sleep(step)


def copy_module_beside(exe):
    """The program run from its build folder loads its Wayland module from
    beside itself: a copy of the program gets a copy of the module."""
    module = os.path.join(os.path.dirname(EXE), "wayland.so")
    if os.path.exists(module):
        shutil.copy2(module, os.path.join(os.path.dirname(exe), "wayland.so"))


def end_group(p, grace=10):
    """Ends a helper started in a process group of its own: SIGTERM to the
    group, SIGKILL after `grace` seconds. The group is signalled even when its
    first process has ended already, for the children it left."""
    try:
        os.killpg(p.pid, signal.SIGTERM)
    except ProcessLookupError:
        return
    try:
        p.wait(grace)
    except subprocess.TimeoutExpired:
        os.killpg(p.pid, signal.SIGKILL)
        p.wait()


class Session:
    def __init__(self, name, size):
        self.name = name
        self.size = size
        self.procs = {}
        self.apps = []
        self.root = tempfile.mkdtemp(prefix=f"tempolino-{name}-")
        self.artifacts = os.path.join(ARTIFACTS, name)
        os.makedirs(self.artifacts, exist_ok=True)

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

    def next_tick(self, timeout=5):
        """Waits for the monitor's next tick: the work countdown on the main
        window (self.label, read through the accessibility tree) changes.
        Returns its new text."""
        before = self.label("Time till next break:")

        def changed():
            now = self.label("Time till next break:")
            return now if now != before else None
        return wait_until(changed, timeout=timeout, step=0.1, what="the next tick")

    def _dir(self, path, mode=0o755):
        """A folder of the session, for the user the session runs as."""
        os.makedirs(path, exist_ok=True)
        os.chmod(path, mode)
        return path

    def make_home(self):
        """HOME with its XDG folders, the runtime folder and a bin folder put
        first on PATH; the environment every process of the session gets."""
        self.home = self._dir(os.path.join(self.root, "home"))
        self.config = self._dir(os.path.join(self.home, ".config"))
        for sub in (".local", ".local/share", ".cache"):
            self._dir(os.path.join(self.home, sub))
        self.runtime = self._dir(os.path.join(self.root, "runtime"), 0o700)
        self.bin = self._dir(os.path.join(self.root, "bin"))
        self.env = {
            "PATH": self.bin + ":" + os.environ.get("PATH", "/usr/bin:/bin"),
            "HOME": self.home,
            "XDG_CONFIG_HOME": self.config,
            "XDG_DATA_HOME": os.path.join(self.home, ".local", "share"),
            "XDG_CACHE_HOME": os.path.join(self.home, ".cache"),
            "XDG_RUNTIME_DIR": self.runtime,
            "LANG": "C.UTF-8",
            "LC_ALL": "C.UTF-8",
            "NO_AT_BRIDGE": "1",
        }

    def start_session_bus(self):
        bus = os.path.join(self.runtime, "bus")
        self._spawn("dbus", ["dbus-daemon", "--session", "--nofork", "--nopidfile",
                             f"--address=unix:path={bus}"])
        wait_until(lambda: os.path.exists(bus), timeout=10, what="D-Bus session bus")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = f"unix:path={bus}"

    def stop(self):
        for app in self.apps:
            if app.poll() is None:
                self._signal(app, signal.SIGTERM)
                try:
                    app.wait(5)
                except subprocess.TimeoutExpired:
                    self._signal(app, signal.SIGKILL)
                    app.wait()
        for name in list(self.procs)[::-1]:
            self._kill(name)
        shutil.rmtree(self.root, ignore_errors=True)

    def _signal(self, app, sig):
        """Signals a started program (its process group where it has one of its own)."""
        app.send_signal(sig)

    def _kill(self, name):
        p = self.procs.pop(name, None)
        if p:
            end_group(p, 5)

    # ---- the program under test ---------------------------------------------
    def app_copy(self, settings=None):
        """A copy of the executable in a folder of its own, with an optional
        tempolino.ini beside it; returns the copy's path."""
        folder = self._dir(os.path.join(self.root, "app"))
        exe = os.path.join(folder, "rsitempolino")
        shutil.copy2(EXE, exe)
        copy_module_beside(exe)
        if settings is not None:
            with open(os.path.join(folder, "tempolino.ini"), "w") as f:
                f.write(settings)
        return exe

    def app_log(self, index):
        """What the index-th started program wrote to its output."""
        return os.path.join(self.artifacts, f"app{index}.log")

    def wait_for_window(self, name, timeout=15.0):
        return wait_until(lambda: self.windows(name=name), timeout=timeout,
                          what=f"window {name!r}")[0]

    def wait_window_gone(self, name, timeout=15.0):
        wait_until(lambda: not self.windows(name=name), timeout=timeout,
                   what=f"window {name!r} to go")
