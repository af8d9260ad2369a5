"""Without a notification server on the session bus the warning before the
break comes as a message of the tray icon. The check item is read from the
store at start."""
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


class TrayMessageTest(unittest.TestCase):
    def balloons(self, xs, icon):
        """Windows of the program, other than the icon, that pop up as tooltips."""
        found = []
        for wid in xs.windows(cls=APP_CLASS):
            if wid != icon and "_NET_WM_WINDOW_TYPE_TOOLTIP" in xs.run(
                    ["xprop", "-id", str(wid), "_NET_WM_WINDOW_TYPE"], check=False).stdout:
                found.append(wid)
        return found

    def test_warning_as_a_tray_message(self):
        with ProgramSession("features-warning-tray") as xs:
            xs.write_store(STORE)
            bus_without_services(xs)
            self.addCleanup(xs._kill, "bare-bus")
            # Work time 60 s, minimum break 300 s, no microbreaks.
            xs.launch(xs.app_copy(settings="a=60\nb=300\nc=0\n"))
            started = time.monotonic()
            balloon = xs.work_until(lambda: self.balloons(xs, xs.icon), timeout=45,
                                    what="the tray message")[0]
            self.assertGreaterEqual(time.monotonic() - started, 25)
            time.sleep(0.5)
            xs.screenshot("warning-tray-message.png")
            shot = xs.window_screenshot(balloon, "warning-balloon.png")
            self.assertIn("Break in 30 seconds", xs.ocr(shot, scale=300, psm=6))
            self.assertIsNone(xs.app.poll())


if __name__ == "__main__":
    unittest.main()
