"""Started with no display to show windows on, the program says so in one line
on standard error and ends with status 1, instead of Qt's abort (134)."""
import os
import subprocess
import tempfile
import unittest

from xsession import EXE


class NoDisplay(unittest.TestCase):
    def test_one_line_and_status_1(self):
        with tempfile.TemporaryDirectory(prefix="tempolino-nodisplay-") as root:
            os.chmod(root, 0o700)
            base = {"PATH": "/usr/bin:/bin", "HOME": root, "XDG_RUNTIME_DIR": root,
                    "XDG_CONFIG_HOME": os.path.join(root, "config"),
                    "DBUS_SESSION_BUS_ADDRESS": "disabled:", "LANG": "C.UTF-8"}
            cases = [
                ("neither variable", {}),
                ("empty variables", {"DISPLAY": "", "WAYLAND_DISPLAY": ""}),
                ("xcb asked for, no X server", {"QT_QPA_PLATFORM": "xcb"}),
                ("an X display that is not there", {"DISPLAY": ":9731"}),
                ("a compositor that is not there", {"WAYLAND_DISPLAY": "wayland-tempolino-none"}),
                ("Wayland asked for, no compositor",
                 {"QT_QPA_PLATFORM": "wayland", "WAYLAND_DISPLAY": "wayland-tempolino-none"}),
            ]
            for name, extra in cases:
                with self.subTest(name):
                    r = subprocess.run([EXE], env=dict(base, **extra), capture_output=True,
                                       text=True, timeout=30)
                    self.assertEqual(r.returncode, 1, r.stderr)
                    lines = r.stderr.splitlines()
                    self.assertEqual(len(lines), 1, r.stderr)
                    self.assertIn("no display", lines[0])
                    self.assertIn("DISPLAY", lines[0])
                    self.assertFalse(os.path.exists(os.path.join(root, "config", "rsitempolino")),
                                     "nothing written")


if __name__ == "__main__":
    unittest.main()
