"""Idle cost of the running program in a headless desktop session: memory,
CPU time, context switches and the time until its tray icon is docked.

    bench/idle.sh [--seconds N]
"""
import argparse
import glob
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "e2e"))
from xsession import XSession, wait_until  # noqa: E402

TICKS = os.sysconf("SC_CLK_TCK")


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS  # utime + stime


def context_switches(pid):
    total = 0
    for status in glob.glob(f"/proc/{pid}/task/*/status"):
        try:
            with open(status) as f:
                for line in f:
                    if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
                        total += int(line.split()[1])
        except FileNotFoundError:
            pass  # a thread that ended meanwhile
    return total


def memory_kb(pid):
    values = {}
    with open(f"/proc/{pid}/smaps_rollup") as f:
        for line in f:
            key, _, rest = line.partition(":")
            if key in ("Rss", "Pss"):
                values[key] = int(rest.split()[0])
    return values


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--seconds", type=int, default=120, help="idle time to measure")
    args = parser.parse_args()

    with XSession("bench-idle") as xs:
        started = time.monotonic()
        app = xs.start_app()
        xs.wait_docked(timeout=30)
        docked = time.monotonic() - started
        time.sleep(2)  # let start-up settle before measuring
        cpu0, cs0, t0 = cpu_seconds(app.pid), context_switches(app.pid), time.monotonic()
        time.sleep(args.seconds)
        cpu1, cs1, t1 = cpu_seconds(app.pid), context_switches(app.pid), time.monotonic()
        mem = memory_kb(app.pid)
        minutes = (t1 - t0) / 60
        print(f"machine: {os.uname().machine}, {os.cpu_count()} cores, {os.uname().release}")
        print(f"idle measured:        {t1 - t0:.1f} s")
        print(f"resident set (Rss):   {mem['Rss'] / 1024:.1f} MB")
        print(f"proportional (Pss):   {mem['Pss'] / 1024:.1f} MB")
        print(f"CPU per idle minute:  {(cpu1 - cpu0) / minutes:.3f} s")
        print(f"context switches:     {(cs1 - cs0) / (t1 - t0):.2f} per second (all threads)")
        print(f"tray icon docked in:  {docked:.2f} s after launch")


if __name__ == "__main__":
    main()
