"""The Windows program under Wine plays the system's sounds for a break
through a real sound server (PulseAudio with a null sink, reached by Wine's
own driver): none while "Sound at the start and end of a break" is off; one
at the start and one at the end of a break once it is switched on in the
menu. The user's sound scheme gives the two events a sound each."""
import math
import os
import re
import struct
import unittest
import wave

from test_break_choices_sound import SoundServer
from wine_break_choices import BREAK, MAIN, SETTINGS_KEY
from winesession import WineSession, wait_until

SCHEME = r"HKCU\AppEvents\Schemes\Apps\.Default"


def tone(path, hertz):
    """Half a second of a sine tone as a WAV file."""
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(22050)
        w.writeframes(b"".join(struct.pack("<h", int(8000 * math.sin(2 * math.pi * hertz * i / 22050)))
                               for i in range(11025)))


def played(server):
    """The streams Wine played on the sink (its format probes left out)."""
    return re.findall(r'Created input \d+ "audio stream[^"]*" on breaksink', server.text())


class WineSoundTest(unittest.TestCase):
    def test_the_system_sounds_at_start_and_end_with_the_option_on(self):
        with WineSession("wine-break-sound") as ws:
            server = SoundServer(ws)
            server.start()
            self.addCleanup(server.stop)
            for event, hertz in (("Notification.Reminder", 880), ("Notification.Default", 440)):
                path = os.path.join(ws.root, event + ".wav")
                tone(path, hertz)
                ws.wine_cmd(["reg", "add", SCHEME + "\\" + event + "\\.Current", "/ve", "/d",
                             "Z:" + path.replace("/", "\\"), "/f"])
            # Work time 8 s, minimum break 5 s, no microbreaks.
            ws.launch(ws.app_copy(settings="8\n5\n0\n"))
            icon = ws.wait_docked()
            with ws.working():
                ws.wait_win32(BREAK, timeout=30)
                ws.wait_win32_gone(BREAK, timeout=15)
            self.assertEqual(played(server), [], "no sound while the option is off")

            ws.click_icon(icon, 1)
            ws.wait_win32(MAIN)
            ws.menu("o", "o")  # Break options > Sound at the start and end of a break
            wait_until(lambda: ws.reg_query(SETTINGS_KEY).get("BreakSound") == ("REG_SZ", "-1"),
                       timeout=5, what="the sound option stored")
            with ws.working():
                ws.wait_win32(BREAK, timeout=30)
                wait_until(lambda: played(server), timeout=5, what="the sound of the break")
                self.assertEqual(len(played(server)), 1, "one sound as the break begins")
                ws.wait_win32_gone(BREAK, timeout=15)
                wait_until(lambda: len(played(server)) == 2, timeout=5, what="the sound at its end")
            self.assertIn('application.name = "rsitempolino.exe"', server.text())


if __name__ == "__main__":
    unittest.main()
