"""The main window's menu on sway through Xwayland opens at its "Menu"
button: sway places the program's X windows itself and takes no move of a
shown one, so the program learns where its window is rather than holding a
place sway never gives it. The menu is opened four times with a mouse of the
test's own (sway's virtual pointer), each opening looked at in the X
server's window list and in a screenshot."""
import time
import unittest

from waysession import SwaySession
from xsession import wait_until

TITLE = "RSI Tempolino"


def popups(ws, main_id):
    """The program's shown X windows other than the main window: (x, y, w, h)."""
    found = ws.run(["xdotool", "search", "--onlyvisible", "--class", "rsitempolino"],
                   check=False).stdout.split()
    out = []
    for wid in found:
        if int(wid) == main_id:
            continue
        shell = ws.run(["xdotool", "getwindowgeometry", "--shell", wid], check=False).stdout
        g = dict(line.split("=", 1) for line in shell.split() if "=" in line)
        if "X" in g:
            out.append((int(g["X"]), int(g["Y"]), int(g["WIDTH"]), int(g["HEIGHT"])))
    return out


class WaylandMenu(unittest.TestCase):
    def test_menu_opens_at_its_button(self):
        with SwaySession("wayland-menu") as ws:
            mouse = ws.pointer()
            exe = ws.app_copy(settings="a=600\nb=20\nc=0\n")
            ws.start_app(exe)
            wait_until(lambda: "Idle time (sec):" in ws.labels(), timeout=15,
                       what="the program's labels")
            ws.start_app(exe)  # a second start shows the first one's window
            main = ws.wait_for_window(TITLE)
            time.sleep(1.5)  # past the program's own checks of its new window's place
            main = ws.wait_for_window(TITLE)
            r = main["rect"]
            button = (r["x"] + 15, r["y"] + 9)  # the menu bar's "Menu", its first item
            for opening in range(4):
                mouse.click(*button)
                menu = wait_until(lambda: popups(ws, main["window"]), timeout=5,
                                  what="the menu")[0]
                ws.screenshot(f"menu-{opening}.png")
                x, y, w, h = menu
                self.assertLessEqual(abs(x - r["x"]), 12, f"opening {opening}: {menu}, window {r}")
                self.assertTrue(r["y"] + 10 <= y <= r["y"] + 40,
                                f"opening {opening}: menu at {menu}, window {r}")
                mouse.click(*button)  # closes it
                wait_until(lambda: not popups(ws, main["window"]), timeout=5,
                           what="the menu to close")
            self.assertIsNone(ws.apps[0].poll(), "the program still runs")


if __name__ == "__main__":
    unittest.main()
