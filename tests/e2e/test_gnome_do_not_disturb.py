"""'Don't interrupt full-screen programs' on GNOME, which lists no windows to
its clients on Wayland: a video player or a presentation program inhibits
idle at the session manager while it plays, and the break waits for it. A
real GNOME Shell, with a session manager of the test's (the interface and
the flags of GNOME's: 4 suspend, 8 idle) whose inhibitors the test makes as
a player would."""
import os
import subprocess
import sys
import time
import unittest

import dbus

from gnomeshell import GNOME_SHELL, GnomeShellSession
from session import holds_for, wait_until

BREAK = "Break!"
WORK = 10
STORE = """REGEDIT4

[HKEY_CURRENT_USER\\SOFTWARE\\VORN\\Oskavelder]
"WaitForFullScreen"="-1"
"g_TijdTotPauze"="10"
"g_MinimumPauze"="5"
"g_MicroPauzeTijd"="0"
"g_IgnoreTime"="30"
"g_Message"="Break!"
"""

SESSION_MANAGER = r'''
import dbus, dbus.service, dbus.mainloop.glib
from gi.repository import GLib
dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
IFACE = "org.gnome.SessionManager"

class Manager(dbus.service.Object):
    def __init__(self, bus):
        super().__init__(bus, "/org/gnome/SessionManager")
        self.inhibitors = {}
        self.next = 1

    @dbus.service.method(IFACE, in_signature="susu", out_signature="u")
    def Inhibit(self, app_id, toplevel_xid, reason, flags):
        cookie = self.next
        self.next += 1
        self.inhibitors[cookie] = int(flags)
        self.InhibitorAdded(f"/org/gnome/SessionManager/Inhibitor{cookie}")
        return cookie

    @dbus.service.method(IFACE, in_signature="u")
    def Uninhibit(self, cookie):
        self.inhibitors.pop(int(cookie), None)
        self.InhibitorRemoved(f"/org/gnome/SessionManager/Inhibitor{cookie}")

    @dbus.service.method(IFACE, in_signature="u", out_signature="b")
    def IsInhibited(self, flags):
        return any(f & int(flags) for f in self.inhibitors.values())

    @dbus.service.signal(IFACE, signature="o")
    def InhibitorAdded(self, path): pass

    @dbus.service.signal(IFACE, signature="o")
    def InhibitorRemoved(self, path): pass

bus = dbus.SessionBus()
name = dbus.service.BusName(IFACE, bus)
manager = Manager(bus)
print("ready", flush=True)
GLib.MainLoop().run()
'''


@unittest.skipUnless(GNOME_SHELL, "gnome-shell is not installed")
class GnomeDoNotDisturb(unittest.TestCase):
    def test_the_break_waits_while_a_player_inhibits_idle(self):
        with GnomeShellSession("gnome-do-not-disturb") as gs:
            manager = gs._spawn("session-manager", ["/usr/bin/python3", "-c", SESSION_MANAGER])
            wait_until(lambda: gs.bus.name_has_owner("org.gnome.SessionManager"), timeout=10,
                       what="the session manager")
            sm = dbus.Interface(gs.bus.get_object("org.gnome.SessionManager",
                                                  "/org/gnome/SessionManager"),
                                "org.gnome.SessionManager")
            gs.write_store(STORE)
            gs.start_app(gs.app_copy(), platform="xcb")
            gs.wait_for_window("RSI Tempolino", timeout=20)
            # At work: no natural break meanwhile.
            with gs.working():
                started = time.monotonic()

                # A download that keeps the computer from suspending is no film:
                # the break comes on time.
                download = sm.Inhibit("org.example.Downloads", 0, "Downloading", 4)
                gs.wait_for_window(BREAK, timeout=WORK + 5)
                self.assertLess(time.monotonic() - started, WORK + 3)
                sm.Uninhibit(download)
                wait_until(lambda: not gs.window(BREAK), timeout=15, what="the first break's end")

                # A player that inhibits idle while it plays: the next break waits
                # for as long as it plays, past its time.
                ended = time.monotonic()
                player = sm.Inhibit("org.example.Player", 0, "Playing a film", 8)
                holds_for(lambda: gs.window(BREAK) is None, ended + WORK + 5 - time.monotonic(),
                          step=0.3, what="the break waits for the film")
                gs.screenshot("waiting-for-the-film.png")
                sm.Uninhibit(player)
                stopped = time.monotonic()
                gs.wait_for_window(BREAK, timeout=5)
                came = time.monotonic() - stopped
                print(f"break came {came:.2f} s after the film stopped")
                self.assertLess(came, 2.5)
            self.assertIsNone(manager.poll())
            self.assertIsNone(gs.apps[0].poll())


if __name__ == "__main__":
    unittest.main()
