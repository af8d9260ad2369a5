"""The record of activity and breaks as a person uses it: switched on in the
menu, a break taken and one ignored, the day's file in the log's form, the
Statistics window showing today's figures (read through AT-SPI) and its
chart; switched off, no file at all; kept on over a restart, with files
older than a year removed at start."""
import datetime
import os
import unittest

import atspi
from mainwindow import TITLE, ProgramSession
from activitylog import log_name, todays_words
from session import clear_of_midnight
from xsession import wait_until

BREAK = "Break!"
STATS = "Statistics"
RECORD = "Keep a record of activity and breaks"


def data_folder(xs):
    return os.path.join(xs.home, ".local", "share", "rsitempolino")


def records(xs):
    """The status words of today's file, after checking every line's form."""
    return todays_words(data_folder(xs))


def figure(xs, caption):
    return atspi.label_after(xs, caption)


def charted(xs, day):
    """Whether the chart, as a screen reader reads it, has a bar for that day."""
    return any(n["name"] == "Active time and breaks per day" and
               f"{day.year:04d}-{day.month:02d}-{day.day}: " in n["description"]
               for n in atspi.tree(xs, full=True))


class StatisticsTest(unittest.TestCase):
    def test_a_break_taken_and_one_ignored_are_recorded_and_shown(self):
        clear_of_midnight(120)
        with ProgramSession("statistics") as xs:
            # A week of earlier days, for the chart to have something to show.
            os.makedirs(data_folder(xs))
            today = datetime.date.today()
            for back in range(1, 7):
                day = today - datetime.timedelta(days=back)
                d = f"{day.year:04d}-{day.month:02d}-{day.day}"
                with open(os.path.join(data_folder(xs), log_name(day)), "wb") as f:
                    f.write((f"{d} 09:00:00 PROGRAM__START\r\n"
                             f"{d} 09:00:01 _STATE_ACTIVE_ INACTIVE_TIME: 0000017\r\n"
                             f"{d} {9 + back}:00:01 BREAK____SHOWN\r\n"
                             f"{d} {9 + back}:05:01 BREAK____TAKEN\r\n"
                             f"{d} {9 + back}:30:00 PROGRAM__CLOSE\r\n").encode())
            # Work time 12 s, minimum break 12 s, no microbreaks. Ignore is
            # offered from the break's third second on: the click must come
            # before the break is over, which a busy machine takes a few
            # seconds over.
            xs.launch(xs.app_copy(settings="a=12\nb=12\nc=0\n"))
            xs.show_main()
            xs.menu("k")
            wait_until(lambda: os.path.exists(os.path.join(data_folder(xs), log_name(today))),
                       timeout=5, what="today's file")
            xs.menu("t")  # to the tray

            # The first break runs its course; the user works meanwhile.
            xs.work_until(lambda: xs.windows(name=BREAK), timeout=25, what="the first break")
            xs.wait_window_gone(BREAK, timeout=25)
            # The second one is ignored.
            screen = xs.work_until(lambda: xs.windows(name=BREAK), timeout=25,
                                   what="the second break")[0]
            atspi.wait_showing(xs, "push button", "Ignore")
            x, y, _, _ = xs.geometry(screen)
            xs.xdotool("mousemove", "--sync", x + 80 + 80, y + 112 + 12)
            xs.xdotool("click", 1)
            xs.wait_window_gone(BREAK, timeout=10)

            self.assertEqual(records(xs)[:6], ["RECORD__STARTS", "_STATE_ACTIVE_", "BREAK____SHOWN",
                                               "BREAK____TAKEN", "BREAK____SHOWN", "BREAK__IGNORED"])

            # The main window stays up after Ignore; its menu opens the window.
            xs.menu("i")
            stats = xs.wait_for_window(STATS)
            atspi.wait_showing(xs, "label", "Breaks taken:")
            self.assertEqual(figure(xs, "Breaks due:"), "2")
            self.assertEqual(figure(xs, "Breaks taken:"), "1")
            self.assertEqual(figure(xs, "Breaks ignored:"), "1")
            self.assertEqual(figure(xs, "Natural breaks:"), "0")
            active = figure(xs, "Active time:")
            self.assertRegex(active, r"^00:00:\d\d$")
            self.assertNotEqual(active, "00:00:00")
            self.assertTrue(charted(xs, today - datetime.timedelta(days=6)),
                            "the chart reads a week of days as text")
            self.assertFalse(charted(xs, today - datetime.timedelta(days=7)))
            xs.window_screenshot(stats, "statistics-7-days.png")
            xs.xdotool("key", "--clearmodifiers", "alt+3")  # Last 30 days
            wait_until(lambda: charted(xs, today - datetime.timedelta(days=29)), timeout=10,
                       what="the chart of 30 days")
            xs.window_screenshot(stats, "statistics-30-days.png")
            # Export: the save dialog offers a file in the home folder; Enter saves it.
            xs.xdotool("key", "--clearmodifiers", "alt+e")
            dialog = xs.wait_for_window("Export statistics")
            wait_until(lambda: xs.active_window() == dialog, timeout=10,
                       what="the save dialog active")
            xs.xdotool("key", "Return")
            csv = os.path.join(xs.home, "rsitempolino-statistics.csv")
            wait_until(lambda: os.path.exists(csv), timeout=10, what="the CSV file")
            xs.wait_window_gone("Export statistics")
            with open(csv, newline="") as f:
                rows = f.read().split("\r\n")
            self.assertEqual(rows[0].split(",")[:4], ["date", "active_seconds", "breaks_due",
                                                      "breaks_taken"])
            self.assertEqual(rows[-1], "")  # each line ended by CR LF
            self.assertEqual(len(rows), 1 + 7 + 1)  # the six earlier days and today
            self.assertEqual(rows[1].split(",")[0], str(today - datetime.timedelta(days=6)))
            last = rows[-2].split(",")
            self.assertEqual(last[0], str(today))
            self.assertEqual(last[2:5], ["2", "1", "1"])
            xs.xdotool("key", "--clearmodifiers", "alt+c")
            xs.wait_window_gone(STATS, timeout=10)
            self.assertIsNone(xs.app.poll())

    def test_with_the_record_off_no_file_is_written(self):
        with ProgramSession("statistics-off") as xs:
            xs.launch(xs.app_copy(settings="a=10\nb=5\nc=0\n"))
            # A whole break comes and goes: each would be a record.
            xs.work_until(lambda: xs.windows(name=BREAK), timeout=25, what="the break")
            xs.wait_window_gone(BREAK, timeout=15)
            xs.show_main()
            xs.menu("i")
            xs.wait_for_window(STATS)
            atspi.wait_showing(xs, "label", "Recording is off")
            self.assertEqual(figure(xs, "Breaks due:"), "0")
            self.assertFalse(os.path.exists(data_folder(xs)), "no data folder")

    def test_kept_on_over_a_restart_and_old_files_removed(self):
        clear_of_midnight(40)
        with ProgramSession("statistics-start") as xs:
            os.makedirs(data_folder(xs))
            today = datetime.date.today()
            old = log_name(today - datetime.timedelta(days=400))
            recent = log_name(today - datetime.timedelta(days=300))
            for name in (old, recent, "notes.txt"):
                with open(os.path.join(data_folder(xs), name), "wb") as f:
                    f.write(b"x\r\n")
            xs.write_store("REGEDIT4\n\n[HKEY_CURRENT_USER\\SOFTWARE\\VORN\\Oskavelder]\n"
                           '"KeepRecord"="-1"\n')
            xs.launch()
            path = os.path.join(data_folder(xs), log_name(today))
            wait_until(lambda: os.path.exists(path), timeout=5, what="today's file")
            self.assertEqual(records(xs)[0], "PROGRAM__START")
            self.assertEqual(sorted(os.listdir(data_folder(xs))),
                             sorted([recent, "notes.txt", log_name(today)]))
            xs.show_main()
            xs.open_menu()
            item = [n for n in atspi.tree(xs, full=True)
                    if n["name"] == RECORD]
            self.assertTrue(item and item[0]["checked"], item)


if __name__ == "__main__":
    unittest.main()
