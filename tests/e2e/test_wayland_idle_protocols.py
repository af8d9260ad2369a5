"""The Wayland activity source against a scripted compositor
(tests/tools/idle_compositor) over a real Wayland socket: it prefers
ext_idle_notifier_v1 to org_kde_kwin_idle, asks for a one-second time-out, and
turns the idle notifications into the detector's polls: active while not
idle, and active once after a resume even when the user is idle again by the
poll. Without either protocol (and no GNOME idle monitor) there is no source."""
import os
import queue
import shutil
import subprocess
import tempfile
import threading
import unittest

from xsession import TOOLS

COMPOSITOR = os.path.join(TOOLS, "idle_compositor")
PROBE = os.path.join(TOOLS, "idle_probe")


class Lines:
    """A child process spoken to in lines."""

    def __init__(self, argv, env):
        self.proc = subprocess.Popen(argv, env=env, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     text=True)
        self.lines = queue.Queue()
        self.pump = threading.Thread(target=self._pump, daemon=True)
        self.pump.start()

    def _pump(self):
        for line in self.proc.stdout:
            self.lines.put(line.strip())
        self.lines.put(None)

    def say(self, line):
        self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()

    def read(self, timeout=10):
        try:
            line = self.lines.get(timeout=timeout)
        except queue.Empty:
            raise AssertionError(f"no answer within {timeout} s from {self.proc.args[0]}")
        if line is None:
            raise AssertionError(f"{self.proc.args[0]} ended (code {self.proc.wait()})")
        return line

    def close(self):
        self.proc.stdin.close()
        rc = self.proc.wait(10)
        self.pump.join(5)
        self.proc.stdout.close()
        return rc


class Scripted:
    def __init__(self, *offers):
        self.runtime = tempfile.mkdtemp(prefix="tempolino-idle-")
        env = {"XDG_RUNTIME_DIR": self.runtime, "PATH": os.environ.get("PATH", "/usr/bin:/bin")}
        self.compositor = Lines([COMPOSITOR, *offers], env)
        socket = self.compositor.read()
        assert socket.startswith("socket "), socket
        probe_env = dict(env, WAYLAND_DISPLAY=socket.split()[1],
                         DBUS_SESSION_BUS_ADDRESS="disabled:", QT_QPA_PLATFORM="offscreen")
        self.probe = Lines([PROBE], probe_env)

    def poll(self):
        self.probe.say("poll")
        return self.probe.read() == "1"

    def send(self, event):
        self.compositor.say(event)
        while True:
            line = self.compositor.read()
            if line.startswith("sent "):
                return int(line.split()[2])

    def compositor_lines_until(self, prefix):
        seen = []
        while True:
            line = self.compositor.read()
            seen.append(line)
            if line.startswith(prefix):
                return seen

    def close(self):
        rc = self.probe.close()
        self.compositor.close()
        shutil.rmtree(self.runtime, ignore_errors=True)
        return rc


class IdleProtocols(unittest.TestCase):
    def test_each_protocol_drives_the_polls(self):
        for offers, chosen in ((["--ext", "--kde"], "ext_idle_notifier_v1"),
                               (["--kde"], "org_kde_kwin_idle"),
                               (["--ext"], "ext_idle_notifier_v1")):
            with self.subTest(offers=offers):
                s = Scripted(*offers)
                try:
                    self.assertEqual(s.probe.read(), f"source {chosen}")
                    lines = s.compositor_lines_until("notification ")
                    self.assertEqual(lines[-1], f"notification {chosen} 1000")
                    # A new notification is not idle: the user counts as active.
                    self.assertEqual([s.poll(), s.poll()], [True, True])
                    self.assertEqual(s.send("idle"), 1)
                    self.assertEqual([s.poll(), s.poll()], [False, False])
                    s.send("resume")
                    self.assertEqual([s.poll(), s.poll()], [True, True], "active again")
                    # Back and away again between two polls: seen once.
                    s.send("idle")
                    self.assertFalse(s.poll())
                    s.send("resume")
                    s.send("idle")
                    self.assertEqual([s.poll(), s.poll()], [True, False])
                finally:
                    rc = s.close()
                self.assertEqual(rc, 0)

    def test_no_idle_protocol_no_source(self):
        s = Scripted()
        try:
            self.assertEqual(s.probe.read(), "source none")
        finally:
            s.close()


if __name__ == "__main__":
    unittest.main()
