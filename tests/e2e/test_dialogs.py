"""The settings dialog and the About box, used as a person would: typing into
the boxes, choosing from a list, clicking check boxes, buttons and links."""
import os
import subprocess
import unittest

from xsession import TOOLS, XSession, wait_until

DEMO = os.path.join(TOOLS, "dialogs_demo")


class Demo:
    """The dialogs driver in the session; its output lines are read as they come."""

    def __init__(self, xs, *windows):
        self.log = os.path.join(xs.artifacts, "dialogs_demo.log")
        self.out = open(self.log, "w")
        self.proc = subprocess.Popen([DEMO, *windows], env=xs.env, stdout=self.out,
                                     stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL)
        xs.apps.append(self.proc)

    def lines(self):
        with open(self.log) as f:
            return f.read().splitlines()

    def wait_line(self, prefix, count=1, timeout=10):
        """The count-th output line starting with prefix, once it is there."""
        found = wait_until(lambda: [l for l in self.lines() if l.startswith(prefix)][count - 1:],
                           timeout=timeout, what=f"output {prefix!r} #{count}")
        return found[0]

    @staticmethod
    def fields(line):
        """name=value pairs of a line; a value runs to the next blank."""
        return dict(p.split("=", 1) for p in line.split()[1:] if "=" in p)


def click(xs, wid, x, y):
    """A left click at a point of a window's client area."""
    left, top, _, _ = xs.geometry(wid)
    xs.xdotool("mousemove", "--sync", left + x, top + y)
    xs.xdotool("click", "1")


def centre(left, top, width, height):
    return left + width // 2, top + height // 2


TXT_MINI_BREAK = (213, 48, 81, 19)
TXT_MINIMUM_PAUZE = (213, 72, 81, 19)
CMB_IGNORE_TIME = (213, 95, 81, 21)
CHK_STARTUP = (137, 170, 177, 13)
BTN_OK = (264, 223, 178, 32)
LABEL1 = {0: (32, 16, 185, 17), 1: (32, 40, 265, 17), 4: (24, 184, 281, 89)}


class SettingsDialog(unittest.TestCase):
    def test_entries_are_taken_saved_and_shown_at_the_next_opening(self):
        with XSession("dialogs_settings", tray=False) as xs:
            demo = Demo(xs, "settings", "settings")
            wid = xs.wait_for_window("Settings")
            shown = Demo.fields(demo.wait_line("shown"))
            self.assertEqual(shown["txtMiniBreak"], "3600")
            self.assertEqual(shown["cmbIgnoreTime"], "30")
            self.assertEqual(shown["chkStartup"], "1")
            _, _, width, height = xs.geometry(wid)
            self.assertEqual((width, height), (453, 262))

            # Work time and minimum break typed over the shown values.
            for box, text in ((TXT_MINI_BREAK, "1800"), (TXT_MINIMUM_PAUZE, "600")):
                click(xs, wid, *centre(*box))
                xs.xdotool("key", "--clearmodifiers", "ctrl+a")
                xs.xdotool("type", "--delay", "30", text)
            # The ignore time chosen from its list: open it, two down, take it.
            click(xs, wid, *centre(*CMB_IGNORE_TIME))
            xs.xdotool("sleep", "0.3")
            xs.xdotool("key", "Down", "Down", "Return")
            click(xs, wid, *centre(*CHK_STARTUP))  # clears "Run on system startup"
            xs.xdotool("sleep", "0.3")
            xs.screenshot("settings_entered.png")
            click(xs, wid, *centre(*BTN_OK))

            store = Demo.fields(demo.wait_line("store"))
            self.assertEqual(store["chkStartup"], "0")
            self.assertEqual(store["g_TijdTotPauze"], "1800")
            self.assertEqual(store["g_MinimumPauze"], "600")
            self.assertEqual(store["g_IgnoreTime"], "120")
            self.assertEqual(store["g_MicroPauzeTijd"], "300")
            self.assertEqual(store["g_SecondsToBreak"], "1800")
            self.assertIn("lblBreak=00:30:00 lblPauzeTijd=00:10:00 uur", demo.wait_line("store"))
            demo.wait_line("closed settings")

            # The next opening shows the new values and the box checked again.
            shown = Demo.fields(demo.wait_line("shown", count=2))
            self.assertEqual(shown["txtMiniBreak"], "1800")
            self.assertEqual(shown["txtMinimumPauze"], "600")
            self.assertEqual(shown["cmbIgnoreTime"], "120")
            self.assertEqual(shown["chkStartup"], "1")
            wid = xs.wait_for_window("Settings")
            xs.screenshot("settings_reopened.png")
            click(xs, wid, *centre(*BTN_OK))
            store = Demo.fields(demo.wait_line("store", count=2))
            self.assertEqual(store["chkStartup"], "1")
            demo.wait_line("closed settings", count=2)
            demo.proc.wait(10)
            self.assertEqual(demo.proc.returncode, 0)


class AboutBox(unittest.TestCase):
    def test_disclaimer_opens_the_web_page_and_the_credit_line_the_mail(self):
        with XSession("dialogs_about", tray=False) as xs:
            demo = Demo(xs, "about")
            homepage = demo.wait_line("homepage").split(" ", 1)[1]
            mail = demo.wait_line("mail").split(" ", 1)[1]
            wid = xs.wait_for_window("About RSI Tempolino")
            _, _, width, height = xs.geometry(wid)
            self.assertEqual((width, height), (356, 271))
            xs.xdotool("sleep", "0.5")
            xs.screenshot("about.png")

            def opened():
                if not os.path.exists(xs.opened_log):
                    return []
                with open(xs.opened_log) as f:
                    return f.read().splitlines()

            click(xs, wid, *centre(*LABEL1[0]))  # the version: nothing
            click(xs, wid, *centre(*LABEL1[4]))
            wait_until(lambda: opened(), timeout=10, what="xdg-open to be called")
            self.assertEqual(opened(), [homepage])
            click(xs, wid, *centre(*LABEL1[1]))
            wait_until(lambda: len(opened()) == 2, timeout=10, what="the mail link")
            self.assertEqual(opened(), [homepage, mail])
            self.assertEqual([l for l in demo.lines() if l.startswith("open ")],
                             ["open " + homepage, "open " + mail])

            click(xs, wid, 312 + 16, 240 + 12)  # Ok
            demo.wait_line("closed about")
            xs.wait_window_gone("About RSI Tempolino")


if __name__ == "__main__":
    unittest.main()
