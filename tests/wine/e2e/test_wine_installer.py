"""The Windows installer and uninstaller as a user meets them while the
program runs: both stop and offer to close it (a message through the
program's single-instance channel), and go on once it has ended; the
installed program's About box links the README installed beside it."""
import os
import subprocess
import time
import unittest

from winesession import ICON_CLASS, WineSession, wait_until

INSTALLER = os.environ.get("TEMPOLINO_WIN_INSTALLER",
                           "build-win/rsitempolino-2.0.0-win64-setup.exe")
UNINSTALL_KEY = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\RSITempolino"
MAIN = "RSI Tempolino"


class InstallerTest(unittest.TestCase):
    def install(self, ws):
        ws.wine_cmd([INSTALLER, "/S"], timeout=120)
        users = os.path.join(ws.prefix, "drive_c", "users")
        found = [os.path.join(d, "AppData", "Local", "Programs", "RSI Tempolino")
                 for d in (os.path.join(users, u) for u in os.listdir(users))]
        folder = wait_until(lambda: [f for f in found if os.path.isfile(
            os.path.join(f, "rsitempolino.exe"))], timeout=10, what="the installed program")[0]
        return folder

    @staticmethod
    def running(app):
        return app.poll() is None

    def test_installing_and_uninstalling_while_the_program_runs(self):
        with WineSession("wine-installer") as ws:
            folder = self.install(ws)
            exe = os.path.join(folder, "rsitempolino.exe")
            app = ws.launch(exe)
            ws.wait_docked()

            # The installed program's About box: the credit line (no author
            # address in this build) and the disclaimer both open the README
            # installed beside it.
            ws.click_icon(ws.wait_docked(), 1)
            ws.wait_win32(MAIN)
            ws.menu("a")
            about = ws.wait_win32("About RSI Tempolino")
            disclaimer = ws.control(about, text="DISCLAIMER: THIS PROGRAM IS NOT ENOUGH TO "
                                    "PREVENT RSI, FOR MORE INFORMATION CLICK HERE")
            # As on Windows, where .txt files open in Notepad (a new Wine
            # prefix has the program but not the file type's link to it).
            ws.wine_cmd(["reg", "add", r"HKCR\.txt", "/ve", "/d", "txtfile", "/f"])
            ws.click_control(disclaimer)
            notepad = wait_until(lambda: ws.windows(name="README"), timeout=30,
                                 what="the README opened")[0]
            time.sleep(1)  # drawn
            ws.screenshot("about-disclaimer-opens-readme.png")
            self.assertIn("README", ws.xdotool("getwindowname", notepad))
            self.assertIsNone(ws.x_window("RSITempolino"), "no box: the link opened")
            ws.xdotool("windowclose", notepad, check=False)
            ws.click_control(ws.control(ws.wait_win32("About RSI Tempolino"), text="Ok",
                                        cls="Button"))
            ws.wait_win32_gone("About RSI Tempolino")

            # Installing again (an update) closes the running copy first.
            ws.wine_cmd([INSTALLER, "/S"], timeout=120)
            wait_until(lambda: not self.running(app), timeout=15, what="the program to end")
            self.assertEqual(app.returncode, 0)
            self.assertTrue(os.path.isfile(exe), "installed again")

            # The uninstaller, as a person starts it: it offers to close the
            # program; Cancel stops it and leaves everything as it was.
            app = ws.launch(exe)
            ws.wait_docked()
            uninstaller = subprocess.Popen(["wine", os.path.join(folder, "uninstall.exe")],
                                           env=ws.env, stdin=subprocess.DEVNULL,
                                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            ws.apps.append(uninstaller)
            box = wait_until(lambda: ws.windows(name="Uninstall"), timeout=30,
                             what="the uninstaller's question")[0]
            ws.screenshot("uninstall-while-running.png")
            said = " ".join(ws.ocr(ws.window_screenshot(box, "uninstall-question.png"),
                                   scale=300, psm=6).split())
            self.assertIn("is running", said)
            ws.xdotool("windowactivate", "--sync", box, check=False)
            ws.xdotool("key", "Escape")  # Cancel
            wait_until(lambda: not ws.windows(name="Uninstall"), timeout=15,
                       what="the uninstaller to stop")
            self.assertTrue(self.running(app), "the program runs on")
            self.assertTrue(os.path.isfile(exe), "nothing removed")

            # Silently (Ok by default): the program ends, then all of it goes.
            ws.wine_cmd([os.path.join(folder, "uninstall.exe"), "/S"], timeout=60)
            wait_until(lambda: not self.running(app), timeout=15, what="the program to end")
            wait_until(lambda: not os.path.exists(folder), timeout=20,
                       what="the program's folder removed")
            self.assertEqual(ws.reg_query(UNINSTALL_KEY), {})
            self.assertIsNone(ws.docked_icon(cls=ICON_CLASS), "the icon is gone")


if __name__ == "__main__":
    unittest.main()
