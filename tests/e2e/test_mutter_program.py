"""The whole program on GNOME: a real mutter (headless, Wayland only, its own
session bus and accessibility bus). mutter has no tray, so the main window
comes up by itself; its idle seconds count up while nobody is there, fall to
0 when a key is pressed through mutter's remote-desktop service, and count
up again: the activity comes from mutter's idle monitor."""
import json
import os
import shutil
import subprocess
import tempfile
import unittest

import atspi
from test_mutter_idle import INPUT, MUTTER
from test_wayland_idle_protocols import Lines
from session import copy_module_beside, end_group
from xsession import EXE, wait_until

IDLE = "Idle time (sec):"


@unittest.skipUnless(MUTTER, "mutter is not installed")
class MutterProgram(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="tempolino-mutter-app-")
        runtime = os.path.join(self.root, "runtime")
        os.makedirs(runtime, mode=0o700)
        bus = os.path.join(runtime, "bus")
        self.socket = f"tempolino-mutter-app-{os.getpid()}"
        self.env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": self.root,
                    "XDG_RUNTIME_DIR": runtime, "XDG_CONFIG_HOME": os.path.join(self.root, "config"),
                    "XDG_CACHE_HOME": os.path.join(self.root, "cache"), "LANG": "C.UTF-8",
                    "LC_ALL": "C.UTF-8", "DBUS_SESSION_BUS_ADDRESS": f"unix:path={bus}"}
        self.log = open(os.path.join(self.root, "session.log"), "w")
        self.procs = []
        self.lines = []
        self.spawn(["dbus-daemon", "--session", "--nofork", "--nopidfile",
                    f"--address=unix:path={bus}"])
        wait_until(lambda: os.path.exists(bus), timeout=10, what="the session bus")
        self.spawn(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
        self.spawn([MUTTER, "--headless", "--wayland", "--no-x11", "--virtual-monitor",
                    "1024x768", "--wayland-display", self.socket])
        monitor = ["gdbus", "call", "--session", "--dest", "org.gnome.Mutter.IdleMonitor",
                   "--object-path", "/org/gnome/Mutter/IdleMonitor/Core", "--method",
                   "org.gnome.Mutter.IdleMonitor.GetIdletime"]
        wait_until(lambda: subprocess.run(monitor, env=self.env, capture_output=True)
                   .returncode == 0, timeout=30, step=0.3, what="mutter's idle monitor")

    def spawn(self, argv, extra=None):
        p = subprocess.Popen(argv, env=dict(self.env, **(extra or {})), stdout=self.log,
                             stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL,
                             start_new_session=True, cwd=self.root)
        self.procs.append(p)
        return p

    def tearDown(self):
        for lines in self.lines:
            lines.close()
        for p in reversed(self.procs):
            end_group(p)
        self.log.close()
        shutil.rmtree(self.root, ignore_errors=True)

    def idle_seconds(self):
        r = subprocess.run(["/usr/bin/python3", "-c", atspi._DUMP, "rsitempolino"],
                           env=self.env, capture_output=True, text=True, timeout=30)
        if r.returncode != 0:
            return None
        names = [n["name"] for n in json.loads(r.stdout or "[]") if n["role"] == "label"]
        if IDLE not in names:
            return None
        return int(names[names.index(IDLE) + 1])

    def test_idle_seconds_follow_mutters_idle_monitor(self):
        folder = os.path.join(self.root, "app")
        os.makedirs(folder)
        exe = os.path.join(folder, "rsitempolino")
        shutil.copy2(EXE, exe)
        copy_module_beside(exe)
        with open(os.path.join(folder, "tempolino.ini"), "w") as f:
            f.write("a=3600\nb=300\nc=0\n")
        app = self.spawn([exe], dict(atspi.APP_ENV, WAYLAND_DISPLAY=self.socket))

        # Nobody there: the count climbs past a few seconds.
        wait_until(lambda: (self.idle_seconds() or 0) >= 3, timeout=30, step=0.5,
                   what="the idle seconds to count up")

        typist = Lines(["/usr/bin/python3", "-c", INPUT], self.env)
        self.lines.append(typist)
        self.assertEqual(typist.read(timeout=20), "ready")
        before = wait_until(self.idle_seconds, timeout=10, what="the idle seconds")
        typist.say("key")
        self.assertEqual(typist.read(), "ok")
        # Without input the count only grows: any smaller reading is the reset.
        wait_until(lambda: (self.idle_seconds() or before) < before, timeout=15, step=0.3,
                   what="the key press to set the idle seconds back")
        # And idle again afterwards.
        wait_until(lambda: (self.idle_seconds() or 0) >= 3, timeout=15, step=0.5,
                   what="the idle seconds to count up again")
        self.assertIsNone(app.poll(), "the program still runs")


if __name__ == "__main__":
    unittest.main()
