"""Locking the screen for the break through a real locker: xscreensaver run
as an unprivileged user of its own (with a password made for this run).
With "Lock the screen during breaks" on, the screen is locked as the break
begins (xscreensaver-command -time says so); typing the password unlocks it,
and the break screen is there, still counting."""
import fcntl
import os
import pwd
import re
import secrets
import signal
import string
import subprocess
import time
import unittest

import atspi
from break_choices import BREAK, store
from mainwindow import ProgramSession
from xsession import wait_until

LOCK_USER = "tempolino-lock"
# One test at a time gives the user a password, so that parallel runs of the
# suite never type each other's.
USER_LOCK_FILE = "/tmp/tempolino-lock-user.lock"


class Locker:
    """xscreensaver on the session's display, run as LOCK_USER."""

    def __init__(self, xs):
        self.xs = xs
        self.home = os.path.join(xs.root, "locker")
        self.log = os.path.join(xs.artifacts, "xscreensaver.log")

    def __enter__(self):
        self.held = open(USER_LOCK_FILE, "w")
        fcntl.flock(self.held, fcntl.LOCK_EX)
        try:
            entry = pwd.getpwnam(LOCK_USER)
        except KeyError:
            subprocess.run(["useradd", "--system", "--user-group", "--no-create-home",
                            "--home-dir", "/nonexistent", "--shell", "/usr/sbin/nologin",
                            LOCK_USER], check=True)
            entry = pwd.getpwnam(LOCK_USER)
        # Letters and digits only: each is one key on any layout.
        self.password = "".join(secrets.choice(string.ascii_lowercase + string.digits)
                                for _ in range(16))
        subprocess.run(["chpasswd"], input=f"{LOCK_USER}:{self.password}\n", text=True,
                       check=True)
        os.makedirs(self.home, exist_ok=True)
        os.chown(self.home, entry.pw_uid, entry.pw_gid)
        env = dict(self.xs.env, HOME=self.home, USER=LOCK_USER, LOGNAME=LOCK_USER)
        with open(self.log, "w") as log:
            self.proc = subprocess.Popen(
                ["setpriv", f"--reuid={entry.pw_uid}", f"--regid={entry.pw_gid}",
                 "--init-groups", "--", "xscreensaver", "-no-splash", "-verbose"],
                env=env, stdout=log, stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL,
                start_new_session=True)
        wait_until(lambda: "non-blanked" in self.state(), timeout=20, what="xscreensaver")
        return self

    def __exit__(self, *exc):
        if self.proc.poll() is None:
            os.killpg(self.proc.pid, signal.SIGTERM)
            self.proc.wait(10)
        # The password goes with the test.
        subprocess.run(["usermod", "-p", "!", LOCK_USER], check=False)
        fcntl.flock(self.held, fcntl.LOCK_UN)
        self.held.close()

    def state(self):
        """What xscreensaver-command -time reports ("screen locked since ...")."""
        return self.xs.run(["xscreensaver-command", "-time"], check=False).stdout.strip()

    def text(self):
        with open(self.log, errors="replace") as f:
            return f.read()

    def unlock(self):
        """As a person does: a key, and the password typed into the dialog."""
        asked = self.text().count("ECHO_OFF")
        step = [0]

        def woken():
            # A key wakes it (the pointer moved by the test tool does not).
            step[0] += 1
            self.xs.xdotool("key", "shift")
            return self.text().count("ECHO_OFF") > asked
        wait_until(woken, timeout=15, step=0.5, what="the password dialog")
        wait_until(lambda: self.text().rfind("kbd layout") > self.text().rfind("ECHO_OFF"),
                   timeout=10, what="the password dialog drawn")
        # The dialog's first key only wakes it: a BackSpace, then the password.
        self.xs.xdotool("key", "BackSpace")
        self.xs.xdotool("key", "BackSpace")
        self.xs.xdotool("type", "--delay", 40, self.password)
        self.xs.xdotool("key", "Return")
        wait_until(lambda: "non-blanked" in self.state(), timeout=15, what="the unlock")


@unittest.skipUnless(os.geteuid() == 0, "making the locker's user and its password needs root")
class LockTest(unittest.TestCase):
    def test_locked_as_the_break_begins_and_the_break_screen_after_unlocking(self):
        with ProgramSession("break-choices-lock") as xs, Locker(xs) as locker:
            xs.write_store(store(("LockDuringBreaks", "-1")))
            # Work time 6 s, minimum break 40 s, no microbreaks.
            xs.launch(xs.app_copy(settings="a=6\nb=40\nc=0\n"))
            self.assertIn("non-blanked", locker.state())
            xs.work_until(lambda: xs.windows(name=BREAK), timeout=30, what="the break screen")
            began = time.monotonic()
            wait_until(lambda: "screen locked" in locker.state(), timeout=5, step=0.2,
                       what="the screen locked")
            print(f"locked {time.monotonic() - began:.2f} s after the break screen came: "
                  f"{locker.state()}")
            # What the screen shows once the locker has faded in.
            wait_until(lambda: "fading done" in locker.text(), timeout=10, what="the lock shown")
            xs.screenshot("locked.png")

            locker.unlock()
            self.assertTrue(xs.windows(name=BREAK), "the break screen is there after unlocking")
            atspi.wait_showing(xs, "push button", "Ignore")

            # Still counting: the remaining time goes down.
            def remaining():
                return [t for t in atspi.labels(xs) if re.fullmatch(r"Time left 00:00:\d\d", t)]
            first = wait_until(remaining, timeout=5, what="the remaining time")
            wait_until(lambda: remaining() not in ([], first), timeout=5, step=0.3,
                       what="the break screen counting")
            wait_until(lambda: "unfading done" in locker.text(), timeout=10,
                       what="the locker gone from the screen")
            xs.screenshot("after-unlock.png")


if __name__ == "__main__":
    unittest.main()
