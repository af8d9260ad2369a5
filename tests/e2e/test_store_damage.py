"""A damaged settings store never keeps the program from starting: the damaged
file (or folder) is kept beside the store, the user is told once with both
paths, the program runs with the default settings, and the next confirmed
settings dialog writes a sound store."""
import os
import re
import unittest

import atspi
from mainwindow import ProgramSession
from xsession import wait_until

GARBAGE = bytes(range(256)) * 4 + b'\n"unterminated'


def kept_beside(store):
    folder = os.path.dirname(store)
    prefix = os.path.basename(store) + ".damaged-"
    return [os.path.join(folder, n) for n in os.listdir(folder) if n.startswith(prefix)]


class DamagedStore(unittest.TestCase):
    def run_with_damage(self, name, damage, check_kept):
        with ProgramSession(name) as xs:
            store = xs.store_file()
            os.makedirs(os.path.dirname(store), exist_ok=True)
            damage(store)
            xs.launch()  # the tray icon docks
            box = xs.wait_for_window("RSITempolino")
            told = wait_until(lambda: [t for t in atspi.labels(xs) if "could not be read" in t],
                              timeout=10, what="the message about the damaged store")
            kept = kept_beside(store)
            self.assertEqual(len(kept), 1, os.listdir(os.path.dirname(store)))
            self.assertIn(store, told[0])
            self.assertIn(kept[0], told[0])
            check_kept(kept[0])
            self.assertFalse(os.path.exists(store))
            xs.window_screenshot(box, name + "-told.png")
            xs.xdotool("windowactivate", "--sync", box, check=False)
            xs.xdotool("key", "Return")
            xs.wait_window_gone("RSITempolino")
            self.assertIsNone(xs.app.poll(), "the program runs on")

            # The countdown runs from the default work time.
            xs.show_main()
            wait_until(lambda: re.match(r"^(01:00:00|00:59:\d\d)$", xs.label("Time till next break:")),
                       timeout=5, what="the default work time counting down")
            xs.enter_work_time("3600", "1800")
            xs.wait_window_gone("Settings")
            with open(store, encoding="utf-8") as f:
                self.assertIn('"g_TijdTotPauze"="1800"', f.read())
            check_kept(kept[0])  # still there, untouched
            xs.next_tick()  # a message from Ok would be up by now
            self.assertFalse(xs.windows(name="RSITempolino"), "told once, not again at Ok")

    def test_garbage_bytes(self):
        def damage(store):
            with open(store, "wb") as f:
                f.write(GARBAGE)

        def check_kept(kept):
            with open(kept, "rb") as f:
                self.assertEqual(f.read(), GARBAGE)
        self.run_with_damage("store-garbage", damage, check_kept)

    def test_folder_at_the_store_path(self):
        def damage(store):
            os.makedirs(os.path.join(store, "something"))

        def check_kept(kept):
            self.assertTrue(os.path.isdir(os.path.join(kept, "something")))
        self.run_with_damage("store-folder", damage, check_kept)


if __name__ == "__main__":
    unittest.main()
