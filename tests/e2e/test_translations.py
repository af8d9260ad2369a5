"""The program in the user's language, as a screen reader reads it (AT-SPI):
started with LANGUAGE=de it shows German captions in its main window and on
its break screen; with LANG=C (LANGUAGE set or not) exactly its own English
texts, as gettext ignores LANGUAGE in the C locale."""
import os
import re
import shutil
import subprocess
import unittest

import atspi
from mainwindow import TITLE, ProgramSession
from xsession import wait_until

BUILD = os.environ.get("TEMPOLINO_BUILD", "build")
T = r"\d\d:\d\d:\d\d"

# What a language shows: the main window's names in reading order (menu,
# captions, values), and the break screen's title and names.
GERMAN = {
    "env": {"LANGUAGE": "de"},  # the session's LANG and LC_ALL are C.UTF-8
    "main": ["", "Menü", "", "Eingestellte Pause:", "00:00:10 Std.", "Untätig (Sek.):",
             re.compile(r" ?\d+"), "Mikropause in:", re.compile(T),
             "Zeit bis zur Pause:", re.compile(T)],
    "break": "Pause!",
    "break names": ["", "Fortschritt der Pause", re.compile(f"Uhr {T}"),
                    re.compile(f"Verbleibende Zeit {T}"), "Ignorieren ( 30 Sek.)"],
}
C_LOCALE = {
    "env": {"LANG": "C", "LC_ALL": "", "LANGUAGE": "de"},
    "main": ["", "Menu", "", "Breaktime setting:", "00:00:10 uur", "Idle time (sec):",
             re.compile(r" ?\d+"), "Microbreak in:", re.compile(T),
             "Time till next break:", re.compile(T)],
    "break": "Break!",
    "break names": ["", "Break progress", re.compile(f"Clock {T}"),
                    re.compile(f"Time left {T}"), "Ignore ( 30 sec)"],
}


def matches(names, wanted):
    return len(names) == len(wanted) and all(
        n == w if isinstance(w, str) else w.fullmatch(n) is not None
        for n, w in zip(names, wanted))


class TranslationsTest(unittest.TestCase):
    def names(self, xs, role, name):
        return [n["name"] for n in atspi.window(xs, role, name)[1:]]

    def wait_reads(self, xs, role, name, wanted):
        seen = []

        def reads():
            seen[:] = self.names(xs, role, name)
            return matches(seen, wanted)
        try:
            wait_until(reads, timeout=10, step=0.3, what=f"the {role} {name!r}")
        except TimeoutError:
            self.fail(f"{role} {name!r} reads {seen}")

    def run_language(self, name, language):
        with ProgramSession(name) as xs:
            # Work time 12 s, minimum break 10 s, no microbreaks; the
            # catalogues beside the copy, as beside the built program.
            exe = xs.app_copy(settings="a=12\nb=10\nc=0\n")
            shutil.copytree(os.path.join(BUILD, "locale"),
                            os.path.join(os.path.dirname(exe), "locale"))
            xs.app = xs.start_app(exe, extra_env=dict(atspi.APP_ENV, **language["env"]))
            xs.icon = xs.wait_docked()
            main = xs.show_main()
            self.wait_reads(xs, "frame", TITLE, language["main"])
            xs.window_screenshot(main, f"{name}-main-window.png")
            xs.work_until(lambda: xs.windows(name=language["break"]), timeout=30,
                          what=language["break"])
            # The Ignore button from the third second.
            self.wait_reads(xs, "alert", language["break"], language["break names"])
            xs.window_screenshot(xs.windows(name=language["break"])[0], f"{name}-break-screen.png")

    def test_language_de_shows_german_captions(self):
        self.run_language("i18n-de", GERMAN)

    def test_the_c_locale_shows_the_programs_own_texts(self):
        self.run_language("i18n-c", C_LOCALE)


class CommandLineTest(unittest.TestCase):
    """The command line answers in the user's language too: the catalogue is
    read before the arguments are."""
    CASES = [
        ({"LANGUAGE": "de"}, ["--help"], 0, "stdout", "Aufruf: rsitempolino [OPTION]\n"),
        ({"LANGUAGE": "fr"}, ["--bogus"], 2, "stderr",
         "rsitempolino: option inconnue « --bogus » (voir « rsitempolino --help »)\n"),
        ({"LANG": "C", "LANGUAGE": "de"}, ["--bogus"], 2, "stderr",
         "rsitempolino: unknown option '--bogus' (see 'rsitempolino --help')\n"),
    ]

    def test_answers_in_the_users_language(self):
        exe = os.environ.get("TEMPOLINO_EXE", os.path.join(BUILD, "rsitempolino"))
        for env, args, status, stream, start in self.CASES:
            with self.subTest(env=env, args=args):
                run_env = {k: v for k, v in os.environ.items()
                           if k not in ("LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG")}
                run_env.update({"LANG": "C.UTF-8"}, **env)
                done = subprocess.run([exe] + args, env=run_env, capture_output=True,
                                      timeout=20, text=True, encoding="utf-8")
                self.assertEqual(done.returncode, status)
                self.assertTrue(getattr(done, stream).startswith(start), getattr(done, stream))


if __name__ == "__main__":
    unittest.main()
