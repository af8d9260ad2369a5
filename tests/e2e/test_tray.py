"""The tray icon control in a real desktop session: the icon docks into an
XEmbed tray host (trayer), shows its tooltip on hover, turns a left and a right
click into one MouseClick each, and finds its way into a tray host that starts
late or restarts. Driven through tests/tools/tray_demo, which prints its
MouseClick events."""
import os
import time
import unittest

import xsession
from session import HANDLED_WITHIN, TRAY_BUSY, wait_past
from xsession import CLICK_REPEAT_DELAY, XSession, wait_until

DEMO = os.path.join(xsession.TOOLS, "tray_demo")


class TraySession(XSession):
    def start_demo(self):
        self.demo = self.start_app(exe=DEMO)
        self.demo_log = os.path.join(self.artifacts, f"app{len(self.apps) - 1}.log")
        wait_until(lambda: "shown" in self.demo_lines(), timeout=15, what="the icon handed to the tray")
        return self.demo

    def demo_lines(self):
        with open(self.demo_log) as f:
            return f.read().splitlines()

    def clicks(self):
        return [line.split()[1] for line in self.demo_lines() if line.startswith("MouseClick ")]

    def docked_icon(self, cls="tray_demo"):
        return super().docked_icon(cls)

    def wait_docked(self, cls="tray_demo", timeout=15):
        return super().wait_docked(cls, timeout)

    def tooltip_window(self, icon, cls="tray_demo"):
        return super().tooltip_window(icon, cls)

    def expect_clicks(self, expected):
        """Waits for the MouseClick lines, then makes sure no more follow: a
        further press of the same click (a double click's second) would be
        reported by the time it came, the control's busy time and its handling."""
        wait_until(lambda: len(self.clicks()) >= len(expected), timeout=10, what=f"clicks {expected}")
        wait_past(time.monotonic(), CLICK_REPEAT_DELAY + TRAY_BUSY + HANDLED_WITHIN)
        return self.clicks()


class TrayIconTest(unittest.TestCase):
    def test_docks_shows_tooltip_and_reports_each_click_once(self):
        with TraySession("tray-docks") as xs:
            xs.start_demo()
            icon = xs.wait_docked()

            x, y, w, h = xs.geometry(icon)
            xs.xdotool("mousemove", x + w // 2, y + h // 2)
            tip = wait_until(lambda: xs.tooltip_window(icon), timeout=10, what="the tooltip")
            shot = xs.screenshot("tooltip.png")
            tx, ty, tw, th = xs.geometry(tip)
            # The tooltip sits next to the icon.
            self.assertLess(abs((tx + tw // 2) - (x + w // 2)), 200)
            self.assertLess(abs(ty - y), 80)
            xs.run(["convert", shot, "-crop", "320x110+704+658", "+repage",
                    os.path.join(xs.artifacts, "tooltip-crop.png")])

            xs.click_icon(icon, 1)
            self.assertEqual(xs.expect_clicks(["1"]), ["1"])
            xs.click_icon(icon, 3)
            self.assertEqual(xs.expect_clicks(["1", "2"]), ["1", "2"])
            # The middle button gives none; a double click counts its first press only.
            xs.click_icon(icon, 2)
            xs.click_icon(icon, 1, repeat=2)
            self.assertEqual(xs.expect_clicks(["1", "2", "1"]), ["1", "2", "1"])
            self.assertIsNone(xs.demo.poll())

    def test_icon_appears_when_the_tray_host_starts_later(self):
        with TraySession("tray-late", tray_first=False) as xs:
            xs.start_demo()
            self.assertEqual(xs.tray_owner(), 0)
            self.assertEqual(xs.windows(cls="tray_demo"), [], "no icon window without a tray")
            xs.start_tray()
            icon = xs.wait_docked()
            xs.screenshot("docked-late.png")
            xs.click_icon(icon, 1)
            self.assertEqual(xs.expect_clicks(["1"]), ["1"])

    def test_icon_is_back_after_the_tray_host_restarts(self):
        with TraySession("tray-restart") as xs:
            xs.start_demo()
            first = xs.wait_docked()
            for stop in (xs.stop_tray, xs.kill_tray_hard):
                stop()
                wait_until(lambda: xs.docked_icon() is None, timeout=10, what="the tray to go")
                self.assertIsNone(xs.demo.poll(), "the program outlives its tray host")
                xs.start_tray()
                icon = xs.wait_docked()
            self.assertNotEqual(icon, first)
            xs.screenshot("docked-again.png")
            xs.click_icon(icon, 3)
            self.assertEqual(xs.expect_clicks(["2"]), ["2"])


if __name__ == "__main__":
    unittest.main()
