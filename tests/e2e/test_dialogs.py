"""The settings dialog and the About box, opened from the running program's
menu and used as a person would: typing into the boxes, choosing from a list,
clicking check boxes, buttons and links; what Ok saved is in the store file and
the log-on entry."""
import os
import time
import unittest

import atspi
from mainwindow import ProgramSession
from session import EXE
from xsession import wait_until

TXT_MINI_BREAK = (213, 48, 81, 19)
TXT_MINIMUM_PAUZE = (213, 72, 81, 19)
CMB_IGNORE_TIME = (213, 95, 81, 21)
CHK_STARTUP = (137, 170, 177, 13)
STARTUP = "Run on system startup"
BTN_OK = (264, 223, 178, 32)
LABEL1 = {0: (32, 16, 185, 17), 1: (32, 40, 265, 17), 4: (24, 184, 281, 89)}


class SettingsDialog(unittest.TestCase):
    def test_entries_are_saved_and_shown_at_the_next_opening(self):
        with ProgramSession("dialogs-settings") as xs:
            xs.launch()
            xs.show_main()
            autostart = os.path.join(xs.config, "autostart", "RSITempolino.desktop")

            xs.menu("s")
            wid = xs.wait_for_window("Settings")
            self.assertEqual(xs.geometry(wid)[2:], (453, 262))
            wait_until(lambda: atspi.texts(xs)[:2] == ["3600", "300"], timeout=5,
                       what="the current work time and minimum break in their boxes")
            for box, text in ((TXT_MINI_BREAK, "1800"), (TXT_MINIMUM_PAUZE, "600")):
                xs.click(wid, box)
                xs.xdotool("key", "--clearmodifiers", "ctrl+a")
                xs.xdotool("type", "--delay", "30", text)
            xs.click(wid, CMB_IGNORE_TIME)  # open the list, two down: 120
            time.sleep(0.3)
            xs.xdotool("key", "Down", "Down", "Return")
            # Never confirmed: the box opens checked, so this Ok enters log-on start.
            self.assertTrue(atspi.checked(xs, STARTUP))
            xs.screenshot("settings-entered.png")
            xs.click(wid, BTN_OK)
            xs.wait_window_gone("Settings")

            with open(xs.store_file(), encoding="utf-8") as f:
                store = f.read()
            self.assertIn("[HKEY_CURRENT_USER\\SOFTWARE\\VORN\\Oskavelder]", store)
            for line in ('"g_TijdTotPauze"="1800"', '"g_MinimumPauze"="600"',
                         '"g_IgnoreTime"="120"', '"g_MicroPauzeTijd"="300"'):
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
            wait_until(lambda: atspi.texts(xs)[:2] == ["1800", "600"], timeout=5,
                       what="the saved values in their boxes")
            xs.screenshot("settings-reopened.png")
            xs.click(wid, CHK_STARTUP)  # clears it
            time.sleep(0.3)
            xs.click(wid, BTN_OK)
            xs.wait_window_gone("Settings")
            wait_until(lambda: not os.path.exists(autostart), timeout=5,
                       what="the log-on entry removed")

            xs.menu("s")  # the box stays cleared: a later Ok leaves the entry absent
            wid = xs.wait_for_window("Settings")
            wait_until(lambda: atspi.texts(xs)[:2] == ["1800", "600"], timeout=5,
                       what="the dialog filled")
            xs.screenshot("settings-startup-cleared.png")
            xs.click(wid, BTN_OK)
            xs.wait_window_gone("Settings")
            time.sleep(0.3)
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
        time.sleep(0.5)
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
            time.sleep(0.3)
            xs.screenshot("link-not-opened.png")
            said = [n["name"] for n in atspi.tree(xs) if n["role"] == "label"]
            self.assertTrue(any("mailto:" in t and "could not be opened: no program on this "
                                "computer is set up to open it." in t for t in said), said)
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
            time.sleep(0.5)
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
