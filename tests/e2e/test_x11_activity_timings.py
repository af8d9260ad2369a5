"""The running program on X11 counts every kind of activity as a person makes
it between two ticks (a relative move, a warp, a tap, a click, a held key or
button), and once the hands are off the idle count rises by one on every tick
until the minimum break restarts the work countdown on exactly that tick.

The input check's answers are made shortly before each tick; what happens
after them is seen on that tick or the next (test_x11_input_tick.py), so the
idle count must neither miss an action nor skip or repeat a second."""
import unittest

from mainwindow import ProgramSession
from xsession import wait_until

WORK = 120  # no break screen within the test
MINIMUM_BREAK = 5
IDLE = "Idle time (sec):"
COUNTDOWN = "Time till next break:"

# (name, actions before the tick, ticks to hold, actions after those ticks)
KINDS = [
    ("relative move", [("mousemove_relative", "--", 3, 0)], 1, []),
    ("warp", [("mousemove", 40, 420)], 1, []),
    ("key tapped", [("key", "Shift_L")], 1, []),
    ("left click", [("click", 1)], 1, []),
    ("held key", [("keydown", "Shift_L")], 3, [("keyup", "Shift_L")]),
    ("held button", [("mousedown", 1)], 3, [("mouseup", 1)]),
]


class ActivityTimingsTest(unittest.TestCase):
    def idle_tick(self, xs, timeout=5):
        """Waits until the idle label changes; returns it with the countdown."""
        before = xs.label(IDLE)
        now = wait_until(lambda: (lambda v: v if v != before else None)(xs.label(IDLE)),
                         timeout=timeout, step=0.05, what="the idle count to change")
        return now, xs.label(COUNTDOWN)

    def test_each_kind_of_activity_and_the_natural_break(self):
        with ProgramSession("x11-activity-timings") as xs:
            xs.launch(xs.app_copy(settings=f"a={WORK}\nb={MINIMUM_BREAK}\nc=0\n"))
            xs.show_main()
            # Clicks and presses land on the empty desktop, beside the window.
            xs.xdotool("mousemove", "--sync", 30, 400)
            for name, actions, ticks, release in KINDS:
                with self.subTest(name):
                    # Hands off until the idle count shows it: an action seen
                    # brings it back to 0.
                    wait_until(lambda: xs.label(IDLE).strip().isdigit()
                               and int(xs.label(IDLE)) >= 2, timeout=10,
                               what="the idle count to reach 2")
                    for action in actions:
                        xs.xdotool(*action)
                    seen = []
                    for _ in range(ticks):
                        xs.next_tick()
                        seen.append(xs.label(IDLE))
                    for action in release:
                        xs.xdotool(*action)
                    self.assertEqual(seen, [" 0"] * ticks, f"idle count after the {name}")
            xs.screenshot("activity-seen.png")

            # The last action above came before its tick: from the next tick
            # on nothing happens, and each tick adds one idle second.
            wait_until(lambda: xs.label(IDLE) == " 1", timeout=5, what="the first idle tick")
            ticks = [(" 1", xs.label(COUNTDOWN))]
            while len(ticks) < MINIMUM_BREAK + 2:
                ticks.append(self.idle_tick(xs))
            idle = [i for i, _ in ticks]
            self.assertEqual(idle, [f" {n}" for n in range(1, MINIMUM_BREAK + 3)],
                             "one idle second per tick")
            # The tick whose idle count reaches the minimum break restarts the
            # work countdown, and every idle tick after it holds it there.
            restarted = [c == f" {WORK}" for _, c in ticks]
            self.assertEqual(restarted, [False] * (MINIMUM_BREAK - 1) + [True] * 3,
                             f"countdown per idle tick: {ticks}")
            self.assertIsNone(xs.app.poll(), "the program still runs")


if __name__ == "__main__":
    unittest.main()
