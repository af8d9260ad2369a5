"""Pausing the reminders from the main window's menu: no break screen while
paused, the tray tooltip and the labels say so, the pause outlives a restart,
and after "Resume reminders" the break comes after the full work time."""
import re
import signal
import time
import unittest

from mainwindow import TITLE, ProgramSession
from session import TICK, holds_for
from xsession import wait_until

BREAK = "Break!"
WORK = 12  # the work time of the first test, in seconds


def open_pause_lengths(xs):
    """Opens the menu, then its "Pause reminders" submenu."""
    xs.open_menu()
    xs.xdotool("key", "p")
    wait_until(lambda: xs.menu_shows("Until I resume"), timeout=10, step=0.2,
               what="the pause lengths")


def tooltip_text(xs, name):
    """Hovers over the tray icon and reads the tooltip off a screenshot."""
    x, y, w, h = xs.geometry(xs.icon)
    tip = None
    for attempt in range(3):
        xs.xdotool("mousemove", 200, 200)  # away first, so that the tooltip hides
        wait_until(lambda: not xs.tooltip_window(xs.icon), timeout=5, what="no tooltip")
        xs.xdotool("mousemove", x + w // 2 - 2, y + h // 2)
        xs.xdotool("mousemove", x + w // 2, y + h // 2)
        try:
            tip = wait_until(lambda: xs.tooltip_window(xs.icon), timeout=5, what="the tooltip")
            break
        except TimeoutError:
            if attempt == 2:
                raise
    # Read once it is drawn.
    return wait_until(lambda: xs.read_text(tip, name, frameless=True), timeout=5, step=0.2,
                      what="the tooltip's text")


class PauseTest(unittest.TestCase):
    def tooltip(self, xs, name):
        return tooltip_text(xs, name)

    def test_pause_until_resumed_then_the_break_after_the_work_time(self):
        with ProgramSession("features-pause") as xs:
            # Work time 12 s, minimum break 5 s, no microbreaks.
            exe = xs.app_copy(settings=f"a={WORK}\nb=5\nc=0\n")
            xs.launch(exe)
            xs.show_main()
            open_pause_lengths(xs)
            xs.screenshot("pause-menu.png")
            xs.xdotool("key", "u")
            paused_at = time.monotonic()
            wait_until(lambda: '"PauseUntil"="-1"' in xs.stored(), timeout=10,
                       what="the pause in the store")

            # Well past the work time, working all along: no break screen.
            with xs.mouse_kept_moving():
                holds_for(lambda: not xs.windows(name=BREAK), paused_at + WORK + 4 * TICK - time.monotonic(),
                          step=0.5, what="no break screen while paused")
            self.assertEqual(xs.label("Time till next break:"), "Paused")
            self.assertEqual(xs.label("Microbreak in:"), "Paused")
            wid = xs.wait_for_window(TITLE)
            xs.window_screenshot(wid, "main-window-paused.png")
            self.assertEqual(self.tooltip(xs, "tooltip-paused.png"), "Paused")

            # A restart keeps the pause.
            xs.open_menu()
            # "Resume reminders" in place of the pause lengths.
            self.assertTrue(xs.menu_shows("Resume reminders"))
            self.assertFalse(xs.menu_shows("Pause reminders"))
            xs.screenshot("menu-while-paused.png")
            xs.xdotool("key", "Escape")
            xs.app.send_signal(signal.SIGTERM)
            xs.app.wait(10)
            xs.launch(exe)
            # The first tick sets the tooltip.
            wait_until(lambda: self.tooltip(xs, "tooltip-paused-restarted.png") == "Paused",
                       timeout=20, step=0.5, what="the tooltip to say Paused after the restart")

            xs.show_main()
            xs.menu("r")
            resumed_at = time.monotonic()
            wait_until(lambda: "PauseUntil" not in xs.stored(), timeout=10,
                       what="the pause gone from the store")
            screen = xs.work_until(lambda: xs.windows(name=BREAK), timeout=25,
                                   what="the break screen after resuming")
            self.assertGreaterEqual(time.monotonic() - resumed_at, WORK - 1)
            self.assertTrue(screen)
            self.assertIsNone(xs.app.poll())

    def test_timed_pause_shows_its_end_in_the_tooltip(self):
        with ProgramSession("features-pause-timed") as xs:
            xs.launch()
            xs.show_main()
            open_pause_lengths(xs)
            before = time.time()
            xs.xdotool("key", "3")
            wait_until(lambda: "PauseUntil" in xs.stored(), timeout=10, what="the stored end")
            after = time.time()
            end = int(re.search(r'"PauseUntil"="(\d+)"', xs.stored()).group(1))
            # Half an hour from the moment the program took the choice, in
            # whole seconds (a second either way for the rounding).
            self.assertGreaterEqual(end, int(before) + 1800 - 1)
            self.assertLessEqual(end, int(after) + 1800 + 1)
            xs.menu("t")
            text = self.tooltip(xs, "tooltip-paused-until.png")
            # An end after midnight carries its date (ISO in the C locale).
            shown_on = time.localtime().tm_yday
            expected = {time.strftime("Paused until %H:%M" if time.localtime(end + d).tm_yday == shown_on
                                      else "Paused until %Y-%m-%d %H:%M", time.localtime(end + d))
                        for d in (-1, 0)}
            self.assertIn(text, expected)

    def test_a_pause_ending_on_another_day_shows_its_date(self):
        # Kept in the store from an earlier run: three days from now. The
        # session's C locale has no date format of its own: ISO dates.
        end = int(time.time()) + 3 * 24 * 3600
        with ProgramSession("features-pause-days") as xs:
            xs.write_store("REGEDIT4\n\n[HKEY_CURRENT_USER\\SOFTWARE\\VORN\\Oskavelder]\n"
                           f'"PauseUntil"="{end}"\n')
            xs.launch()
            text = self.tooltip(xs, "tooltip-paused-days.png")
            self.assertEqual(text, time.strftime("Paused until %Y-%m-%d %H:%M", time.localtime(end)))


if __name__ == "__main__":
    unittest.main()
