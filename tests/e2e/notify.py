"""A desktop session with a real notification server (dunst) on the session
bus, and a record of every Notify call made there."""
import os
import subprocess

from mainwindow import ProgramSession
from xsession import wait_until

WARNING = "Break in 30 seconds"


class NotifySession(ProgramSession):
    """A session with dunst serving org.freedesktop.Notifications, and
    dbus-monitor recording every Notify call made on the bus."""

    def start(self):
        super().start()
        self.notify_log = os.path.join(self.artifacts, "notify-calls.log")
        self._spawn("dunst", ["dunst"])
        wait_until(self.server_running, timeout=10, what="the notification server")
        out = open(self.notify_log, "w")
        self.procs["monitor"] = subprocess.Popen(
            ["dbus-monitor", "--session",
             "type='method_call',interface='org.freedesktop.Notifications',member='Notify'"],
            env=self.env, stdout=out, stderr=subprocess.STDOUT, start_new_session=True)
        # A monitor gives up its own name on the bus once it records.
        wait_until(lambda: "member=NameLost" in self.notify_text(), timeout=10,
                   what="dbus-monitor recording")

    def stop(self):
        self._kill("monitor")
        self._kill("dunst")
        super().stop()

    def server_running(self):
        r = self.run(["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
                      "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner",
                      "string:org.freedesktop.Notifications"], check=False)
        return "boolean true" in r.stdout

    def notify_text(self):
        with open(self.notify_log, errors="replace") as f:
            return f.read()

    def notify_calls(self):
        """Each recorded Notify call as its lines."""
        return [c for c in self.notify_text().split("method call")[1:] if "member=Notify" in c]
