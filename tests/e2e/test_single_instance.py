"""The single-instance guard as a hostile local user would try it: a flood of
idle and oversized connections does not stop a later start from showing the
running program's window; a runtime folder made by another user is not used,
and the program says so and runs."""
import os
import pwd
import resource
import socket
import subprocess
import unittest

from mainwindow import ProgramSession
from xsession import XSession, wait_until

TITLE = "RSI Tempolino"


class SocketFlood(unittest.TestCase):
    def test_a_second_start_shows_the_window_after_a_flood(self):
        soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
        resource.setrlimit(resource.RLIMIT_NOFILE, (min(hard, 4096), hard))
        with ProgramSession("single-instance-flood") as xs:
            xs.launch()
            path = wait_until(lambda: [os.path.join(xs.runtime, n) for n in os.listdir(xs.runtime)
                                       if n.startswith("rsitempolino-") and n.endswith(".sock")],
                              timeout=5, what="the program's socket")[0]
            # More idle connections than a process has descriptors, and some
            # that send far more than a short line.
            held = []
            for n in range(1200):
                s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
                s.setblocking(False)
                try:
                    s.connect(path)
                except (BlockingIOError, ConnectionRefusedError, OSError):
                    s.close()
                    continue
                if n % 10 == 0:
                    try:
                        s.send(b"x" * 4096)
                    except OSError:
                        pass
                held.append(s)
            self.assertGreater(len(held), 16, "the flood reached the socket")

            # While the flood's connections are still open, a second start.
            self.assertFalse(xs.main_visible())
            second = xs.start_app()
            self.assertEqual(second.wait(15), 0)
            xs.wait_for_window(TITLE, timeout=5)
            self.assertIsNone(xs.app.poll(), "the first one runs on")

            # The flood's peers were dropped: the first one holds few descriptors.
            fds = len(os.listdir(f"/proc/{xs.app.pid}/fd"))
            self.assertLess(fds, 200, "idle peers were not kept")
            for s in held:
                s.close()

            # And once more, after the flood.
            xs.menu("t")  # To tray
            wait_until(lambda: not xs.main_visible(), timeout=5, what="the window hidden")
            third = xs.start_app()
            self.assertEqual(third.wait(15), 0)
            xs.wait_for_window(TITLE, timeout=5)


@unittest.skipUnless(os.geteuid() == 0, "needs root to make a folder as another user")
class TakenOverRuntimeFolder(unittest.TestCase):
    def test_a_folder_made_by_another_user_is_not_used(self):
        # The program runs as an unprivileged user of its own, so that the
        # folder in /tmp is this test's alone.
        uid = 47000 + os.getpid() % 1000
        folder = f"/tmp/rsitempolino-{uid}"
        nobody = pwd.getpwnam("nobody")
        subprocess.run(["rm", "-rf", folder], check=True)
        os.mkdir(folder)
        os.chown(folder, nobody.pw_uid, nobody.pw_gid)
        os.chmod(folder, 0o777)
        try:
            with XSession("single-instance-taken") as xs:
                subprocess.run(["chown", "-R", f"{uid}:{uid}", xs.home], check=True)
                os.chmod(xs.root, 0o755)
                exe = os.path.join(xs.root, "rsitempolino")
                subprocess.run(["cp", os.environ.get("TEMPOLINO_EXE", "build/rsitempolino"), exe],
                               check=True)
                env = {"XDG_RUNTIME_DIR": "", "DBUS_SESSION_BUS_ADDRESS": "disabled:"}
                wrapper = ["setpriv", f"--reuid={uid}", f"--regid={uid}", "--clear-groups",
                           "env", "-u", "XDG_RUNTIME_DIR", exe]
                log = xs.app_log(0)
                with open(log, "w") as out:
                    e = dict(xs.env)
                    e.update(env)
                    app = subprocess.Popen(wrapper, env=e, stdout=out, stderr=subprocess.STDOUT,
                                           stdin=subprocess.DEVNULL)
                xs.apps.append(app)
                xs.wait_docked()
                self.assertIsNone(app.poll(), "the program runs")
                with open(log) as f:
                    said = f.read()
                self.assertIn(folder, said)
                self.assertIn("belongs to uid 65534 with mode 0777", said)
                self.assertIn("it is not used", said)
                self.assertEqual(os.listdir(folder), [], "no lock or socket put there")
        finally:
            subprocess.run(["rm", "-rf", folder], check=True)


if __name__ == "__main__":
    unittest.main()
