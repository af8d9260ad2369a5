"""The program's daily activity files as the tests read them, on Linux and
under Wine: the file's name for a day, and the status words of a file after
every line's form has been checked."""
import datetime
import os
import re

# A record as the log writes it: date (day without a leading zero), time,
# a 14-character status word, and the tail of the two that have one.
LINE = re.compile(r"\d{4}-\d\d-\d{1,2} \d\d:\d\d:\d\d ("
                  r"_STATE_ACTIVE_ INACTIVE_TIME: \d{7}|"
                  r"STATE_INACTIVE _ACTIVE_TIME_: \d{7} ACTIVESECONDS: \d{7} PERC: \S+%|"
                  r"[A-Z_]{14})")


def log_name(day):
    return f"rs{day.year:04d}-{day.month:02d}-{day.day}.log"


def todays_words(folder):
    """The status words of today's file in the folder, in order; every line
    must have the log's form and end with CR LF."""
    with open(os.path.join(folder, log_name(datetime.date.today())), "rb") as f:
        data = f.read()
    assert data.endswith(b"\r\n"), data[-40:]
    lines = data[:-2].split(b"\r\n")
    for line in lines:
        assert LINE.fullmatch(line.decode("ascii")), line
    return [line.decode().split(" ")[2] for line in lines]
