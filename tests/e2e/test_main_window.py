"""The main window as a person uses it: the tray icon shows it, minimizing and
closing send it back to the tray, Close asks first, a second start adds no
second icon, and the labels count as the user works or rests."""
import os
import signal
import time
import unittest

from mainwindow import TITLE, ProgramSession
from session import APP_CLASS, SEEN_WITHIN, TRAY_HOST_GRACE, wait_past
from xsession import wait_until


class MainWindowTest(unittest.TestCase):
    def test_start_shows_only_the_tray_icon_with_its_countdown(self):
        with ProgramSession("main-start") as xs:
            started = time.monotonic()
            xs.launch()
            # Past the time after which a program without a tray host shows its window.
            wait_past(started, TRAY_HOST_GRACE + SEEN_WITHIN)
            self.assertFalse(xs.main_visible(), "the main window hides at start")
            x, y, w, h = xs.geometry(xs.icon)
            xs.xdotool("mousemove", x + w // 2, y + h // 2)
            tip = wait_until(lambda: xs.tooltip_window(xs.icon), timeout=10, what="the tooltip")
            xs.screenshot("tooltip.png")
            text = xs.read_text(tip, "tooltip-window.png")
            read = time.monotonic() - started
            # The work countdown from 3600, one tick a second since the start.
            self.assertRegex(text, r"^Break in: (00:59:\d\d|01:00:00)$")
            h, m, sec = (int(v) for v in text.split(" ")[-1].split(":"))
            self.assertGreaterEqual(3600 * h + 60 * m + sec, 3600 - int(read) - 1,
                                    f"{text} {read:.1f} s after the start")
            self.assertFalse(os.path.exists(xs.store_file()), "nothing stored before Ok")

    def test_tray_clicks_show_the_window_and_every_way_back_hides_it(self):
        with ProgramSession("main-show-hide") as xs:
            xs.launch()
            hides = {
                "minimize": lambda wid: xs.xdotool("windowminimize", wid),
                "close button": lambda wid: (xs.xdotool("windowactivate", "--sync", wid),
                                             xs.xdotool("key", "alt+F4")),
                "To tray": lambda wid: xs.menu("t"),
            }
            for button, (how, hide) in zip((1, 3, 1), hides.items()):
                wid = xs.show_main(button)
                xs.wait_outer_corner(wid, (130, 121))
                self.assertEqual(xs.geometry(wid)[2], 334)
                self.assertIn("_NET_WM_STATE_ABOVE", xs.net_wm_state(wid))
                wait_until(lambda: "_NET_WM_STATE_SKIP_TASKBAR" in xs.net_wm_state(wid),
                           timeout=3, what="no task-bar entry")
                self.assertEqual(xs.stacking()[-1], wid, "on top of the stack")
                # The class names the desktop entry (the instance is the executable's name).
                self.assertIn(f'WM_CLASS(STRING) = "rsitempolino", "{APP_CLASS}"',
                              xs.run(["xprop", "-id", str(wid), "WM_CLASS"]).stdout)
                if button == 1 and how == "minimize":
                    xs.next_tick()  # the labels show their countdowns
                    xs.screenshot("main-window-screen.png")
                    xs.window_screenshot(wid, "main-window.png")
                hide(wid)
                wait_until(lambda: not xs.main_visible(), timeout=5, what=f"{how} to hide it")
                self.assertIsNone(xs.app.poll(), f"the program goes on after {how}")
                self.assertTrue(xs.docked_icon(), "the icon stays")

    def test_close_asks_and_ends_only_on_yes(self):
        with ProgramSession("main-close") as xs:
            xs.launch()
            xs.show_main()
            xs.menu("c")
            box = xs.wait_for_window("Please confirm")
            xs.screenshot("close-confirm.png")
            xs.xdotool("windowactivate", "--sync", box, check=False)
            xs.xdotool("key", "alt+n")
            xs.wait_window_gone("Please confirm")
            xs.next_tick()  # the program goes on
            self.assertIsNone(xs.app.poll())
            self.assertTrue(xs.main_visible())
            self.assertTrue(xs.docked_icon())

            xs.menu("c")
            box = xs.wait_for_window("Please confirm")
            xs.xdotool("windowactivate", "--sync", box, check=False)
            xs.xdotool("key", "alt+y")
            self.assertEqual(xs.app.wait(10), 0)
            self.assertIsNone(xs.docked_icon(), "the icon is gone")

    def test_end_of_session_removes_the_icon_and_ends(self):
        with ProgramSession("main-sigterm") as xs:
            xs.launch()
            xs.app.send_signal(signal.SIGTERM)
            self.assertEqual(xs.app.wait(10), 0)
            wait_until(lambda: xs.docked_icon() is None, timeout=5, what="the icon to go")

    def test_second_start_leaves_one_program_and_one_icon(self):
        with ProgramSession("main-second") as xs:
            xs.launch()
            second = xs.start_app()
            self.assertEqual(second.wait(10), 0)
            xs.wait_for_window(TITLE)  # the first one shows its window instead
            # The second has ended, and the first has answered its request.
            self.assertEqual(len(xs.docked_icons()), 1, "one icon in the tray")
            self.assertIsNone(xs.app.poll())

    def test_labels_follow_work_and_rest(self):
        with ProgramSession("main-labels") as xs:
            xs.launch()
            xs.show_main()
            self.assertEqual(xs.label("Breaktime setting:"), "00:05:00 uur")
            countdowns = []
            with xs.mouse_kept_moving():  # a person at work, between every two ticks
                for _ in range(4):
                    countdowns.append(xs.next_tick())
                    self.assertEqual(xs.label("Idle time (sec):"), " 0")
            for text in countdowns:
                self.assertRegex(text, r"^00:59:\d\d$")
            self.assertLess(countdowns[-1], countdowns[0], "the work countdown runs down")
            xs.screenshot("labels.png")
            # Hands off: the idle count rises second by second.
            wait_until(lambda: int(xs.label("Idle time (sec):")) >= 3, timeout=10,
                       what="the idle count to reach 3")


if __name__ == "__main__":
    unittest.main()
