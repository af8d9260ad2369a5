"""The settings dialog and the About box, opened from the running program's
menu and used as a person would: typing into the boxes, choosing from a list,
clicking check boxes, buttons and links; what Ok saved is in the store file and
the log-on entry."""
import os
import unittest

import atspi
from mainwindow import ProgramSession
from session import EXE
from xsession import wait_until

CMB_MICROPAUZES = (213, 22, 81, 21)
TXT_MINI_BREAK = (213, 48, 81, 19)
TXT_MINIMUM_PAUZE = (213, 72, 81, 19)
CMB_IGNORE_TIME = (213, 95, 81, 21)
TXT_PAUZE_KREET = (144, 120, 161, 19)
CHK_MAX_BREAK_SCREEN = (137, 148, 177, 13)
CHK_STARTUP = (137, 170, 177, 13)
STARTUP = "Run on system startup"
BTN_OK = (264, 223, 178, 32)
LABEL1 = {0: (32, 16, 185, 17), 1: (32, 40, 265, 17), 4: (24, 184, 281, 89)}
MICRO, IGNORE = 0, 1  # the combo boxes, in the order of the controls


class SettingsDialog(unittest.TestCase):
    def type_into(self, xs, wid, box, text):
        xs.click(wid, box)
        xs.xdotool("key", "--clearmodifiers", "ctrl+a")
        xs.xdotool("type", "--delay", "30", text)

    def shown_in(self, xs, wid, box, name):
        """The text a drop-down list box shows (without its arrow), read off a
        screenshot of the dialog."""
        shot = os.path.join(xs.artifacts, name)
        x, y, w, h = box
        xs.run(["import", "-window", str(wid), "-crop", f"{w - 20}x{h}+{x}+{y}", "+repage", shot])
        return xs.ocr(shot, frameless=True)

    def choose(self, xs, wid, combo, box, keys, text):
        """Opens a drop-down list, moves through it with the keys and takes
        the item, which the box then shows."""
        xs.click(wid, box)
        wait_until(lambda: atspi.list_open(xs, combo), timeout=5, step=0.1, what="the list open")
        xs.xdotool("key", *keys, "Return")
        wait_until(lambda: not atspi.list_open(xs, combo), timeout=5, step=0.1,
                   what="the list closed")
        wait_until(lambda: self.shown_in(xs, wid, box, f"combo-{combo}.png") == text, timeout=5,
                   step=0.2, what=f"{text} chosen")

    def toggle(self, xs, wid, box, caption):
        was = atspi.checked(xs, caption)
        xs.click(wid, box)
        wait_until(lambda: atspi.checked(xs, caption) != was, timeout=5, step=0.1,
                   what=f"{caption!r} toggled")

    def test_entries_are_saved_and_shown_at_the_next_opening(self):
        with ProgramSession("dialogs-settings") as xs:
            xs.launch()
            xs.show_main()
            autostart = os.path.join(xs.config, "autostart", "RSITempolino.desktop")

            xs.menu("s")
            wid = xs.wait_for_window("Settings")
            self.assertEqual(xs.geometry(wid)[2:], (453, 262))
            wait_until(lambda: atspi.texts(xs)[:3] == ["3600", "300", "Break!"], timeout=5,
                       what="the current work time, minimum break and message in their boxes")
            self.assertEqual([self.shown_in(xs, wid, box, f"combo-{i}.png")
                              for i, box in enumerate((CMB_MICROPAUZES, CMB_IGNORE_TIME))],
                             ["300", "30"])
            self.assertTrue(atspi.checked(xs, "Breakscreen is MAXimized"))
            # Every one of the six settings changed.
            self.choose(xs, wid, MICRO, CMB_MICROPAUZES, ["Down"] * 5, "600")
            self.type_into(xs, wid, TXT_MINI_BREAK, "1800")
            self.type_into(xs, wid, TXT_MINIMUM_PAUZE, "600")
            self.choose(xs, wid, IGNORE, CMB_IGNORE_TIME, ["Down", "Down"], "120")
            self.type_into(xs, wid, TXT_PAUZE_KREET, "Stand up")
            self.toggle(xs, wid, CHK_MAX_BREAK_SCREEN, "Breakscreen is MAXimized")  # cleared
            # Never confirmed: the box opens checked, so this Ok enters log-on start.
            self.assertTrue(atspi.checked(xs, STARTUP))
            xs.screenshot("settings-entered.png")
            xs.click(wid, BTN_OK)
            xs.wait_window_gone("Settings")

            with open(xs.store_file(), encoding="utf-8") as f:
                store = f.read()
            self.assertIn("[HKEY_CURRENT_USER\\SOFTWARE\\VORN\\Oskavelder]", store)
            for line in ('"g_TijdTotPauze"="1800"', '"g_MinimumPauze"="600"',
                         # the message is written without its closing zero, kept so in hex
                         '"g_Message"=hex(1):' + ",".join(f"{b:02x}" for b in b"Stand up"),
                         '"g_MicroPauzeTijd"="600"',
                         '"g_IgnoreTime"="120"', '"g_MaximizeBreakScreen"="0"'):
                self.assertIn(line, store)
            self.assertRegex(xs.label("Time till next break:"), r"^00:(30:00|29:\d\d)$")
            wait_until(lambda: os.path.exists(autostart), timeout=5, what="the log-on entry")
            with open(autostart) as f:
                entry = f.read()
            exe = xs.run(["readlink", "-f", "/proc/%d/exe" % xs.app.pid]).stdout.strip()
            self.assertIn("Exec=", entry)
            self.assertIn(exe, entry)
            self.assertIn("TryExec=" + exe + "\n", entry)

            xs.menu("s")  # again: the new values, the box checked as the entry is there
            wid = xs.wait_for_window("Settings")
            wait_until(lambda: atspi.texts(xs)[:3] == ["1800", "600", "Stand up"], timeout=5,
                       what="the saved values in their boxes")
            self.assertEqual([self.shown_in(xs, wid, box, f"combo-{i}.png")
                              for i, box in enumerate((CMB_MICROPAUZES, CMB_IGNORE_TIME))],
                             ["600", "120"])
            self.assertFalse(atspi.checked(xs, "Breakscreen is MAXimized"))
            xs.screenshot("settings-reopened.png")
            # A work time of five digits is out of range: it becomes 7200.
            self.type_into(xs, wid, TXT_MINI_BREAK, "99999")
            self.toggle(xs, wid, CHK_STARTUP, STARTUP)  # clears it
            xs.click(wid, BTN_OK)
            xs.wait_window_gone("Settings")
            wait_until(lambda: not os.path.exists(autostart), timeout=5,
                       what="the log-on entry removed")
            self.assertIn('"g_TijdTotPauze"="7200"', xs.stored())
            self.assertRegex(xs.label("Time till next break:"), r"^(02:00:00|01:59:\d\d)$")

            xs.menu("s")  # the box stays cleared: a later Ok leaves the entry absent
            wid = xs.wait_for_window("Settings")
            wait_until(lambda: atspi.texts(xs)[:2] == ["7200", "600"], timeout=5,
                       what="the dialog filled")
            self.assertFalse(atspi.checked(xs, STARTUP))
            xs.screenshot("settings-startup-cleared.png")
            xs.click(wid, BTN_OK)
            xs.wait_window_gone("Settings")
            # Ok enters or removes the entry before the dialog closes.
            self.assertFalse(os.path.exists(autostart), "a later Ok leaves the entry absent")
            self.assertIsNone(xs.app.poll())


    def test_the_startup_box_shows_the_entry_as_the_desktop_sees_it(self):
        with ProgramSession("dialogs-startup-box") as xs:
            autostart = os.path.join(xs.config, "autostart", "RSITempolino.desktop")
            os.makedirs(os.path.dirname(autostart))
            xs.launch()
            exe = xs.run(["readlink", "-f", "/proc/%d/exe" % xs.app.pid]).stdout.strip()
            ours = ("[Desktop Entry]\nType=Application\nName=RSI Tempolino\n"
                    f"Exec=\"{exe}\"\nX-GNOME-Autostart-enabled=true\n")
            xs.show_main()

            def confirm(entry, shot):
                """Opens the dialog with the given entry in place, returns
                what the box showed, and presses Ok without touching it."""
                if entry is None:
                    if os.path.exists(autostart):
                        os.unlink(autostart)
                else:
                    with open(autostart, "w") as f:
                        f.write(entry)
                xs.menu("s")
                wid = xs.wait_for_window("Settings")
                wait_until(lambda: atspi.texts(xs)[:1] == ["3600"], timeout=5,
                           what="the dialog filled")
                shown = atspi.checked(xs, STARTUP)
                xs.screenshot(shot)
                # Away first: "mousemove --sync" to where the pointer already
                # is (the last Ok) waits for a motion that never comes.
                xs.xdotool("mousemove", 1, 1)
                xs.click(wid, BTN_OK)
                xs.wait_window_gone("Settings")
                return shown

            def entry_in_force():
                try:
                    with open(autostart) as f:
                        text = f.read()
                except FileNotFoundError:
                    return False
                return f'Exec="{exe}"' in text and "Hidden" not in text and \
                    "enabled=false" not in text

            # A new user whose desktop hid the entry: the box opens checked
            # (never confirmed), and Ok puts an entry in force.
            self.assertTrue(confirm(ours + "Hidden=true\n", "startup-fresh-store.png"))
            wait_until(entry_in_force, timeout=5, what="an entry in force")
            for what, entry in (("hidden", ours + "Hidden=true\n"),
                                ("disabled", ours.replace("enabled=true", "enabled=false")),
                                ("another program", ours.replace(exe, "/usr/bin/true")),
                                ("garbage", "\x01 not an entry\n"),
                                ("none", None)):
                with self.subTest(what):
                    self.assertFalse(confirm(entry, f"startup-{what.replace(' ', '-')}.png"))
                    wait_until(lambda: not os.path.exists(autostart), timeout=5,
                               what="the entry removed, as the cleared box said")
            self.assertTrue(confirm(ours, "startup-ours.png"))
            wait_until(entry_in_force, timeout=5, what="the entry kept in force")


class AboutBox(unittest.TestCase):
    def open_about(self, xs):
        xs.show_main()
        xs.menu("a")
        wid = xs.wait_for_window("About RSI Tempolino")
        atspi.wait_showing(xs, "push button", "Ok")
        return wid

    def test_an_installed_program_links_the_readme_of_its_own_prefix(self):
        with ProgramSession("dialogs-about-installed") as xs:
            prefix = os.path.join(xs.root, "usr", "local")
            xs.run(["cmake", "--install", os.environ.get("TEMPOLINO_BUILD", "build"),
                    "--prefix", prefix], timeout=120)
            xs.launch(os.path.join(prefix, "bin", "rsitempolino"))
            wid = self.open_about(xs)
            xs.click(wid, LABEL1[4])
            line = wait_until(lambda: os.path.exists(xs.opened_log) and
                              open(xs.opened_log).read().strip(), timeout=10,
                              what="xdg-open to be called")
            readme = os.path.join(prefix, "share", "doc", "rsitempolino", "README.md")
            self.assertTrue(os.path.isfile(readme))
            self.assertEqual(line, "file://" + readme)

    def test_a_link_that_cannot_be_opened_is_told(self):
        with ProgramSession("dialogs-about-unopened") as xs:
            # An opener that finds no program for the link, as xdg-open does
            # (exit 3) where no browser or mail program is installed.
            with open(os.path.join(xs.bin, "xdg-open"), "w") as f:
                f.write('#!/bin/sh\necho "xdg-open: no method available for opening $1" >&2\nexit 3\n')
            xs.launch()
            wid = self.open_about(xs)
            xs.click(wid, LABEL1[1])
            box = xs.wait_for_window("RSITempolino")

            def told():
                return any("mailto:" in t and "could not be opened: no program on this "
                           "computer is set up to open it." in t for t in atspi.labels(xs))
            wait_until(told, timeout=5, step=0.2, what="the box's text")
            xs.screenshot("link-not-opened.png")
            xs.xdotool("windowactivate", "--sync", box, check=False)
            xs.xdotool("key", "Return")
            xs.wait_window_gone("RSITempolino")
            self.assertEqual(len(xs.windows(name="About RSI Tempolino")), 1, "the About box stays")

    def test_disclaimer_opens_the_web_page_and_the_credit_line_the_mail(self):
        with ProgramSession("dialogs-about") as xs:
            xs.launch()
            xs.show_main()
            xs.menu("a")
            wid = xs.wait_for_window("About RSI Tempolino")
            self.assertEqual(xs.geometry(wid)[2:], (356, 271))
            atspi.wait_showing(xs, "push button", "Ok")
            xs.screenshot("about.png")

            def opened():
                if not os.path.exists(xs.opened_log):
                    return []
                with open(xs.opened_log) as f:
                    return f.read().splitlines()

            xs.click(wid, LABEL1[0])  # the version: nothing
            xs.click(wid, LABEL1[4])
            wait_until(opened, timeout=10, what="xdg-open to be called")
            self.assertEqual(len(opened()), 1)
            # Run from the build folder: the README beside the program.
            readme = os.path.join(os.path.dirname(os.path.realpath(EXE)), "README.md")
            self.assertTrue(os.path.isfile(readme))
            self.assertEqual(opened()[0], "file://" + readme)
            xs.click(wid, LABEL1[1])
            wait_until(lambda: len(opened()) == 2, timeout=10, what="the mail link")
            self.assertTrue(opened()[1].startswith("mailto:"))

            xs.click(wid, (312, 240, 33, 25))  # Ok
            xs.wait_window_gone("About RSI Tempolino")
            self.assertIsNone(xs.app.poll())


if __name__ == "__main__":
    unittest.main()
