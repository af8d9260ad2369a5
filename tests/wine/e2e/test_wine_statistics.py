"""The Windows program under Wine with the record of activity and breaks on
(as the registry keeps it): a break taken and one ignored; the day's file in
%LOCALAPPDATA%\\RSI Tempolino in the log's form; the Statistics window shows
today's figures (read through the Win32 API) and its chart. With the record
off no file is written."""
import glob
import os
import unittest

import activitylog
from wine_break_choices import BREAK, MAIN, set_values, shown
from session import clear_of_midnight
from winesession import WineSession, wait_until

STATS = "Statistics"


def data_folders(ws):
    return glob.glob(os.path.join(ws.prefix, "drive_c", "users", "*", "AppData", "Local",
                                  "RSI Tempolino"))


def todays_words(ws):
    [folder] = data_folders(ws)
    return activitylog.todays_words(folder)


def value_after(window, caption):
    """The text of the control that follows the caption's label."""
    texts = [c["text"] for c in window.children]
    return texts[texts.index(caption) + 1]


class WineStatisticsTest(unittest.TestCase):
    def test_a_break_taken_and_one_ignored(self):
        clear_of_midnight(150)
        with WineSession("wine-statistics") as ws:
            set_values(ws, ("KeepRecord", "-1"))
            # Work time 12 s, minimum break 12 s, no microbreaks. Ignore is
            # offered from the break's third second on: the click must come
            # before the break is over, which a busy machine takes a few
            # seconds over.
            ws.launch(ws.app_copy(settings="12\n12\n0\n"))
            ws.wait_docked()
            with ws.working():
                ws.wait_win32(BREAK, timeout=40)
                ws.wait_win32_gone(BREAK, timeout=30)  # runs its course
                ignore = wait_until(lambda: shown(ws, "Ignore"), timeout=40, step=0.3,
                                    what="the second break's Ignore")
                ws.click_control(ignore)
                ws.wait_win32_gone(BREAK, timeout=10)
            self.assertEqual(todays_words(ws)[:6],
                             ["PROGRAM__START", "_STATE_ACTIVE_", "BREAK____SHOWN",
                              "BREAK____TAKEN", "BREAK____SHOWN", "BREAK__IGNORED"])
            ws.wait_win32(MAIN)  # up after the Ignore
            ws.menu("i")
            stats = ws.wait_win32(STATS)
            self.assertEqual(value_after(stats, "Breaks due:"), "2")
            self.assertEqual(value_after(stats, "Breaks taken:"), "1")
            self.assertEqual(value_after(stats, "Breaks ignored:"), "1")
            self.assertEqual(value_after(stats, "Natural breaks:"), "0")
            self.assertRegex(value_after(stats, "Active time:"), r"^00:00:[0-5]\d$")
            self.assertNotEqual(value_after(stats, "Active time:"), "00:00:00")
            ws.window_screenshot(ws.x_window(STATS), "wine-statistics.png")
            ws.click_control(ws.control(stats, "Last &30 days"))
            wait_until(lambda: any(c["text"] == "Last 30 days" for c in ws.win32(STATS).children),
                       timeout=10, step=0.3, what="the 30 days shown")
            ws.window_screenshot(ws.x_window(STATS), "wine-statistics-30-days.png")
            ws.click_control(ws.control(stats, "&Close"))
            ws.wait_win32_gone(STATS, timeout=10)

    def test_with_the_record_off_no_file_is_written(self):
        with WineSession("wine-statistics-off") as ws:
            ws.launch(ws.app_copy(settings="10\n5\n0\n"))
            ws.wait_docked()
            with ws.working():
                ws.wait_win32(BREAK, timeout=40)
                ws.wait_win32_gone(BREAK, timeout=20)
            self.assertEqual(data_folders(ws), [])


if __name__ == "__main__":
    unittest.main()
