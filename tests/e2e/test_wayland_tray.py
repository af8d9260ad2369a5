"""The tray on a Wayland desktop: a StatusNotifierItem shown by a real host,
waybar's tray in a headless sway session. The item registers with its title,
its icon by theme name and as pixels, and the countdown as its tooltip;
activating it shows the main window, and the secondary activation and the
context-menu request do too (both are a right click). Without any tray host
the main window comes up by itself within a few seconds, and a host started
later gets the icon."""
import time
import unittest

import sni
from waysession import SwaySession
from xsession import wait_until

TITLE = "RSI Tempolino"


def our_item(ws):
    listed = [i for i in sni.items(ws)["items"] if i.get("Title") == TITLE]
    return listed[0] if listed else None


class WaylandTray(unittest.TestCase):
    def test_item_in_waybar_and_its_clicks(self):
        with SwaySession("wayland-tray") as ws:
            ws.start_waybar()
            wait_until(lambda: sni.items(ws)["host"], timeout=20, what="waybar's tray host")
            ws.start_app(ws.app_copy(settings="a=3600\nb=300\nc=0\n"))
            item = wait_until(lambda: our_item(ws), timeout=15, what="the item registered")
            self.assertEqual(item["IconName"], "rsitempolino")
            self.assertEqual(item["Id"], "rsitempolino")
            self.assertEqual(item["Status"], "Active")
            self.assertFalse(item["ItemIsMenu"])
            self.assertEqual(item["Menu"], "/MenuBar")
            self.assertIn([32, 32, 32 * 32 * 4], item["IconPixmap"])
            # The tooltip is the countdown, and follows it.
            tip = wait_until(lambda: our_item(ws)["ToolTip"]["title"].startswith("Break in: 00:59")
                             and our_item(ws)["ToolTip"]["title"], timeout=10, what="the tooltip")
            wait_until(lambda: our_item(ws)["ToolTip"]["title"] != tip, timeout=5,
                       what="the tooltip to follow the countdown")
            self.assertRegex(our_item(ws)["ToolTip"]["title"], r"^Break in: 00:5\d:\d\d$")
            time.sleep(0.5)
            ws.screenshot("waybar-tray.png")
            self.assertFalse(ws.windows(TITLE), "hidden in the tray at start")

            for method in ("Activate", "ContextMenu", "SecondaryActivate"):
                with self.subTest(method):
                    sni.call(ws, item, method)
                    main = ws.wait_for_window(TITLE, timeout=10)
                    self.assertEqual(main["shell"], "xwayland")
                    # Back to the tray through its close button (it only hides).
                    ws.swaymsg(f'[con_id={main["id"]}] kill')
                    ws.wait_window_gone(TITLE, timeout=10)
            self.assertIsNone(ws.apps[0].poll())

    def test_no_host_shows_the_window_and_a_late_host_gets_the_icon(self):
        with SwaySession("wayland-no-tray") as ws:
            started = time.monotonic()
            ws.start_app(ws.app_copy(settings="a=3600\nb=300\nc=0\n"))
            ws.wait_for_window(TITLE, timeout=15)
            self.assertLess(time.monotonic() - started, 10, "within a few seconds")
            ws.screenshot("no-tray-main.png")

            ws.start_waybar()
            item = wait_until(lambda: our_item(ws), timeout=20, what="the item in the late host")
            self.assertEqual(item["IconName"], "rsitempolino")
            # Still shown; sent away now, it goes to the tray, and comes back from there.
            main = ws.wait_for_window(TITLE)
            ws.swaymsg(f'[con_id={main["id"]}] kill')
            ws.wait_window_gone(TITLE, timeout=10)
            sni.call(ws, item, "Activate")
            ws.wait_for_window(TITLE)


if __name__ == "__main__":
    unittest.main()
