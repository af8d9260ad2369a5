"""The program under a real GNOME Shell 43 on Wayland with the AppIndicator
extension, as Ubuntu and Debian ship them. The shell's watcher lists the tray
item and its icon is in the top bar; the program stays hidden in it. A left
click on the icon shows the main window, tied by its app id to the desktop
entry; a right click shows the item's menu, the main window's menu after an
item that opens the window. The warning before the break reaches the shell's
notification service and is answered with an id. Through the menu's
interface, as a host uses it: "30 minutes" pauses (the menu then offers
"Resume reminders"), "To tray" hides the window, "Close" asks its question.
A host that refuses the item, or lists nothing, leaves no program unseen:
the main window comes by itself within a few seconds; one that drops the
item gets it again, and the window comes only if the item is not listed
again within a few seconds. With the shell's Xwayland the windows are X11
windows, tied to the entry by their class."""
import os
import re
import subprocess
import time
import unittest

import sni
from gnomeshell import APP_ID, APPINDICATOR, GNOME_SHELL, GnomeShellSession
from session import end_group
from test_wayland_idle_protocols import Lines
from xsession import wait_until

TITLE = "RSI Tempolino"
SCREEN = (1280, 800)
WARNING = "Break in 30 seconds"
STORE = """REGEDIT4

[HKEY_CURRENT_USER\\SOFTWARE\\VORN\\Oskavelder]
"WarnBeforeBreak"="-1"
"""
MENU = ["_Open RSI Tempolino", "", "_Settings", "_About", "", "_Pause reminders",
        "_Warn 30 seconds before a break", "_Don't interrupt full-screen programs", "",
        "Take a _break now", "Break _options", "", "Stat_istics",
        "_Keep a record of activity and breaks", "", "_To tray", "_Close"]

# A watcher with a host, scripted by its mode: "refuse" answers every
# registration with an error; "list-nothing" accepts and never lists the
# item; "drop-once" lists it, drops it a second later and lists it again when
# it registers again; "drop-for-good" drops it and refuses it from then on.
_WATCHER = r'''
import sys
import dbus, dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib
NAME = "org.kde.StatusNotifierWatcher"
mode = sys.argv[1]
class Watcher(dbus.service.Object):
    items = []
    registrations = 0
    @dbus.service.method(NAME, in_signature="s")
    def RegisterStatusNotifierItem(self, service):
        self.registrations += 1
        print("register " + service, flush=True)
        again = self.registrations > 1
        if mode == "refuse" or (mode == "drop-for-good" and again):
            raise dbus.DBusException("not shown here", name="org.freedesktop.DBus.Error.Failed")
        if mode == "list-nothing":
            return
        self.items = [service]
        self.StatusNotifierItemRegistered(service)
        if not again:
            GLib.timeout_add(1000, self.drop, service)
    def drop(self, service):
        self.items = []
        self.StatusNotifierItemUnregistered(service)
        print("dropped", flush=True)
        return False
    @dbus.service.signal(NAME, signature="s")
    def StatusNotifierItemRegistered(self, service):
        pass
    @dbus.service.signal(NAME, signature="s")
    def StatusNotifierItemUnregistered(self, service):
        pass
    @dbus.service.method(NAME, in_signature="s")
    def RegisterStatusNotifierHost(self, service):
        pass
    @dbus.service.method(dbus.PROPERTIES_IFACE, in_signature="ss", out_signature="v")
    def Get(self, interface, name):
        return self.GetAll(interface)[name]
    @dbus.service.method(dbus.PROPERTIES_IFACE, in_signature="s", out_signature="a{sv}")
    def GetAll(self, interface):
        return {"RegisteredStatusNotifierItems": dbus.Array(self.items, signature="s"),
                "IsStatusNotifierHostRegistered": True, "ProtocolVersion": dbus.Int32(0)}
DBusGMainLoop(set_as_default=True)
bus = dbus.SessionBus()
watcher = Watcher(bus, "/StatusNotifierWatcher")
name = dbus.service.BusName(NAME, bus, do_not_queue=True)
print("ready", flush=True)
GLib.MainLoop().run()
'''


def our_item(gs):
    listed = [i for i in sni.items(gs)["items"] if i.get("Title") == TITLE]
    return listed[0] if listed else None


def main_window_seen(gs, filename, timeout=15):
    """The main window once the shell lists it drawn and a screenshot shows
    its background (#FFE0C0) inside its frame, near the lower left corner."""
    main = gs.wait_drawn(TITLE, timeout=timeout)
    main = gs.window(TITLE)
    gs.wait_seen(filename, main["x"] + 20, main["y"] + main["height"] - 20, (255, 224, 192),
                 timeout=timeout)
    return gs.window(TITLE)


def labels(entries):
    return [e["label"] for e in entries if e["visible"]]


@unittest.skipUnless(GNOME_SHELL, "gnome-shell is not installed")
class GnomeShell(unittest.TestCase):
    def test_icon_menu_and_warning(self):
        with GnomeShellSession("gnome-shell", [SCREEN], x11=False,
                               extensions=(APPINDICATOR,)) as gs:
            monitor_log = os.path.join(gs.artifacts, "notify-calls.log")
            with open(monitor_log, "w") as out:
                monitor = subprocess.Popen(["dbus-monitor", "--session"], env=gs.env,
                                           stdout=out, stderr=subprocess.STDOUT,
                                           start_new_session=True)
            try:
                self.run_program(gs, monitor_log)
            finally:
                end_group(monitor)

    def run_program(self, gs, monitor_log):
        gs.write_store(STORE)
        # Work time 60 s, the least that is warned of: the warning comes 30 s in.
        gs.start_app(gs.app_copy(settings="a=60\nb=300\nc=0\n"), platform="wayland")
        started = time.monotonic()
        item = wait_until(lambda: our_item(gs), timeout=15, what="the item listed by the watcher")
        self.assertEqual(item["Menu"], "/MenuBar")
        icon = wait_until(lambda: [i for i in gs.tray_icons() if item["service"] in i["key"]],
                          timeout=10, what="the icon in the top bar")[0]
        x, y, w, h = icon["rect"]
        self.assertEqual(y, 0, "in the top bar")
        time.sleep(0.5)  # the icon's picture is drawn after the icon is placed
        gs.screenshot("top-bar.png", dismiss_banners=True)
        # Listed: the program stays in the tray past its no-tray grace time (3 s).
        wait_until(lambda: time.monotonic() - started > 3.5, timeout=5)
        self.assertEqual(gs.windows(TITLE), [], "hidden in the tray")

        # A left click shows the item's menu in the shell (the host's way with
        # an item that has a menu); its first item shows the main window.
        gs.click(x + w // 2, y + h // 2, 1)
        shown = wait_until(lambda: gs.menu_labels(icon["key"]), timeout=10,
                           what="the icon's menu open")
        self.assertEqual([i["label"] for i in shown],
                         [label.replace("_", "") for label in MENU])
        time.sleep(0.5)
        gs.screenshot("tray-menu.png", dismiss_banners=True)
        mx, my, mw, mh = shown[0]["rect"]
        gs.click(mx + mw // 2, my + mh // 2, 1)
        gs.screenshot("banners-gone.png", dismiss_banners=True)
        main = main_window_seen(gs, "main-window.png")
        self.assertEqual(main["wm_class"], APP_ID, "the app id names the desktop entry")
        self.assertEqual(main["app"], APP_ID + ".desktop")

        # The menu as a host reads it through its interface.
        entries = sni.menu_items(gs, item)
        self.assertEqual(labels(entries), MENU)
        pause = sni.find_entry(entries, "_Pause reminders")
        self.assertEqual(labels(pause["items"]),
                         ["_30 minutes", "_1 hour", "_2 hours", "_Until I resume"])
        self.assertEqual(sni.find_entry(entries, "_Warn 30 seconds before a break")["toggle"], 1)
        self.assertEqual(sni.find_entry(entries, "_Don't interrupt full-screen programs")["toggle"],
                         0)
        sni.menu_click(gs, item, sni.find_entry(entries, "_To tray"))
        wait_until(lambda: not gs.windows(TITLE), timeout=10, what="the window to the tray")

        # A double click activates the item: the main window again.
        gs.click(x + w // 2, y + h // 2, 1, count=2)
        wait_until(lambda: gs.windows(TITLE), timeout=10, what="the main window")
        self.assertIsNone(gs.menu_labels(icon["key"]), "no menu left open")
        sni.menu_click(gs, item, sni.find_entry(entries, "_To tray"))
        wait_until(lambda: not gs.windows(TITLE), timeout=10, what="the window to the tray")

        # While a dialog is open the window's commands wait: the menu shows
        # them disabled, and choosing one does nothing; "Open" stays.
        sni.menu_click(gs, item, sni.find_entry(entries, "_About"))
        gs.wait_drawn("About RSI Tempolino")
        wait_until(lambda: not sni.find_entry(sni.menu_items(gs, item), "_Settings")["enabled"],
                   timeout=5, what="the items disabled")
        self.assertTrue(sni.find_entry(sni.menu_items(gs, item), "_Open RSI Tempolino")["enabled"])
        sni.menu_click(gs, item, sni.find_entry(entries, "_Settings"))
        time.sleep(1)
        self.assertEqual(gs.windows("Settings"), [], "no dialog over the open one")
        gs.close("About RSI Tempolino")
        wait_until(lambda: sni.find_entry(sni.menu_items(gs, item), "_Settings")["enabled"],
                   timeout=5, what="the items enabled again")

        # The warning, 30 s before the break: shown by the shell, answered with an id.
        wait_until(lambda: [n for n in gs.notifications() if n["title"] == WARNING],
                   timeout=60, step=0.5, what="the warning in the shell's message tray")
        self.assertLess(time.monotonic() - started, 45)
        note = [n for n in gs.notifications() if n["title"] == WARNING][0]
        self.assertEqual(note["source"], TITLE)
        gs.screenshot("warning.png", dismiss_banners=True)
        self.assertIsNotNone(self.notify_answer(monitor_log), "Notify answered with an id")

        # "30 minutes" pauses: stored, and the menu offers "Resume reminders".
        entries = sni.menu_items(gs, item)
        sni.menu_click(gs, item, sni.find_entry(entries, "_30 minutes"))
        wait_until(lambda: re.search(r'"PauseUntil"="\d+"', gs.stored()), timeout=10,
                   what="the pause in the store")
        wait_until(lambda: "_Resume reminders" in labels(sni.menu_items(gs, item)), timeout=5,
                   what="Resume in the menu")
        self.assertNotIn("_Pause reminders", labels(sni.menu_items(gs, item)))
        self.assertRegex(our_item(gs)["ToolTip"]["title"], r"^Paused until (\d{4}-\d\d-\d\d )?\d\d:\d\d$")

        # "Close" asks its question; No keeps the program.
        sni.menu_click(gs, item, sni.find_entry(sni.menu_items(gs, item), "_Close"))
        gs.wait_drawn("Please confirm")
        gs.screenshot("close-question.png", dismiss_banners=True)
        gs.keys(1)  # Escape: No
        wait_until(lambda: not gs.windows("Please confirm"), timeout=10, what="the answer")
        time.sleep(1)
        self.assertIsNone(gs.apps[0].poll(), "the program runs on")
        self.assertIsNotNone(our_item(gs))

    def notify_answer(self, monitor_log):
        """The id the notification service answered the warning's Notify with, or None."""
        with open(monitor_log, errors="replace") as f:
            messages = re.split(r"\n(?=\S)", f.read())
        def field(header, name):
            m = re.search(rf"\b{name}=(\S+?);?(?:\s|$)", header)
            return m.group(1) if m else None
        calls = {(field(m, "sender"), field(m, "serial")) for m in messages
                 if m.startswith("method call") and "member=Notify" in m
                 and f'string "{WARNING}"' in m}
        for m in messages:
            if m.startswith("method return") and (field(m, "destination"),
                                                  field(m, "reply_serial")) in calls:
                answer = re.search(r"^\s+uint32 (\d+)", m, re.M)
                return int(answer.group(1)) if answer else None
        return None

    def test_on_xwayland_the_window_class_names_the_entry(self):
        # As Ubuntu's GNOME runs it: an X server (Xwayland) is there, so the
        # program's windows are X11 windows; their class ties them to the entry.
        with GnomeShellSession("gnome-shell-xwayland", [SCREEN],
                               extensions=(APPINDICATOR,)) as gs:
            gs.start_app(gs.app_copy(settings="a=3600\nb=300\nc=0\n"))
            item = wait_until(lambda: our_item(gs), timeout=20, what="the item listed")
            wait_until(lambda: [i for i in gs.tray_icons() if item["service"] in i["key"]],
                       timeout=10, what="the icon in the top bar")
            sni.call(gs, item, "Activate")
            gs.screenshot("banners-gone.png", dismiss_banners=True)
            main = main_window_seen(gs, "main-window-xwayland.png")
            self.assertFalse(main["wayland"], "an Xwayland window")
            self.assertEqual(main["wm_class"], APP_ID)
            self.assertEqual(main["app"], APP_ID + ".desktop")

    def test_a_host_that_shows_nothing_gets_the_main_window(self):
        # mode, whether the main window comes by itself, the registrations made
        cases = [("refuse", True, 1), ("list-nothing", True, 1), ("drop-once", False, 2),
                 ("drop-for-good", True, 2)]
        with GnomeShellSession("gnome-shell-no-listing", [SCREEN], x11=False) as gs:
            for mode, comes, registrations in cases:
                with self.subTest(mode):
                    watcher = Lines(["/usr/bin/python3", "-c", _WATCHER, mode], gs.env)
                    app = None
                    try:
                        self.assertEqual(watcher.read(timeout=20), "ready")
                        started = time.monotonic()
                        app = gs.start_app(gs.app_copy(settings="a=3600\nb=300\nc=0\n"),
                                           platform="wayland")
                        self.assertTrue(watcher.read(timeout=15).startswith("register "))
                        if registrations == 2:
                            self.assertEqual(watcher.read(timeout=5), "dropped")
                            self.assertTrue(watcher.read(timeout=5).startswith("register "),
                                            "registered again after the drop")
                        if comes:
                            gs.wait_drawn(TITLE, timeout=15)
                            self.assertLess(time.monotonic() - started, 10,
                                            "within a few seconds")
                            gs.screenshot("banners-gone.png", dismiss_banners=True)
                            main_window_seen(gs, f"main-window-{mode}.png")
                        else:
                            # Past the start's grace and the drop's (3 s each).
                            time.sleep(max(0.0, started + 1 + 3 + 1.5 - time.monotonic()))
                            self.assertEqual(gs.windows(TITLE), [], "still in the tray")
                    finally:
                        if app:
                            end_group(app)
                        watcher.proc.terminate()
                        watcher.close()
                    wait_until(lambda: not gs.windows(TITLE), timeout=10,
                               what="the program gone")


if __name__ == "__main__":
    unittest.main()
