"""Without a notification server on the session bus, or with one that never
answers, the warning before the break comes as a message of the tray icon.
The check item is read from the store at start."""
import os
import time
import unittest

from mainwindow import ProgramSession
from session import APP_CLASS
from xsession import wait_until

STORE = """REGEDIT4

[HKEY_CURRENT_USER\\SOFTWARE\\VORN\\Oskavelder]
"WarnBeforeBreak"="-1"
"""


BUS_CONFIG = """<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path={path}</listen>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
"""


def bus_without_services(xs):
    """A session bus that knows no services to start, so no notification
    server is there or can be started; the program gets it instead of the
    session's."""
    path = os.path.join(xs.runtime, "bare-bus")
    config = os.path.join(xs.root, "bare-bus.conf")
    with open(config, "w") as f:
        f.write(BUS_CONFIG.format(path=path))
    xs._spawn("bare-bus", ["dbus-daemon", f"--config-file={config}", "--nofork", "--nopidfile"])
    wait_until(lambda: os.path.exists(path), timeout=10, what="the bare bus")
    xs.env["DBUS_SESSION_BUS_ADDRESS"] = f"unix:path={path}"


# A notification server that takes every Notify call and never answers it.
SILENT_SERVER = r'''
import dbus, dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib
NAME = "org.freedesktop.Notifications"
class Silent(dbus.service.Object):
    pending = []
    @dbus.service.method(NAME, in_signature="susssasa{sv}i", out_signature="u",
                         async_callbacks=("reply", "error"))
    def Notify(self, app, replaces, icon, summary, body, actions, hints, timeout, reply, error):
        self.pending.append(reply)
        print("notify " + str(summary), flush=True)
DBusGMainLoop(set_as_default=True)
bus = dbus.SessionBus()
server = Silent(bus, "/org/freedesktop/Notifications")
name = dbus.service.BusName(NAME, bus, do_not_queue=True)
print("ready", flush=True)
GLib.MainLoop().run()
'''


class TrayMessageCase(unittest.TestCase):
    """The steps; each server is a test of its own (a ctest entry of its own
    for the silent one: test_features_warning_tray_silent.py)."""

    def balloons(self, xs, icon):
        """Windows of the program, other than the icon, that pop up as tooltips."""
        found = []
        for wid in xs.windows(cls=APP_CLASS):
            if wid != icon and "_NET_WM_WINDOW_TYPE_TOOLTIP" in xs.run(
                    ["xprop", "-id", str(wid), "_NET_WM_WINDOW_TYPE"], check=False).stdout:
                found.append(wid)
        return found

    def warned_by_the_tray(self, server):
        with ProgramSession(f"features-warning-tray-{server}") as xs:
            xs.write_store(STORE)
            bus_without_services(xs)
            self.addCleanup(xs._kill, "bare-bus")
            def served():
                with open(os.path.join(xs.artifacts, "silent-server.log")) as f:
                    return f.read()
            if server == "silent":
                silent = xs._spawn("silent-server", ["/usr/bin/python3", "-c", SILENT_SERVER])
                wait_until(lambda: "ready" in served(), timeout=10, what="the silent server")
            # Work time 60 s, minimum break 300 s, no microbreaks.
            xs.launch(xs.app_copy(settings="a=60\nb=300\nc=0\n"))
            started = time.monotonic()
            balloon = xs.work_until(lambda: self.balloons(xs, xs.icon), timeout=45,
                                    what="the tray message")[0]
            # 30 s before the break (and, from a server that never answers,
            # a few seconds later).
            self.assertGreaterEqual(time.monotonic() - started, 29 if server == "silent" else 25)
            if server == "silent":
                self.assertIn("notify Break in 30 seconds", served())
                self.assertIsNone(silent.poll())
            # Read once it is drawn.
            wait_until(lambda: "Break in 30 seconds" in xs.ocr(
                xs.window_screenshot(balloon, "warning-balloon.png"), scale=300, psm=6),
                timeout=5, step=0.2, what="the tray message's text")
            xs.screenshot("warning-tray-message.png")
            self.assertIsNone(xs.app.poll())



class TrayMessageTest(TrayMessageCase):
    def test_without_a_notification_server(self):
        self.warned_by_the_tray("none")


if __name__ == "__main__":
    unittest.main()
