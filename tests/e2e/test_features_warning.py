"""With "Warn 30 seconds before a break" on, a real notification server on
the session bus (dunst) receives one notification "Break in 30 seconds"
with the program's icon, 30 seconds before the break screen comes; with the
item off it receives none."""
import os
import subprocess
import time
import unittest

from mainwindow import ProgramSession
from xsession import wait_until

BREAK = "Break!"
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
        time.sleep(0.5)

    def stop(self):
        self._kill("monitor")
        self._kill("dunst")
        super().stop()

    def server_running(self):
        r = self.run(["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
                      "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner",
                      "string:org.freedesktop.Notifications"], check=False)
        return "boolean true" in r.stdout

    def notify_calls(self):
        """Each recorded Notify call as its lines."""
        with open(self.notify_log, errors="replace") as f:
            text = f.read()
        return [c for c in text.split("method call")[1:] if "member=Notify" in c]


class WarningTest(unittest.TestCase):
    def test_one_notification_thirty_seconds_before_the_break(self):
        with NotifySession("features-warning") as xs:
            # Work time 60 s (the least that is warned of), minimum break 300 s.
            xs.launch(xs.app_copy(settings="a=60\nb=300\nc=0\n"))
            started = time.monotonic()
            xs.show_main()
            xs.menu("w")
            wait_until(lambda: '"WarnBeforeBreak"="-1"' in xs.stored(), timeout=5,
                       what="the check item in the store")
            xs.menu("t")
            warned = xs.work_until(lambda: xs.notify_calls() and time.monotonic(), timeout=45,
                                   what="the notification")
            self.assertGreaterEqual(warned - started, 25)
            time.sleep(0.5)
            xs.screenshot("warning-notification.png")
            calls = xs.notify_calls()
            self.assertEqual(len(calls), 1)
            call = calls[0]
            self.assertIn('string "RSI Tempolino"', call)
            self.assertIn(f'string "{WARNING}"', call)
            self.assertIn('string "image-data"', call, "the program's icon goes with it")

            came = xs.work_until(lambda: xs.windows(name=BREAK) and time.monotonic(), timeout=40,
                                 what="the break screen")
            print(f"break came {came - warned:.1f} s after the warning")
            self.assertGreaterEqual(came - warned, 28)
            self.assertLessEqual(came - warned, 32)
            self.assertEqual(len(xs.notify_calls()), 1, "once per countdown")

    def test_no_notification_when_off(self):
        with NotifySession("features-warning-off") as xs:
            xs.launch(xs.app_copy(settings="a=60\nb=300\nc=0\n"))
            started = time.monotonic()
            xs.work_until(lambda: time.monotonic() - started > 36, timeout=45,
                          what="the countdown past 30 s")
            # The countdown went past the warning's moment.
            left = xs.label("Time till next break:")
            self.assertRegex(left, r"^00:00:(0\d|1\d|2[0-4])$")
            self.assertEqual(xs.notify_calls(), [])


if __name__ == "__main__":
    unittest.main()
