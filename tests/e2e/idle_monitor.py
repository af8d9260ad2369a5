"""A scripted stand-in for GNOME's idle monitor (org.gnome.Mutter.IdleMonitor
on the session bus), run as a child and spoken to in lines, for the cases a
real mutter cannot be made to show on demand. Like mutter it sends
WatchFired to the client that added the watch alone, keeps an idle watch
until it is removed and drops a user-active watch once it fired.

Lines it takes: "idle MS" (what GetIdletime answers from now on), "went-idle"
(fires the idle watches), "input" (fires and drops the user-active watches),
"refuse" and "accept" (AddUserActiveWatch answers with an error from now on,
or not), "quit". Lines it writes: "ready" once it owns its name, and one line per
call it serves: "GetIdletime", "AddIdleWatch MS", "AddUserActiveWatch",
"RemoveWatch ID"."""
import sys

import dbus
import dbus.lowlevel
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

NAME = "org.gnome.Mutter.IdleMonitor"
PATH = "/org/gnome/Mutter/IdleMonitor/Core"


def say(line):
    print(line, flush=True)


class Monitor(dbus.service.Object):
    def __init__(self, bus, idle_ms):
        super().__init__(bus, PATH)
        self.bus = bus
        self.idle_ms = idle_ms
        self.watches = {}  # id -> (client, interval in ms; 0 for user-active)
        self.next_id = 1
        self.refuse = False

    def _add(self, client, interval):
        wid, self.next_id = self.next_id, self.next_id + 1
        self.watches[wid] = (client, interval)
        return dbus.UInt32(wid)

    @dbus.service.method(NAME, out_signature="t")
    def GetIdletime(self):
        say("GetIdletime")
        return dbus.UInt64(self.idle_ms)

    @dbus.service.method(NAME, in_signature="t", out_signature="u", sender_keyword="client")
    def AddIdleWatch(self, interval, client):
        say(f"AddIdleWatch {int(interval)}")
        return self._add(client, int(interval))

    @dbus.service.method(NAME, out_signature="u", sender_keyword="client")
    def AddUserActiveWatch(self, client):
        say("AddUserActiveWatch")
        if self.refuse:
            raise dbus.DBusException("refused", name="org.freedesktop.DBus.Error.Failed")
        return self._add(client, 0)

    @dbus.service.method(NAME, in_signature="u")
    def RemoveWatch(self, wid):
        say(f"RemoveWatch {int(wid)}")
        self.watches.pop(int(wid), None)

    def fire(self, user_active):
        for wid, (client, interval) in sorted(self.watches.items()):
            if (interval == 0) == user_active:
                msg = dbus.lowlevel.SignalMessage(PATH, NAME, "WatchFired")
                msg.set_destination(client)
                msg.append(dbus.UInt32(wid))
                self.bus.send_message(msg)
                if user_active:
                    del self.watches[wid]


def main():
    DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    monitor = Monitor(bus, int(sys.argv[1]) if len(sys.argv) > 1 else 0)
    loop = GLib.MainLoop()

    def command(channel, _condition):
        line = channel.readline().strip()
        if not line or line == "quit":
            loop.quit()
            return False
        word, _, arg = line.partition(" ")
        if word == "idle":
            monitor.idle_ms = int(arg)
        elif word == "went-idle":
            monitor.fire(user_active=False)
        elif word == "input":
            monitor.fire(user_active=True)
        elif word in ("refuse", "accept"):
            monitor.refuse = word == "refuse"
        say("done " + word)
        return True

    GLib.io_add_watch(GLib.IOChannel.unix_new(sys.stdin.fileno()), GLib.IO_IN | GLib.IO_HUP,
                      command)
    name = dbus.service.BusName(NAME, bus, do_not_queue=True)
    say("ready")
    loop.run()
    del name


if __name__ == "__main__":
    main()
