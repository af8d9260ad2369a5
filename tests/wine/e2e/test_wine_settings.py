"""The Windows program under Wine: the settings dialog from the main
window's menu, its values confirmed with Ok land in the registry (read with
wine reg query) together with the Run value."""
import unittest

from winesession import WineSession, wait_until

MAIN = "RSI Tempolino"
SETTINGS_KEY = r"HKCU\SOFTWARE\VORN\Oskavelder"
RUN_KEY = r"HKCU\SOFTWARE\Microsoft\Windows\CurrentVersion\Run"


class WineSettingsTest(unittest.TestCase):
    def replace_text(self, ws, edit, text):
        ws.click_control(edit)
        ws.xdotool("key", "End")
        ws.xdotool("key", "--repeat", 12, "BackSpace")
        ws.xdotool("type", "--delay", 50, text)

    def test_ok_writes_the_settings_and_the_run_value(self):
        with WineSession("wine-settings") as ws:
            exe = ws.app_copy()
            ws.launch(exe)
            icon = ws.wait_docked()
            self.assertEqual(ws.reg_query(SETTINGS_KEY), {}, "nothing stored before Ok")
            ws.click_icon(icon, 1)
            main = ws.wait_win32(MAIN)
            ws.menu("s")
            dialog = ws.wait_win32("Settings")
            self.assertFalse(ws.win32(MAIN).fields["enabled"], "the main window waits")
            # Filled from the defaults at activation.
            edit_work = ws.control_at(dialog, 213, 48)
            self.assertEqual(edit_work["text"], "3600")
            self.assertEqual(ws.control_at(dialog, 213, 72)["text"], "300")
            self.assertEqual(ws.control_at(dialog, 144, 120)["text"], "Break!")
            self.assertEqual(ws.control_at(dialog, 213, 22)["text"], "300")
            self.assertEqual(ws.control_at(dialog, 213, 95)["text"], "30")
            startup = ws.control_at(dialog, 137, 170)
            self.assertEqual(startup["text"], "Run on system startup")
            # Never confirmed: checked, so that this first Ok enters log-on start.
            self.assertEqual(startup["checked"], 1)
            ws.window_screenshot(ws.x_window("Settings"), "settings-dialog.png")

            self.replace_text(ws, edit_work, "1234")
            self.replace_text(ws, ws.control_at(dialog, 144, 120), "Rust nu")
            ws.click_control(ws.control(dialog, text="Ok", cls="Button"))
            ws.wait_win32_gone("Settings")

            values = wait_until(lambda: ws.reg_query(SETTINGS_KEY), timeout=10,
                                what="the settings key")
            self.assertEqual(values["g_TijdTotPauze"], ("REG_SZ", "1234"))
            self.assertEqual(values["g_MinimumPauze"], ("REG_SZ", "300"))
            self.assertEqual(values["g_Message"], ("REG_SZ", "Rust nu"))
            self.assertEqual(set(values), {"g_TijdTotPauze", "g_MinimumPauze", "g_Message",
                                           "g_MicroPauzeTijd", "g_IgnoreTime",
                                           "g_MaximizeBreakScreen"})
            run = ws.reg_query(RUN_KEY)
            self.assertIn("RSITempolino", run)
            kind, command = run["RSITempolino"]
            self.assertEqual(kind, "REG_SZ")
            self.assertTrue(command.lower().endswith("\\app\\rsitempolino.exe"), command)
            # The main window shows the new work time.
            main = ws.wait_win32(MAIN)
            self.assertTrue(main.fields["enabled"])
            self.assertRegex(ws.control_at(main, 200, 112)["text"], r"^( 1234|00:20:3\d)$")


if __name__ == "__main__":
    unittest.main()
