"""A settings folder that cannot be written (a read-only bind mount in a
private mount namespace): Ok says which file could not be saved and why, and
the settings stay in force for the run. A damaged store there cannot be moved
aside: the program says so and runs with the default settings."""
import os
import re
import shutil
import unittest

import atspi
from mainwindow import ProgramSession
from xsession import wait_until

STORE = ("REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\SOFTWARE\\VORN\\Oskavelder]\r\n"
         "\"g_TijdTotPauze\"=\"3000\"\r\n\"g_MinimumPauze\"=\"300\"\r\n\r\n")


def read_only_launcher(xs, folder):
    """A script that runs the program with folder mounted read-only for it alone."""
    script = os.path.join(xs.bin, "run-read-only")
    user_ns = "" if os.geteuid() == 0 else "-r"
    with open(script, "w") as f:
        f.write("#!/bin/sh\n"
                f"exec unshare {user_ns} -m sh -c 'mount --bind \"$1\" \"$1\" && "
                "mount -o remount,bind,ro \"$1\" && exec \"$2\"' sh "
                f"'{folder}' '{os.path.abspath(os.environ.get('TEMPOLINO_EXE', 'build/rsitempolino'))}'\n")
    os.chmod(script, 0o755)
    return script


def message(xs, part):
    return wait_until(lambda: [t for t in atspi.labels(xs) if part in t], timeout=10,
                      what=f"a message with {part!r}")[0]


@unittest.skipUnless(shutil.which("unshare"), "needs unshare")
class ReadOnlyStore(unittest.TestCase):
    def test_ok_tells_that_the_store_was_not_saved_and_the_settings_stay(self):
        with ProgramSession("store-readonly") as xs:
            store = xs.store_file()
            os.makedirs(os.path.dirname(store))
            with open(store, "w", newline="") as f:
                f.write(STORE)
            xs.launch(read_only_launcher(xs, os.path.dirname(store)))
            xs.show_main()
            xs.enter_work_time("3000", "1800")

            told = message(xs, "could not be saved")
            self.assertIn(store, told)
            self.assertIn("Read-only file system", told)
            box = xs.wait_for_window("RSITempolino")
            xs.window_screenshot(box, "readonly-told.png")
            xs.xdotool("windowactivate", "--sync", box, check=False)
            xs.xdotool("key", "Return")
            xs.wait_window_gone("Settings")
            with open(store, newline="") as f:
                self.assertEqual(f.read(), STORE, "the store is as it was")
            # In force for this run all the same.
            self.assertRegex(xs.label("Time till next break:"), r"^00:(30:00|29:\d\d)$")
            self.assertIsNone(xs.app.poll())

    def test_a_damaged_store_that_cannot_be_moved_is_told_and_the_defaults_run(self):
        with ProgramSession("store-readonly-damaged") as xs:
            store = xs.store_file()
            os.makedirs(os.path.dirname(store))
            with open(store, "wb") as f:
                f.write(b"\x00garbage")
            xs.launch(read_only_launcher(xs, os.path.dirname(store)))
            told = message(xs, "could not be moved aside")
            self.assertIn(store, told)
            self.assertIn("Read-only file system", told)
            box = xs.wait_for_window("RSITempolino")
            xs.xdotool("windowactivate", "--sync", box, check=False)
            xs.xdotool("key", "Return")
            xs.wait_window_gone("RSITempolino")
            xs.show_main()
            wait_until(lambda: re.match(r"^(01:00:00|00:59:\d\d)$", xs.label("Time till next break:")),
                       timeout=5, what="the default work time counting down")
            with open(store, "rb") as f:
                self.assertEqual(f.read(), b"\x00garbage")


if __name__ == "__main__":
    unittest.main()
