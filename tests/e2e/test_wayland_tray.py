"""The tray on a Wayland desktop: a StatusNotifierItem shown by a real host,
waybar's tray in a headless sway session. The item registers with its title,
its icon by theme name and as pixels, and the countdown as its tooltip;
activating it shows the main window, and the secondary activation and the
context-menu request do too (both are a right click). A right click on the
icon shows the item's menu as waybar draws it; its first item opens the
main window. Without any tray host
the main window comes up by itself within a few seconds, and a host started
later gets the icon."""
import os
import subprocess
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
            # waybar shows the item's menu (read through libdbusmenu) on a
            # right click; its first item opens the main window.
            pointer = ws.pointer()
            icon = self.icon_box(ws)
            pointer.click(icon[0] + icon[2] // 2, icon[1] + icon[3] // 2, "right")
            words = wait_until(lambda: self.words(ws, "waybar-menu.png"), timeout=10,
                               what="the menu on the screen", step=0.5)
            for word in ("Open", "Settings", "Pause", "Warn", "Close"):
                self.assertIn(word, words)
            x, y, w, h = words["Open"]
            # Onto the item first, as a hand does: the menu marks it, then takes the click.
            pointer.move(x + w // 2, y + h // 2)
            time.sleep(0.5)
            pointer.click()
            ws.wait_for_window(TITLE, timeout=10)
            self.assertIsNone(ws.apps[0].poll())

    def icon_box(self, ws):
        """Where waybar draws the tray's one icon: what differs from the bar's
        background at the bar's right end."""
        pic = ws.grab()
        found = [(x, y) for y in range(30) for x in range(pic.width - 100, pic.width)
                 if pic.at(x, y) != "#303030"]
        self.assertTrue(found, "an icon in the bar")
        xs, ys = [p[0] for p in found], [p[1] for p in found]
        return min(xs), min(ys), max(xs) - min(xs) + 1, max(ys) - min(ys) + 1

    def words(self, ws, filename):
        """The words on the screen with their boxes (OCR; the bar has none), or
        {} while "Open" is not among them."""
        shot = ws.screenshot(filename)
        big = os.path.join(ws.root, "ocr.png")
        subprocess.run(["convert", shot, "-resize", "200%", "-colorspace", "Gray", big], check=True)
        out = subprocess.run(["tesseract", big, "-", "--psm", "11", "tsv"], capture_output=True,
                             text=True).stdout
        words = {}
        for line in out.splitlines()[1:]:
            cells = line.split("\t")
            if len(cells) == 12 and cells[11].strip():
                x, y, w, h = (int(v) // 2 for v in cells[6:10])
                words.setdefault(cells[11].strip(), (x, y, w, h))
        return words if "Open" in words else {}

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
