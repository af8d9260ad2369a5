"""The command line of the real program: --help and --version answer without a
display and without reaching a running instance; anything unknown is refused
with exit status 2."""
import os
import subprocess
import tempfile
import unittest

from mainwindow import TITLE, ProgramSession
from xsession import EXE

VERSION = os.environ.get("TEMPOLINO_VERSION", "")


def run_bare(args, stdout=subprocess.PIPE):
    """Runs the program with no display, no session bus and an empty HOME."""
    with tempfile.TemporaryDirectory(prefix="tempolino-cli-") as home:
        env = {"PATH": "/usr/bin:/bin", "HOME": home, "LANG": "C.UTF-8",
               "XDG_RUNTIME_DIR": home, "XDG_CONFIG_HOME": os.path.join(home, "config")}
        result = subprocess.run([EXE, *args], env=env, stdout=stdout, stderr=subprocess.PIPE,
                                stdin=subprocess.DEVNULL, text=True, timeout=20)
        left = os.listdir(home)
    return result, left


class CommandLineTest(unittest.TestCase):
    def test_questions_are_answered_without_a_display(self):
        for args in (["--help"], ["-h"], ["--version", "--help"]):
            with self.subTest(args=args):
                result, left = run_bare(args)
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertEqual(result.stderr, "")
                if args[0] == "--version":
                    self.assertEqual(result.stdout, f"rsitempolino {VERSION}\n")
                else:
                    self.assertTrue(result.stdout.startswith("Usage: rsitempolino"), result.stdout)
                    self.assertIn("--version", result.stdout)
                self.assertEqual(left, [], "nothing written to HOME, config or runtime folder")

    def test_unknown_options_are_refused_in_one_line(self):
        for args in (["--bogus"], ["-v"], ["notes.txt"], ["--help", "--frobnicate"],
                     ["-platform"]):
            with self.subTest(args=args):
                result, left = run_bare(args)
                self.assertEqual(result.returncode, 2)
                self.assertEqual(result.stdout, "")
                self.assertRegex(result.stderr, r"^rsitempolino: [^\n]+\n$")
                self.assertIn(args[-1], result.stderr)
                self.assertEqual(left, [])

    def test_an_answer_that_cannot_be_written_is_a_failure(self):
        with open("/dev/full", "w") as full:
            result, _ = run_bare(["--help"], stdout=full)
        self.assertEqual(result.returncode, 1)
        self.assertIn("rsitempolino: ", result.stderr)

    def test_questions_leave_the_running_program_alone(self):
        with ProgramSession("cli-running") as xs:
            xs.launch()
            for args in (["--help"], ["--version"], ["--bogus"]):
                p = subprocess.run([EXE, *args], env=xs.env, capture_output=True, text=True,
                                   timeout=20)
                self.assertEqual(p.returncode, 2 if args == ["--bogus"] else 0, args)
            # The program has gone round its loop to a tick since: a show
            # request would have brought the window up by then.
            xs.next_tick()
            self.assertFalse(xs.main_visible(), "no option reached the running program")
            self.assertIsNone(xs.app.poll())
            # A plain second start still brings up the running one's window.
            second = xs.start_app()
            self.assertEqual(second.wait(10), 0)
            xs.wait_for_window(TITLE)


if __name__ == "__main__":
    unittest.main()
