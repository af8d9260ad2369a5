"""A window shown modally never gets lost, under openbox: the About box, the
break screen and the microbreak window come straight back when the window
manager minimizes them; the settings dialog may be minimized (it has the
button) and a tray click brings it back to the front, as it does for a dialog
hidden behind another program's window."""
import subprocess
import time
import unittest

from mainwindow import ProgramSession
from session import RESTACKED_WITHIN, wait_past
from xsession import wait_until

ABOUT = "About RSI Tempolino"
SETTINGS = "Settings"


class ModalReachable(unittest.TestCase):
    def assert_back_in_front(self, xs, wid, what):
        wait_until(lambda: xs.seen_on_top(wid), timeout=5, what=f"the {what} back in front")
        wait_until(lambda: xs.active_window() == wid, timeout=5,
                   what=f"the {what} active again")

    def other_window_over(self, xs, wid):
        """Another program's window, focused, on top of wid."""
        x, y, w, h = xs.outer_geometry(wid)
        p = subprocess.Popen(["xlogo", "-geometry", f"{w + 40}x{h + 40}+{x - 20}+{y - 20}"],
                             env=xs.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        xs.apps.append(p)
        other = xs.wait_for_window("xlogo", timeout=15)
        xs.run(["wmctrl", "-i", "-a", str(other)])
        wait_until(lambda: xs.seen_on_top(other), timeout=5, what="the other window on top")
        self.assertFalse(xs.seen_on_top(wid))
        return p

    def test_dialogs_stay_reachable(self):
        with ProgramSession("modal-dialogs") as xs:
            xs.launch()
            xs.show_main()

            # The About box has no minimize button: minimized anyway, it comes back.
            xs.menu("a")
            about = xs.wait_for_window(ABOUT)
            xs.xdotool("windowminimize", about)
            self.assert_back_in_front(xs, about, "About box")
            # Behind another program's window, a tray click brings it to the front.
            other = self.other_window_over(xs, about)
            xs.click_icon(xs.icon, 1)
            self.assert_back_in_front(xs, about, "About box")
            xs.screenshot("about-after-tray-click.png")
            other.terminate()
            xs.run(["wmctrl", "-i", "-c", str(about)])  # its close button
            xs.wait_window_gone(ABOUT)

            # The settings dialog keeps its minimize button; a tray click restores it.
            xs.menu("s")
            settings = xs.wait_for_window(SETTINGS)
            xs.xdotool("windowminimize", settings)
            wait_until(lambda: not xs.viewable(settings), timeout=5, what="the dialog minimized")
            xs.click_icon(xs.icon, 1)
            self.assert_back_in_front(xs, settings, "settings dialog")
            xs.screenshot("settings-after-tray-click.png")
            xs.run(["wmctrl", "-i", "-c", str(settings)])
            xs.wait_window_gone(SETTINGS)
            self.assertIsNone(xs.app.poll())

    def test_break_windows_come_back_when_minimized(self):
        with ProgramSession("modal-breaks") as xs:
            # A microbreak after 5 seconds of work, the break after 8.
            xs.launch(xs.app_copy(settings="a=8\nb=5\nc=5\n"))
            micro = xs.work_until(lambda: xs.windows(name="Microbreak...."), timeout=20,
                                  what="the microbreak window")[0]
            xs.xdotool("windowminimize", micro)
            wait_past(time.monotonic(), RESTACKED_WITHIN)  # the window manager's turn
            wait_until(lambda: xs.viewable(micro), timeout=5, what="the microbreak window back")
            screen = xs.work_until(lambda: xs.windows(name="Break!"), timeout=40,
                                   what="the break screen")[0]
            xs.xdotool("windowminimize", screen)
            wait_past(time.monotonic(), RESTACKED_WITHIN)
            self.assert_back_in_front(xs, screen, "break screen")
            xs.wait_window_gone("Break!", timeout=15)
            self.assertIsNone(xs.app.poll())


if __name__ == "__main__":
    unittest.main()
