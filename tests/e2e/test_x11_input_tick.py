"""The activity detector polled once a second, as the program's tick polls it,
on a real X server. The poll's answers are then asked for ahead of time (the
server holds them back with a SYNC Await until just before the tick) and the
tick reads them without waiting: the answers must be those of a poll that asks
at the tick, whatever happens in between, a poll off the rhythm must neither
wait for the held-back answers nor be given old ones, and the ticks after it
find their answers waiting again. The questions go out for many ticks at once,
so the ticks of one test cross from one batch of them to the next.

The probe's "tick" line polls one second after the previous poll and answers
with what it saw and how often it slept during the poll.
"""
import os
import select
import subprocess
import time
import unittest

from test_x11_input import CASES, PROBE, Probe, run_cases
from xproxy import HidingProxy
from xsession import XSession


class TickProbe(Probe):
    """The probe polling on the one-second rhythm; its answers are read
    unbuffered."""

    def __init__(self, xs, env=None):
        with open(os.path.join(xs.artifacts, "probe.log"), "w") as log:
            self.proc = subprocess.Popen([PROBE], env=env or xs.env, stdin=subprocess.PIPE,
                                         stdout=subprocess.PIPE, stderr=log, text=True)
        self.sleeps = []  # per tick: the times the probe slept during the poll
        self.pending = b""  # read from the probe, not yet taken as answers

    def send(self, line):
        self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()

    def answer(self):
        # Read unbuffered: two answers may come in one read.
        fd = self.proc.stdout.fileno()
        while b"\n" not in self.pending:
            ready, _, _ = select.select([fd], [], [], 10)
            if not ready:
                raise AssertionError("probe gave no answer within 10 s")
            data = os.read(fd, 256)
            if not data:
                raise AssertionError(f"probe ended (exit code {self.proc.wait(10)})")
            self.pending += data
        line, self.pending = self.pending.split(b"\n", 1)
        return line.decode().strip()

    def tick(self):
        self.send("tick")
        return self.tick_answer()

    def tick_answer(self):
        seen, slept = self.answer().split()
        self.sleeps.append(int(slept))
        return seen == "1"

    def poll(self):
        self.send("poll")
        return self.answer() == "1"


# Input made after the next tick's answers were made, seen by that tick all the
# same, and once only.
AFTER_THE_ANSWERS = [
    ("relative move", ("mousemove_relative", "--", 4, 4)),
    ("key tapped", ("key", "a")),
    ("click", ("click", 1)),
]


NO_SYNC_CASES = ("move", "horizontal move", "held key", "key tapped",
                 "left click without movement")


class X11InputOnTheTick(unittest.TestCase):
    def test_ticks(self):
        with XSession("x11_input_tick", tray=False) as xs:
            xs.xdotool("mousemove", "--sync", 0, 0)
            probe = TickProbe(xs)
            try:
                self.assertFalse(probe.tick(), "first poll with the cursor at (0, 0)")
                run_cases(self, probe.tick, xs, CASES)
                self.assertEqual([probe.tick() for _ in range(3)], [False] * 3)
                # A tick that waits for a reply mostly sleeps (a third of such
                # ticks find it come already); one that finds its answers
                # waiting does not. Two thirds at least must find them.
                self.assertGreaterEqual(3 * probe.sleeps.count(0), 2 * len(probe.sleeps),
                                        f"sleeps per tick: {probe.sleeps}")
            finally:
                rc = probe.close()
            self.assertEqual(rc, 0, "probe exit code")

    def test_polls_off_the_rhythm(self):
        with XSession("x11_input_off_tick", tray=False) as xs:
            xs.xdotool("mousemove", "--sync", 0, 0)
            probe = TickProbe(xs)
            try:
                probe.tick()
                self.assertFalse(probe.tick(), "still")

                with self.subTest("early poll"):
                    probe.tick()
                    xs.xdotool("mousemove", 300, 200)
                    start = time.monotonic()
                    self.assertTrue(probe.poll())
                    # The server holds the next tick's answers back for almost
                    # a second; the early poll must not wait behind them.
                    self.assertLess(time.monotonic() - start, 0.5, "early poll waited")
                    self.assertEqual([probe.tick(), probe.tick()], [False, False])
                    # The ticks keep the early poll's rhythm now: the questions
                    # of the old one are let go, the new ones answered in time.
                    self.assertEqual(probe.sleeps[-2:], [0, 0], "ticks on the new rhythm")

                for name, action in AFTER_THE_ANSWERS:
                    with self.subTest(f"{name} after the answers were made"):
                        probe.tick()
                        time.sleep(1.0)  # the answers are made 50 ms before the tick
                        xs.xdotool(*action)
                        self.assertEqual([probe.tick(), probe.tick()], [True, False])

                # A warp makes no raw motion: only answers made after it can
                # see it. The poll drops answers made too long before it,
                # whether the event loop ran meanwhile or not.
                with self.subTest("old answers, loop running"):
                    probe.tick()
                    time.sleep(1.5)
                    xs.xdotool("mousemove", 600, 300)
                    self.assertEqual([probe.tick(), probe.tick(), probe.tick()],
                                     [True, False, False])
                    self.assertEqual(probe.sleeps[-2:], [0, 0], "ticks after the pause")
                with self.subTest("old answers, loop held"):
                    probe.tick()
                    flag = os.path.join(xs.root, "go")
                    probe.send(f"hold {flag}\ntick")  # polls as soon as it is let go
                    time.sleep(1.5)
                    xs.xdotool("mousemove", 610, 300)
                    open(flag, "w").close()
                    self.assertEqual(probe.answer(), "held")
                    self.assertEqual([probe.tick_answer(), probe.tick(), probe.tick()],
                                     [True, False, False])
                    self.assertEqual(probe.sleeps[-2:], [0, 0], "ticks after the hold")
            finally:
                rc = probe.close()
            self.assertEqual(rc, 0, "probe exit code")

    def test_server_without_sync(self):
        with XSession("x11_input_no_sync", tray=False) as xs, \
                HidingProxy(xs.display, "SYNC") as display:
            env = dict(xs.env, DISPLAY=display)
            shown = subprocess.run(["xdpyinfo", "-queryExtensions"], env=env, text=True,
                                   capture_output=True, check=True).stdout
            self.assertIn("SYNC  (opcode: 0)", shown, "the proxy hides SYNC")
            xs.xdotool("mousemove", "--sync", 0, 0)
            probe = TickProbe(xs, env)
            try:
                self.assertFalse(probe.tick())
                run_cases(self, probe.tick, xs, [c for c in CASES if c[0] in NO_SYNC_CASES])
                self.assertFalse(probe.tick())
            finally:
                rc = probe.close()
            self.assertEqual(rc, 0, "probe exit code")


if __name__ == "__main__":
    unittest.main()
