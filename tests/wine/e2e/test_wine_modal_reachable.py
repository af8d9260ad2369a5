"""The Windows program under Wine: a window shown modally is never lost. With
the About box behind another program's window, or the settings dialog
minimized, a click on the tray icon brings the dialog back to the front,
restored, as the foreground window."""
import subprocess
import unittest

from winesession import WineSession, wait_until

MAIN = "RSI Tempolino"
ABOUT = "About RSI Tempolino"
SETTINGS = "Settings"


class WineModalReachableTest(unittest.TestCase):
    def other_window_over(self, ws, xid):
        """Another program's window, focused, on top of the window xid."""
        x, y, w, h = ws.outer_geometry(xid)
        p = subprocess.Popen(["xlogo", "-geometry", f"{w + 40}x{h + 40}+{x - 20}+{y - 20}"],
                             env=ws.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        ws.apps.append(p)
        other = ws.wait_for_window("xlogo", timeout=15)
        ws.run(["wmctrl", "-i", "-a", str(other)])
        wait_until(lambda: ws.seen_on_top(other), timeout=5, what="the other window on top")
        wait_until(lambda: not ws.win32(ABOUT).fields["foreground"], timeout=5,
                   what="the About box no longer the foreground window")
        self.assertFalse(ws.seen_on_top(xid))
        return p

    def assert_in_front(self, ws, title, xid, x_active):
        """The dialog restored, the foreground window of Windows, seen on top
        where a person looks at it and, when x_active, the window manager's
        active window. Wine 8 does not hand a program's own foreground change
        of a managed window on to the window manager, so the X focus follows
        only where the window manager activates the window itself (as it does
        when a minimized window is mapped again)."""
        wait_until(lambda: (w := ws.win32(title)) and not w.fields["iconic"]
                   and w.fields["foreground"], timeout=10, step=0.3,
                   what=f"{title!r} restored as the foreground window")
        try:
            wait_until(lambda: ws.seen_on_top(xid), timeout=5, what=f"{title!r} on top")
            if x_active:
                wait_until(lambda: ws.active_window() == xid, timeout=5,
                           what=f"{title!r} active")
        except TimeoutError:
            ws.screenshot("not-in-front.png")
            raise

    def test_a_tray_click_brings_the_open_dialog_to_the_front(self):
        with WineSession("wine-modal-reachable") as ws:
            app = ws.launch()
            icon = ws.wait_docked()
            ws.click_icon(icon, 1)
            ws.wait_win32(MAIN)

            # The About box behind another program's window.
            ws.menu("a")
            ws.wait_win32(ABOUT)
            about_x = ws.wait_for_window(ABOUT)
            other = self.other_window_over(ws, about_x)
            ws.screenshot("about-behind-other.png")
            ws.click_icon(icon, 1)
            self.assert_in_front(ws, ABOUT, about_x, x_active=False)
            ws.screenshot("about-after-tray-click.png")
            other.terminate()
            about = ws.win32(ABOUT)
            ws.click_control(ws.control(about, text="Ok", cls="Button"))
            ws.wait_win32_gone(ABOUT)

            # The settings dialog minimized from its own minimize button.
            ws.menu("s")
            ws.wait_win32(SETTINGS)
            settings_x = ws.wait_for_window(SETTINGS)
            ws.xdotool("windowminimize", settings_x)
            wait_until(lambda: ws.win32(SETTINGS).fields["iconic"], timeout=10, step=0.3,
                       what="the settings dialog minimized")
            ws.click_icon(icon, 1)
            self.assert_in_front(ws, SETTINGS, settings_x, x_active=True)
            ws.screenshot("settings-after-tray-click.png")
            # The dialog still works: its Ok closes it and the main window is
            # enabled again.
            settings = ws.win32(SETTINGS)
            ws.click_control(ws.control(settings, text="Ok", cls="Button"))
            ws.wait_win32_gone(SETTINGS)
            wait_until(lambda: ws.win32(MAIN).fields["enabled"], timeout=10, step=0.3,
                       what="the main window enabled again")
            self.assertIsNone(app.poll())


if __name__ == "__main__":
    unittest.main()
