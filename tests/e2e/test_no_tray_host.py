"""No tray host at all (an X desktop without a tray, as GNOME without its tray
extension): the main window comes up by itself, normal, within a few seconds;
"To tray" leaves it minimized with a task-bar entry instead of hiding it where
nobody could reach it. A tray started later gets the icon, the minimized window
goes into it, and from then on the program behaves as with a tray from the
start. A tray that goes away with the window in it gives the window back; one that
another tray takes over from does not.
"""
import time
import unittest

import desktops
from mainwindow import TITLE, ProgramSession
from session import HINTS_REPEATED, SEEN_WITHIN, TICK, TRAY_HOST_GRACE, XEMBED_CHECK, wait_past
from xsession import wait_until


class NoTrayHost(unittest.TestCase):
    def wm_state(self, xs, wid):
        out = xs.run(["xprop", "-id", str(wid), "WM_STATE"], check=False).stdout
        for state in ("Normal", "Iconic", "Withdrawn"):
            if f"window state: {state}" in out:
                return state
        return "Withdrawn"  # no WM_STATE: not managed

    def main_window(self, xs):
        """The main window's X window, shown or not."""
        for wid in xs.windows(name=TITLE, visible=False):
            if "_NET_WM_NAME" in xs.run(["xprop", "-id", str(wid), "_NET_WM_NAME"],
                                        check=False).stdout:
                return wid
        return None

    def test_window_stays_reachable_until_a_tray_comes(self):
        with ProgramSession("no-tray-host", tray=False) as xs:
            started = time.monotonic()
            xs.launch(xs.app_copy(settings="a=3600\nb=300\nc=0\n"), wait_docked=False)
            wid = xs.wait_for_window(TITLE, timeout=15)
            # Not before the grace time for a tray host (a coarse timer, which
            # may run out up to 5 % early).
            self.assertGreaterEqual(time.monotonic() - started, 0.95 * TRAY_HOST_GRACE,
                                    "after the grace time for a tray host")
            self.assertLess(time.monotonic() - started, TRAY_HOST_GRACE + 5, "within a few seconds")
            self.assertEqual(self.wm_state(xs, wid), "Normal")
            self.assertNotIn("_NET_WM_STATE_HIDDEN", xs.net_wm_state(wid))
            self.assertNotIn("_NET_WM_STATE_SKIP_TASKBAR", xs.net_wm_state(wid),
                             "a task-bar entry while there is no tray")
            xs.window_screenshot(wid, "main-without-tray.png")

            xs.menu("t")  # To tray
            wait_until(lambda: self.wm_state(xs, wid) == "Iconic", timeout=10,
                       what="the window minimized")
            minimized = time.monotonic()
            self.assertNotIn("_NET_WM_STATE_SKIP_TASKBAR", xs.net_wm_state(wid))
            # Past the hints the window sends again after a change, and a tick.
            wait_past(minimized, max(HINTS_REPEATED, TICK) + SEEN_WITHIN)
            self.assertEqual(self.wm_state(xs, wid), "Iconic", "minimized, not hidden")

            xs.start_tray()
            xs.icon = xs.wait_docked()
            # The minimized window goes into the tray now that there is one.
            wait_until(lambda: self.wm_state(xs, self.main_window(xs) or wid) == "Withdrawn",
                       timeout=10, what="the window gone to the tray")
            self.assertIsNone(xs.apps[0].poll())

            main = xs.show_main()
            wait_until(lambda: "_NET_WM_STATE_SKIP_TASKBAR" in xs.net_wm_state(main), timeout=10,
                       what="no task-bar entry with a tray")
            xs.menu("t")
            wait_until(lambda: not xs.main_visible(), timeout=10, what="the window to the tray")

    def test_a_tray_that_goes_away_gives_the_window_back(self):
        with ProgramSession("tray-host-gone") as xs:
            xs.launch(xs.app_copy(settings="a=3600\nb=300\nc=0\n"))
            self.assertFalse(xs.main_visible(), "in the tray")
            xs.stop_tray()
            wid = xs.wait_for_window(TITLE, timeout=15)
            self.assertEqual(self.wm_state(xs, wid), "Normal")
            self.assertNotIn("_NET_WM_STATE_SKIP_TASKBAR", xs.net_wm_state(wid))
            xs.start_tray()
            xs.icon = xs.wait_docked()  # the icon finds the new tray
            main = xs.show_main()
            wait_until(lambda: "_NET_WM_STATE_SKIP_TASKBAR" in xs.net_wm_state(main), timeout=10,
                       what="the task-bar entry gone with a tray")
            xs.menu("t")
            wait_until(lambda: not xs.main_visible(), timeout=10, what="the window to the tray")
            self.assertIsNone(xs.apps[0].poll())

    def test_a_tray_taken_over_by_another_keeps_the_window_in_it(self):
        with ProgramSession("tray-host-replaced") as xs:
            # Off the session bus: the panel below is also a StatusNotifier
            # host; here the icon stays an XEmbed one.
            started = time.monotonic()
            xs.start_app(xs.app_copy(settings="a=3600\nb=300\nc=0\n"),
                         extra_env={"DBUS_SESSION_BUS_ADDRESS": "disabled:"})
            xs.icon = xs.wait_docked()
            first = xs.tray_owner()
            # xfce4-panel takes the tray selection from the running trayer.
            xs._spawn("panel", desktops.tray_command(xs, "xfce4-panel"), log="xfce4-panel")
            wait_until(lambda: xs.tray_owner() not in (0, first), timeout=20,
                       what="the panel owning the tray")
            taken_over = time.monotonic()
            self.assertIsNone(xs.procs["tray"].poll(), "trayer still runs")
            xs.tray_host = "xfce4-panel"
            xs.icon = xs.wait_docked()
            xs.screenshot("docked-in-the-new-tray.png")
            # Past the grace time after the start, and past the time the
            # program takes to notice a tray going or coming.
            wait_past(started, TRAY_HOST_GRACE + SEEN_WITHIN)
            wait_past(taken_over, XEMBED_CHECK + SEEN_WITHIN)
            self.assertFalse(xs.main_visible(), "still in the tray")

            # trayer does not take the tray back: with the panel gone there is none.
            xs._kill("panel")
            wid = xs.wait_for_window(TITLE, timeout=15)
            self.assertEqual(xs.tray_owner(), 0)
            self.assertEqual(self.wm_state(xs, wid), "Normal")
            self.assertNotIn("_NET_WM_STATE_SKIP_TASKBAR", xs.net_wm_state(wid))
            self.assertIsNone(xs.apps[0].poll())


if __name__ == "__main__":
    unittest.main()
