"""The Wayland activity source on a real KWin (kwin_wayland 5.27, headless with
--virtual), which offers ext_idle_notifier_v1 besides org_kde_kwin_idle: the
source takes ext_idle_notifier_v1; with nobody at the keyboard the compositor
reports the user idle after the one-second time-out, and a key pressed
through KWin's fake-input protocol brings the user back, seen by the next
poll.

KWin is started as a copy of its binary without its file capabilities (so that
it runs unprivileged and headless) and with KWin's own switch that lets test
clients use fake input."""
import os
import shutil
import subprocess
import tempfile
import unittest

from test_wayland_idle_protocols import Lines
from xsession import TOOLS, wait_until

KWIN = shutil.which("kwin_wayland")
PROBE = os.path.join(TOOLS, "idle_probe")
FAKE_KEY = os.path.join(TOOLS, "fake_key")


@unittest.skipUnless(KWIN, "kwin_wayland is not installed")
class KWinIdle(unittest.TestCase):
    def test_idle_and_back_on_a_real_kwin(self):
        root = tempfile.mkdtemp(prefix="tempolino-kwin-")
        runtime = os.path.join(root, "runtime")
        os.makedirs(runtime, mode=0o700)
        kwin = os.path.join(root, "kwin_wayland")  # the name KWin expects
        shutil.copy(KWIN, kwin)  # a plain copy drops the file capabilities
        socket = f"tempolino-kwin-{os.getpid()}"
        env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": root,
               "XDG_RUNTIME_DIR": runtime, "XDG_CONFIG_HOME": os.path.join(root, "config"),
               "LANG": "C.UTF-8", "KWIN_WAYLAND_NO_PERMISSION_CHECKS": "1"}
        log = open(os.path.join(root, "kwin.log"), "w")
        session = subprocess.Popen(
            ["dbus-run-session", "--", kwin, "--virtual", "--no-lockscreen", "--no-global-shortcuts",
             "--socket", socket, "--width", "800", "--height", "600"],
            env=env, stdout=log, stderr=subprocess.STDOUT, start_new_session=True)
        probe = None
        try:
            wait_until(lambda: os.path.exists(os.path.join(runtime, socket)), timeout=30,
                       what="KWin's socket")
            client_env = dict(env, WAYLAND_DISPLAY=socket, DBUS_SESSION_BUS_ADDRESS="disabled:",
                              QT_QPA_PLATFORM="offscreen")
            probe = Lines([PROBE], client_env)
            self.assertEqual(probe.read(timeout=20), "source ext_idle_notifier_v1")

            def poll():
                probe.say("poll")
                return probe.read() == "1"
            # Nobody at the keyboard: idle after the time-out.
            wait_until(lambda: not poll(), timeout=10, step=0.5, what="KWin to report idle")
            self.assertFalse(poll())
            key = subprocess.run([FAKE_KEY], env=client_env, capture_output=True, text=True,
                                 timeout=20)
            self.assertEqual(key.returncode, 0, key.stderr)
            wait_until(poll, timeout=5, step=0.1, what="the key press to be seen")
            # And idle again a little later.
            wait_until(lambda: not poll(), timeout=10, step=0.5, what="idle again")
        finally:
            if probe:
                probe.close()
            os.killpg(session.pid, 15)
            try:
                session.wait(10)
            except subprocess.TimeoutExpired:
                os.killpg(session.pid, 9)
                session.wait()
            log.close()
            shutil.rmtree(root, ignore_errors=True)


if __name__ == "__main__":
    unittest.main()
