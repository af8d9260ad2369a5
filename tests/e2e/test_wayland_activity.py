"""Activity on a Wayland desktop: in a headless sway session with Xwayland the
program's windows are X windows, but the user types into a native Wayland
window (foot), which Xwayland never sees. The compositor's idle notifications
must count that typing: the idle label stays at " 0" and the break screen
comes after the work time; once the typing stops the idle count rises and a
natural break restarts the work countdown."""
import threading
import time
import unittest

import atspi
from session import TICK, holds_for
from waysession import SwaySession
from xsession import wait_until

TITLE = "RSI Tempolino"
WORK = 12  # seconds of work time
MINIMUM_BREAK = 5


class Typist:
    """Types into the focused window every so often while it runs."""

    def __init__(self, ws, every=0.3):
        self.ws = ws
        self.every = every
        self.stop_event = threading.Event()
        self.thread = threading.Thread(target=self._type, daemon=True)

    def _type(self):
        while not self.stop_event.wait(self.every):
            self.ws.run(["wtype", "w"], check=False)

    def __enter__(self):
        self.thread.start()
        return self

    def __exit__(self, *exc):
        self.stop_event.set()
        self.thread.join()
        return False


class WaylandActivityTest(unittest.TestCase):
    def test_typing_into_a_wayland_window_counts_and_stopping_gives_a_natural_break(self):
        with SwaySession("wayland-activity") as ws:
            ws.spawn("foot", ["foot", "-o", "workers=1", "cat"])
            wait_until(lambda: [v for v in ws.views() if v.get("app_id") == "foot"],
                       timeout=15, what="foot")
            exe = ws.app_copy(settings=f"a={WORK}\nb={MINIMUM_BREAK}\nc=0\n")
            started = time.monotonic()
            ws.start_app(exe)
            wait_until(lambda: "Idle time (sec):" in ws.labels(), timeout=15,
                       what="the program's labels")
            ws.start_app(exe)  # a second start shows the first one's window
            main = ws.wait_for_window(TITLE)
            self.assertEqual(main.get("shell"), "xwayland", "the windows go through Xwayland")
            ws.swaymsg('[app_id="foot"] focus')
            focused = [v for v in ws.views() if v.get("focused")]
            self.assertEqual([v.get("app_id") for v in focused], ["foot"])

            with Typist(ws):
                ws.next_tick()
                idle = []
                for _ in range(4):
                    ws.next_tick()
                    idle.append(ws.label("Idle time (sec):"))
                self.assertEqual(idle, [" 0"] * 4, "typing into foot keeps the idle count at 0")
                ws.wait_break_seen(timeout=WORK + 15)
                waited = time.monotonic() - started
            self.assertGreaterEqual(waited, WORK - 1, "the break comes after the work time")
            atspi.wait_window_ticked(ws, "Break!")
            ws.screenshot("break-screen.png")

            # No more typing: the break runs its course, then the idle count
            # rises until it reaches the minimum break and restarts the work
            # countdown, again on every idle tick.
            ws.wait_break_gone(timeout=MINIMUM_BREAK + 10)
            after_break = time.monotonic()
            ws.start_app(exe)
            ws.wait_for_window(TITLE)
            seen = set()

            def idle_reached(n):
                value = ws.label("Idle time (sec):")
                seen.add(value)
                return value.strip().isdigit() and int(value) >= n
            wait_until(lambda: idle_reached(3), timeout=10, what="the idle count to rise")
            wait_until(lambda: ws.label("Time till next break:") == f" {WORK}", timeout=10,
                       what="the natural break's restart of the work countdown")
            # Held there while the user stays away: no break screen past the work time.
            holds_for(lambda: not ws.break_seen(), after_break + WORK + 3 * TICK - time.monotonic(),
                      step=0.5, what="no break while the user is away")
            self.assertTrue(idle_reached(WORK), f"idle count still rising (seen {sorted(seen)})")
            self.assertIsNone(ws.apps[0].poll(), "the program still runs")


if __name__ == "__main__":
    unittest.main()
