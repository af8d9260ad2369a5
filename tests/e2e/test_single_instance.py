"""The single-instance guard as a hostile local user would try it: a flood of
idle and oversized connections does not stop a later start from showing the
running program's window; a runtime folder made by another user is not used,
and the program says so and runs. And as a careful user meets it: idle peers
do not delay a second start, a deleted socket is made again, a second start
that cannot reach the running one says so and fails, and a normal end leaves
no lock or socket behind."""
import fcntl
import os
import pwd
import resource
import selectors
import signal
import socket
import subprocess
import threading
import time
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


def instance_files(folder):
    return sorted(n for n in os.listdir(folder) if n.startswith("rsitempolino-"))


def socket_of(xs):
    return wait_until(lambda: [os.path.join(xs.runtime, n) for n in instance_files(xs.runtime)
                               if n.endswith(".sock")], timeout=5, what="the program's socket")[0]


class IdlePeers:
    """Keeps `count` connections open that never send a line, connecting
    again at once whenever the program drops one."""

    def __init__(self, path, count):
        self.path, self.count = path, count
        self.stop = threading.Event()
        self.connected = 0
        self.thread = threading.Thread(target=self._run, daemon=True)

    def __enter__(self):
        self.thread.start()
        wait_until(lambda: self.connected >= self.count, timeout=5, what="the idle peers")
        return self

    def __exit__(self, *exc):
        self.stop.set()
        self.thread.join()

    def _connect(self, sel):
        s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        try:
            s.connect(self.path)
        except OSError:
            s.close()
            return False
        s.setblocking(False)
        sel.register(s, selectors.EVENT_READ)
        return True

    def _run(self):
        sel = selectors.DefaultSelector()
        while not self.stop.is_set():
            while len(sel.get_map()) < self.count and self._connect(sel):
                pass
            self.connected = len(sel.get_map())
            for key, _ in sel.select(0.02):
                try:
                    data = key.fileobj.recv(64)
                except OSError:
                    data = b""
                if not data:  # dropped by the program: come back
                    sel.unregister(key.fileobj)
                    key.fileobj.close()
        for key in list(sel.get_map().values()):
            key.fileobj.close()


def ask_to_show(path, within):
    """A request as a later start sends it; the answer, or None when none
    came within the given seconds."""
    s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    s.settimeout(within)
    try:
        s.connect(path)
        s.sendall(b"show\n")
        return s.recv(16)
    except OSError:
        return None
    finally:
        s.close()


class Channel(unittest.TestCase):
    def test_idle_peers_do_not_delay_a_second_start(self):
        soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
        resource.setrlimit(resource.RLIMIT_NOFILE, (min(hard, 4096), hard))
        with ProgramSession("single-instance-idle") as xs:
            xs.launch()
            path = socket_of(xs)
            # Far more idle peers than the program keeps: still answered at once.
            with IdlePeers(path, 400):
                self.assertEqual(ask_to_show(path, within=1.0), b"ok\n")
            xs.menu("t")
            wait_until(lambda: not xs.main_visible(), timeout=5, what="the window hidden")
            with IdlePeers(path, 16):
                # The program answers within a second while they stay...
                self.assertEqual(ask_to_show(path, within=1.0), b"ok\n")
                xs.menu("t")  # the request above showed the window
                wait_until(lambda: not xs.main_visible(), timeout=5, what="the window hidden")
                # ...and a real second start shows the window and ends with 0.
                second = xs.start_app()
                self.assertEqual(second.wait(4), 0)
                xs.wait_for_window(TITLE, timeout=2)
                with open(xs.app_log(1)) as f:
                    self.assertEqual(f.read(), "", "the second start had nothing to say")

    def test_a_deleted_socket_is_made_again(self):
        with ProgramSession("single-instance-deleted") as xs:
            xs.launch()
            path = socket_of(xs)
            os.unlink(path)  # as a cleaner of old files in the folder does
            second = xs.start_app()
            self.assertEqual(second.wait(6), 0)
            xs.wait_for_window(TITLE, timeout=5)
            xs.screenshot("shown-after-socket-deleted.png")
            self.assertTrue(os.path.exists(path), "the socket is back")
            self.assertEqual(len(xs.docked_icons()), 1, "one program, one icon")

    def test_a_second_start_that_gets_no_answer_fails_and_says_so(self):
        with XSession("single-instance-no-answer") as xs:
            # Another process holds the lock and never listens.
            lock = os.path.join(xs.runtime, "rsitempolino-" +
                                xs.env["DISPLAY"].replace(":", "_").replace(".", "_") + ".lock")
            with open(lock, "w") as held:
                fcntl.flock(held, fcntl.LOCK_EX | fcntl.LOCK_NB)
                second = xs.start_app()
                self.assertEqual(second.wait(15), 1)
            with open(xs.app_log(0)) as f:
                said = f.read()
            self.assertIn("already running", said)
            self.assertIn("did not answer", said)
            self.assertEqual(said.count("\n"), 1, said)

    def test_a_shared_runtime_folder_is_not_trusted(self):
        # XDG_RUNTIME_DIR pointed at a folder anyone may write to, where
        # another user made the lock first and answers "ok" to every request.
        with XSession("single-instance-shared-runtime") as xs:
            shared = os.path.join(xs.root, "shared")
            os.mkdir(shared)
            os.chmod(shared, 0o1777)
            name = "rsitempolino-" + xs.env["DISPLAY"].replace(":", "_").replace(".", "_")
            with open(os.path.join(shared, name + ".lock"), "w") as held:
                fcntl.flock(held, fcntl.LOCK_EX | fcntl.LOCK_NB)
                server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
                server.bind(os.path.join(shared, name + ".sock"))
                server.listen(4)
                stop = threading.Event()

                def answer():
                    server.settimeout(0.1)
                    while not stop.is_set():
                        try:
                            c, _ = server.accept()
                        except OSError:
                            continue
                        c.sendall(b"ok\n")
                        c.close()
                t = threading.Thread(target=answer, daemon=True)
                t.start()
                try:
                    app = xs.start_app(extra_env={"XDG_RUNTIME_DIR": shared})
                    xs.wait_docked()
                    self.assertIsNone(app.poll(), "the program runs")
                finally:
                    stop.set()
                    t.join()
                    server.close()
            with open(xs.app_log(0)) as f:
                said = f.read()
            self.assertIn(f"XDG_RUNTIME_DIR {shared} belongs to uid {os.geteuid()} with mode 1777",
                          said)
            self.assertIn("without the check for a program already running", said)


class CleanEnd(unittest.TestCase):
    def test_no_lock_or_socket_is_left_after_a_normal_end(self):
        for how in ("SIGTERM", "Close"):
            with self.subTest(how), ProgramSession(f"single-instance-end-{how}") as xs:
                xs.launch()
                socket_of(xs)
                self.assertEqual(len(instance_files(xs.runtime)), 2, "a lock and a socket")
                if how == "SIGTERM":
                    xs.app.send_signal(signal.SIGTERM)
                else:
                    xs.show_main()
                    xs.menu("c")
                    box = xs.wait_for_window("Please confirm")
                    xs.xdotool("windowactivate", "--sync", box, check=False)
                    xs.xdotool("key", "alt+y")
                self.assertEqual(xs.app.wait(10), 0)
                self.assertEqual(instance_files(xs.runtime), [])
                # And the next start finds no one: it runs.
                xs.launch()
                self.assertIsNone(xs.app.poll())


if __name__ == "__main__":
    unittest.main()
