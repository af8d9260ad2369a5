"""The activity detector on a real X server: input made with xdotool between
two polls is seen on the next poll, and a still cursor with nothing pressed
is not.

The probe answers each "poll" with 1 or 0. xdotool ends with a round trip to
the server before it exits, and the probe's poll starts with one too, so every
event xdotool caused is in the probe's queue when it polls: no waiting.
"""
import os
import select
import subprocess
import unittest

from xsession import TOOLS, XSession

PROBE = os.path.join(TOOLS, "input_probe")


class Probe:
    def __init__(self, xs):
        with open(os.path.join(xs.artifacts, "probe.log"), "w") as log:
            self.proc = subprocess.Popen([PROBE], env=xs.env, stdin=subprocess.PIPE,
                                         stdout=subprocess.PIPE, stderr=log, text=True)

    def poll(self):
        self.proc.stdin.write("poll\n")
        self.proc.stdin.flush()
        ready, _, _ = select.select([self.proc.stdout], [], [], 10)
        if not ready:
            raise AssertionError("probe gave no answer within 10 s")
        answer = self.proc.stdout.readline().strip()
        if answer not in ("0", "1"):
            raise AssertionError(f"probe answered {answer!r} (exit code {self.proc.poll()})")
        return answer == "1"

    def close(self):
        self.proc.stdin.close()
        try:
            return self.proc.wait(10)
        finally:
            self.proc.stdout.close()


# What is done between two polls, and what the polls after it read: the
# first of them sees the input, the last one (still, nothing pressed) not.
CASES = [
    ("move", [("mousemove", 300, 200)], [], [True, False]),
    ("horizontal move", [("mousemove_relative", "--", 7, 0)], [], [True, False]),
    ("vertical move", [("mousemove_relative", "--", 0, -7)], [], [True, False]),
    ("held key", [("keydown", "a")], [("keyup", "a")], [True, True, False]),
    ("held modifier", [("keydown", "Shift_L")], [("keyup", "Shift_L")], [True, True, False]),
    ("held mouse button", [("mousedown", 1)], [("mouseup", 1)], [True, True, False]),
    ("key tapped", [("key", "a")], [], [True, False]),
    ("key without a code of its own tapped", [("key", "XF86AudioMute")], [], [True, False]),
    ("left click without movement", [("click", 1)], [], [True, False]),
    ("right click without movement", [("click", 3)], [], [True, False]),
    # A press made while the cursor moved is covered by that poll's movement;
    # the following still poll does not see it again.
    ("key tapped while moving", [("key", "a"), ("mousemove_relative", 5, 5)], [], [True, False]),
    ("click while moving", [("click", 1), ("mousemove_relative", "--", -5, -5)], [],
     [True, False]),
]


def run_cases(test, poll, xs, cases):
    """Each case's input, then as many polls as it expects answers; its
    release actions come before the last poll."""
    for name, actions, release, expected in cases:
        with test.subTest(name):
            for action in actions:
                xs.xdotool(*action)
            seen = [poll()]
            while len(seen) < len(expected) - 1:
                seen.append(poll())
            for action in release:
                xs.xdotool(*action)
            seen.append(poll())
            test.assertEqual(seen, expected)


class X11Input(unittest.TestCase):
    def test_polls(self):
        with XSession("x11_input", tray=False) as xs:
            # The first poll compares with (0, 0): with the cursor there it reads still.
            xs.xdotool("mousemove", "--sync", 0, 0)
            probe = Probe(xs)
            try:
                self.assertFalse(probe.poll(), "first poll with the cursor at (0, 0)")
                self.assertFalse(probe.poll(), "still cursor, nothing pressed")

                run_cases(self, probe.poll, xs, CASES)

                self.assertEqual([probe.poll() for _ in range(3)], [False] * 3,
                                 "still cursor, nothing pressed")
            finally:
                rc = probe.close()
            self.assertEqual(rc, 0, "probe exit code")


if __name__ == "__main__":
    unittest.main()
