"""The Windows program under Wine in the user's display language: with a
German one (Wine takes it from LC_ALL) its main window and break screen show
German texts, read through the Win32 API; with the C locale (an English
display language) exactly its own English texts."""
import os
import shutil
import unittest

from winesession import WIN_EXE, WineSession, wait_until

MAIN = "RSI Tempolino"
GERMAN = {
    "env": {"LC_ALL": "de_DE.UTF-8"},
    "main": ["Eingestellte Pause:", "00:00:10 Std.", "Untätig (Sek.):", "Mikropause in:",
             "Zeit bis zur Pause:"],
    "break": "Pause!",
    "ignore": "Ignorieren ( 30 Sek.)",
}
C_LOCALE = {
    "env": {"LC_ALL": "C"},
    "main": ["Breaktime setting:", "00:00:10 uur", "Idle time (sec):", "Microbreak in:",
             "Time till next break:"],
    "break": "Break!",
    "ignore": "Ignore ( 30 sec)",
}


class WineTranslationsTest(unittest.TestCase):
    def shown_texts(self, window):
        return [c["text"] for c in window.children if c["visible"] and c["text"]]

    def run_language(self, name, language):
        with WineSession(name) as ws:
            # Work time 12 s, minimum break 10 s, no microbreaks; the
            # catalogues beside the copy, as the installer puts them.
            exe = ws.app_copy(settings="12\n10\n0\n")
            shutil.copytree(os.path.join(os.path.dirname(WIN_EXE), "locale"),
                            os.path.join(os.path.dirname(exe), "locale"))
            ws.launch(exe, extra_env=language["env"])
            icon = ws.wait_docked()
            ws.click_icon(icon, 1)
            seen = []

            def main_reads():
                main = ws.win32(MAIN)
                seen[:] = self.shown_texts(main) if main else []
                return all(text in seen for text in language["main"])
            try:
                wait_until(main_reads, timeout=15, step=0.3, what="the main window's captions")
            except TimeoutError:
                self.fail(f"the main window shows {seen}")
            ws.window_screenshot(ws.x_window(MAIN), f"{name}-main-window.png")
            with ws.working():
                ws.wait_for_window(language["break"], timeout=40)

                def ignore_offered():
                    screen = ws.win32(language["break"])
                    seen[:] = self.shown_texts(screen) if screen else []
                    return language["ignore"] in seen
                try:
                    wait_until(ignore_offered, timeout=10, step=0.3, what="Ignore offered")
                except TimeoutError:
                    self.fail(f"the break screen shows {seen}")
                ws.window_screenshot(ws.x_window(language["break"]), f"{name}-break-screen.png")

    def test_a_german_display_language_shows_german_texts(self):
        self.run_language("wine-i18n-de", GERMAN)

    def test_the_c_locale_shows_the_programs_own_texts(self):
        self.run_language("wine-i18n-c", C_LOCALE)


if __name__ == "__main__":
    unittest.main()
