"""GNOME's activity source on a real mutter (headless, Wayland only, its own
session bus), which offers neither Wayland idle protocol but serves
org.gnome.Mutter.IdleMonitor: the source takes the idle monitor; with nobody
at the keyboard the polls read idle, and a key pressed through mutter's
remote-desktop service is seen by the next poll."""
import os
import shutil
import subprocess
import tempfile
import unittest

from test_wayland_idle_protocols import Lines
from session import end_group
from xsession import TOOLS, wait_until

MUTTER = shutil.which("mutter")
PROBE = os.path.join(TOOLS, "idle_probe")

# Input through mutter's remote-desktop service, from one long-lived bus
# connection (a session ends with the connection that made it). Each line
# "key" presses and releases A and answers "ok".
INPUT = r'''
import sys
import dbus
bus = dbus.SessionBus()
rd = dbus.Interface(bus.get_object("org.gnome.Mutter.RemoteDesktop",
                                   "/org/gnome/Mutter/RemoteDesktop"),
                    "org.gnome.Mutter.RemoteDesktop")
session = dbus.Interface(bus.get_object("org.gnome.Mutter.RemoteDesktop", rd.CreateSession()),
                         "org.gnome.Mutter.RemoteDesktop.Session")
session.Start()
print("ready", flush=True)
for line in sys.stdin:
    if line.strip() == "key":
        session.NotifyKeyboardKeycode(dbus.UInt32(30), True)
        session.NotifyKeyboardKeycode(dbus.UInt32(30), False)
        print("ok", flush=True)
session.Stop()
'''


@unittest.skipUnless(MUTTER, "mutter is not installed")
class MutterIdle(unittest.TestCase):
    def test_idle_monitor_of_a_real_mutter(self):
        root = tempfile.mkdtemp(prefix="tempolino-mutter-")
        runtime = os.path.join(root, "runtime")
        os.makedirs(runtime, mode=0o700)
        bus = os.path.join(runtime, "bus")
        socket = f"tempolino-mutter-{os.getpid()}"
        env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": root,
               "XDG_RUNTIME_DIR": runtime, "XDG_CONFIG_HOME": os.path.join(root, "config"),
               "XDG_CACHE_HOME": os.path.join(root, "cache"), "LANG": "C.UTF-8",
               "DBUS_SESSION_BUS_ADDRESS": f"unix:path={bus}"}
        log = open(os.path.join(root, "mutter.log"), "w")
        procs = [subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--nopidfile",
                                   f"--address=unix:path={bus}"], env=env, stdout=log,
                                  stderr=subprocess.STDOUT, start_new_session=True)]
        probe = typist = None
        try:
            wait_until(lambda: os.path.exists(bus), timeout=10, what="the session bus")
            procs.append(subprocess.Popen(
                [MUTTER, "--headless", "--wayland", "--no-x11", "--virtual-monitor", "1024x768",
                 "--wayland-display", socket],
                env=env, stdout=log, stderr=subprocess.STDOUT, start_new_session=True))
            monitor = ["gdbus", "call", "--session", "--dest", "org.gnome.Mutter.IdleMonitor",
                       "--object-path", "/org/gnome/Mutter/IdleMonitor/Core", "--method",
                       "org.gnome.Mutter.IdleMonitor.GetIdletime"]
            wait_until(lambda: subprocess.run(monitor, env=env, capture_output=True).returncode == 0,
                       timeout=30, step=0.3, what="mutter's idle monitor")

            probe = Lines([PROBE], dict(env, WAYLAND_DISPLAY=socket, QT_QPA_PLATFORM="offscreen"))
            self.assertEqual(probe.read(timeout=20), "source org.gnome.Mutter.IdleMonitor")

            def poll():
                probe.say("poll")
                return probe.read() == "1"
            wait_until(lambda: not poll(), timeout=10, step=0.5, what="idle with nobody there")
            self.assertFalse(poll())

            typist = Lines(["/usr/bin/python3", "-c", INPUT], env)
            self.assertEqual(typist.read(timeout=20), "ready")
            typist.say("key")
            self.assertEqual(typist.read(), "ok")
            wait_until(poll, timeout=3, step=0.1, what="the key press to be seen")
            wait_until(lambda: not poll(), timeout=10, step=0.5, what="idle again")
        finally:
            for lines in (typist, probe):
                if lines:
                    lines.close()
            for p in reversed(procs):
                end_group(p)
            log.close()
            shutil.rmtree(root, ignore_errors=True)


if __name__ == "__main__":
    unittest.main()
