"""The break's sounds through a real sound server: a PulseAudio daemon with a
null sink, whose log names every stream a client plays. With the option off
a break plays nothing; switched on in "Break options", the next break plays
the theme's "bell" once when it begins and "complete" when it has run its
course; with the server gone the breaks go on without a sound or a word."""
import os
import re
import signal
import subprocess
import unittest

from break_choices import BREAK
from mainwindow import ProgramSession
from xsession import wait_until


class SoundServer:
    """A PulseAudio daemon of the session's own, its one sink a null sink."""

    def __init__(self, xs):
        self.xs = xs
        self.dir = os.path.join(xs.root, "pulse")
        os.makedirs(self.dir, exist_ok=True)
        self.socket = os.path.join(self.dir, "native")
        self.log = os.path.join(xs.artifacts, "pulseaudio.log")

    def start(self):
        env = dict(self.xs.env, HOME=self.dir, PULSE_RUNTIME_PATH=os.path.join(self.dir, "run"),
                   PULSE_STATE_PATH=os.path.join(self.dir, "state"))
        with open(self.log, "w") as log:
            self.proc = subprocess.Popen(
                ["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--disable-shm=yes",
                 "--log-target=stderr", "-v",
                 "-L", f"module-native-protocol-unix auth-anonymous=1 socket={self.socket}",
                 "-L", "module-null-sink sink_name=breaksink"],
                env=env, stdout=log, stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL,
                start_new_session=True)
        wait_until(lambda: "Daemon startup complete" in self.text(), timeout=15,
                   what="the sound server")
        self.xs.env["PULSE_SERVER"] = "unix:" + self.socket

    def stop(self):
        if self.proc.poll() is None:
            os.killpg(self.proc.pid, signal.SIGTERM)
            self.proc.wait(10)

    def text(self):
        with open(self.log, errors="replace") as f:
            return f.read()

    def streams(self):
        """The event ids of the streams played so far, with the program's name."""
        return re.findall(r'Created input \d+ "([^"]*)" on breaksink', self.text())

    def from_us(self):
        return len(re.findall(r'application.name = "RSI Tempolino"', self.text()))


class SoundTest(unittest.TestCase):
    def test_bell_and_complete_with_the_option_on_and_nothing_when_off(self):
        with ProgramSession("break-choices-sound") as xs:
            server = SoundServer(xs)
            server.start()
            self.addCleanup(server.stop)
            # Work time 8 s, minimum break 5 s, no microbreaks.
            xs.launch(xs.app_copy(settings="a=8\nb=5\nc=0\n"))
            # Off: a whole break, and nothing reaches the server.
            xs.work_until(lambda: xs.windows(name=BREAK), timeout=30, what="the first break")
            xs.wait_window_gone(BREAK, timeout=15)
            self.assertEqual(server.streams(), [], "no sound while the option is off")

            xs.show_main()
            xs.open_menu()
            xs.xdotool("key", "o")
            wait_until(lambda: xs.menu_shows("Strict breaks"), timeout=10, step=0.2,
                       what="the break options")
            xs.xdotool("key", "o")
            wait_until(lambda: '"BreakSound"="-1"' in xs.stored(), timeout=10,
                       what="the sound option in the store")

            xs.work_until(lambda: xs.windows(name=BREAK), timeout=30, what="the next break")
            wait_until(lambda: server.streams(), timeout=5, what="the sound of the break")
            self.assertEqual(server.streams(), ["bell"], "one sound as the break begins")
            xs.wait_window_gone(BREAK, timeout=15)
            wait_until(lambda: len(server.streams()) == 2, timeout=5, what="the sound at its end")
            self.assertEqual(server.streams(), ["bell", "complete"])
            self.assertEqual(server.from_us(), 2, "both played under the program's name")

            # No server: the next break comes and goes, silent and without a box.
            server.stop()
            xs.work_until(lambda: xs.windows(name=BREAK), timeout=30, what="a break without server")
            xs.wait_window_gone(BREAK, timeout=15)
            self.assertFalse(xs.windows(name="RSITempolino"), "no message box")
            self.assertIsNone(xs.app.poll(), "the program runs on")


if __name__ == "__main__":
    unittest.main()
