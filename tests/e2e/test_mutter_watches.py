"""GNOME's activity source against a scripted idle monitor on a private
session bus (tests/e2e/idle_monitor.py): the source sets one idle watch of
one second and, each time the user goes idle, one user-active watch; its
polls read only what those signals left and call nothing on the bus. The
cases a real mutter shows only by chance: input between the idle signal and
the new watch, a start while the user is already idle, a user-active watch
refused, a monitor that goes away (every poll active, breaks by the clock)
and comes back, and a session bus that ends."""
import os
import shutil
import subprocess
import tempfile
import unittest

from test_wayland_idle_protocols import Lines
from xsession import TOOLS, wait_until

PROBE = os.path.join(TOOLS, "idle_probe")
MONITOR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "idle_monitor.py")
CALLS = ("GetIdletime", "AddIdleWatch", "AddUserActiveWatch", "RemoveWatch")


class Monitor(Lines):
    def __init__(self, env, idle_ms=0):
        super().__init__(["/usr/bin/python3", MONITOR, str(idle_ms)], env)
        self.seen = []
        self.until("ready")

    def until(self, line):
        """Reads up to the given line; returns the calls served meanwhile."""
        calls = []
        while True:
            got = self.read()
            if got == line:
                return calls
            if got.split()[0] in CALLS:
                calls.append(got)

    def do(self, command):
        """Runs a command; returns the calls served before it was done."""
        self.say(command)
        return self.until("done " + command.split()[0])


class MutterWatches(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="tempolino-idlemon-")
        runtime = os.path.join(self.root, "runtime")
        os.makedirs(runtime, mode=0o700)
        bus = os.path.join(runtime, "bus")
        # No Wayland socket in this runtime folder: the source falls to the monitor.
        self.env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": self.root,
                    "XDG_RUNTIME_DIR": runtime, "LANG": "C.UTF-8",
                    "DBUS_SESSION_BUS_ADDRESS": f"unix:path={bus}",
                    "QT_QPA_PLATFORM": "offscreen"}
        self.bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--nopidfile",
                                     f"--address=unix:path={bus}"], env=self.env,
                                    start_new_session=True)
        wait_until(lambda: os.path.exists(bus), timeout=10, what="the session bus")
        self.children = []

    def tearDown(self):
        for child in reversed(self.children):
            if child.proc.poll() is None:
                child.close()
        self.bus.terminate()
        self.bus.wait(10)
        shutil.rmtree(self.root, ignore_errors=True)

    def start(self, idle_ms=0):
        monitor = Monitor(self.env, idle_ms)
        self.children.append(monitor)
        probe = Lines([PROBE], dict(self.env))
        self.children.append(probe)
        self.assertEqual(probe.read(timeout=20), "source org.gnome.Mutter.IdleMonitor")
        return monitor, probe

    def polls(self, probe, count=1):
        answers = []
        for _ in range(count):
            probe.say("poll")
            answers.append(probe.read())
        return answers

    def until_poll(self, probe, answer):
        """Polls until one answers as given: a signal with nothing to wait
        for on the monitor's side may reach the probe after a poll."""
        wait_until(lambda: self.polls(probe) == [answer], timeout=10, step=0.05,
                   what=f"a poll answering {answer}")

    def test_watches_drive_the_polls(self):
        monitor, probe = self.start()
        self.assertEqual(monitor.do("idle 0"), ["GetIdletime", "AddIdleWatch 1000"])
        # Active until the monitor says idle; the polls ask the bus nothing.
        self.assertEqual(self.polls(probe, 3), ["1", "1", "1"])
        self.assertEqual(monitor.do("idle 1000"), [])

        calls = monitor.do("went-idle") + monitor.until("AddUserActiveWatch")
        self.assertEqual(self.polls(probe, 3), ["0", "0", "0"])
        self.assertEqual(calls + monitor.do("idle 5000"), ["GetIdletime"],
                         "the idle time read once after the watch was set, not at the polls")

        monitor.do("input")
        self.until_poll(probe, "1")
        self.assertEqual(self.polls(probe, 2), ["1", "1"], "active again until the next idle")
        # Back and idle again between two polls: that poll still sees the input.
        monitor.do("went-idle")
        monitor.until("AddUserActiveWatch")
        monitor.do("input")
        monitor.do("went-idle")
        monitor.until("AddUserActiveWatch")
        self.assertEqual(self.polls(probe, 2), ["1", "0"])
        self.assertEqual(monitor.do("idle 5000"), ["GetIdletime"])

    def test_input_before_the_user_active_watch_is_set(self):
        monitor, probe = self.start()
        self.assertEqual(self.polls(probe), ["1"])
        # The idle time read after the new watch is short: input came in between.
        monitor.do("idle 20")
        monitor.do("went-idle")
        monitor.until("AddUserActiveWatch")
        monitor.until("GetIdletime")
        self.assertEqual(self.polls(probe, 2), ["1", "1"])
        # The watch that is still set fires at the next input; no second one.
        monitor.do("idle 1000")
        self.assertEqual(monitor.do("went-idle"), [])
        self.until_poll(probe, "0")
        self.assertEqual(self.polls(probe), ["0"])
        monitor.do("input")
        self.until_poll(probe, "1")
        self.assertEqual(monitor.do("idle 0"), [])

    def test_start_while_the_user_is_idle(self):
        monitor, probe = self.start(idle_ms=30000)
        self.assertEqual(monitor.do("idle 30000"),
                         ["GetIdletime", "AddIdleWatch 1000", "AddUserActiveWatch", "GetIdletime"])
        self.assertEqual(self.polls(probe, 2), ["0", "0"])
        monitor.do("input")
        self.until_poll(probe, "1")

    def test_monitor_that_goes_and_comes_back(self):
        monitor, probe = self.start()
        monitor.do("idle 1000")
        monitor.do("went-idle")
        monitor.until("AddUserActiveWatch")
        self.assertEqual(self.polls(probe), ["0"])
        monitor.say("quit")
        monitor.proc.wait(10)
        # Without the monitor activity cannot be seen: breaks by the clock.
        wait_until(lambda: self.polls(probe) == ["1"], timeout=10, step=0.2,
                   what="polls active without the monitor")
        self.assertEqual(self.polls(probe, 2), ["1", "1"])

        again = Monitor(self.env, idle_ms=0)
        self.children.append(again)
        self.assertEqual(again.until("AddIdleWatch 1000"), ["GetIdletime"])
        again.do("idle 1000")
        again.do("went-idle")
        again.until("AddUserActiveWatch")
        self.assertEqual(self.polls(probe, 2), ["0", "0"])
        again.do("input")
        self.until_poll(probe, "1")

    def test_user_active_watch_refused(self):
        monitor, probe = self.start()
        monitor.do("idle 1000")
        monitor.do("refuse")
        monitor.do("went-idle")
        monitor.until("AddUserActiveWatch")
        # Nothing would tell the input: active, breaks by the clock, for now.
        self.assertEqual(self.polls(probe, 2), ["1", "1"])
        # The next idle second brings a watch again.
        monitor.do("accept")
        monitor.do("went-idle")
        monitor.until("AddUserActiveWatch")
        self.assertEqual(self.polls(probe, 2), ["0", "0"])
        monitor.do("input")
        self.until_poll(probe, "1")

    def test_session_bus_that_ends(self):
        monitor, probe = self.start()
        monitor.do("idle 1000")
        monitor.do("went-idle")
        monitor.until("AddUserActiveWatch")
        self.assertEqual(self.polls(probe), ["0"])
        self.bus.terminate()
        self.bus.wait(10)
        wait_until(lambda: self.polls(probe) == ["1"], timeout=10, step=0.2,
                   what="polls active without the bus")
        self.assertEqual(self.polls(probe, 2), ["1", "1"])


if __name__ == "__main__":
    unittest.main()
