"""Idle cost of the running program in a headless desktop session: memory,
CPU time, context switches and the time until its tray icon is docked.

    bench/idle.sh [--seconds N] [--peers]

With --peers, Debian's workrave, safeeyes and rsibreak are installed (when
missing) and measured the same way, each in a fresh session of its own, and
our figures are printed as ratios to the best peer's.

A program's figures are those of all the processes started from its launch:
the launched process, its descendants and whatever stays in the session it
was started in. The session's own helpers (Xvfb, dbus-daemon, openbox,
trayer) and the processes the session bus starts on request are not counted;
the latter are listed apart. Every program gets a private, empty bus of the
system type as well (one peer does not start without a system bus).
"""
import argparse
import glob
import os
import re
import shutil
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "e2e"))
from xsession import EXE, XSession  # noqa: E402

TICKS = os.sysconf("SC_CLK_TCK")
DOCK_TIMEOUT = 30
SETTLE = 2  # seconds after docking before measuring
PEERS = ("workrave", "safeeyes", "rsibreak")  # Debian package = command name


# ---- installing the peers ---------------------------------------------------
def installed(package):
    out = subprocess.run(["dpkg-query", "-W", "-f=${Status}", package],
                         capture_output=True, text=True).stdout
    return "install ok installed" in out


def own_recommends(package):
    """The package's own Recommends (first of each set of alternatives)."""
    out = subprocess.run(["apt-cache", "show", "--no-all-versions", package],
                         capture_output=True, text=True).stdout
    names = []
    for line in out.splitlines():
        if line.startswith("Recommends:"):
            for item in line.split(":", 1)[1].split(","):
                names.append(item.split("|")[0].split("(")[0].strip())
    return names


def install_peers():
    missing = [p for p in PEERS if not installed(p)]
    if not missing:
        print(f"peers already installed: {', '.join(PEERS)}")
        return
    sudo = [] if os.geteuid() == 0 else ["sudo"]
    env = dict(os.environ, DEBIAN_FRONTEND="noninteractive")
    subprocess.run(sudo + ["apt-get", "update", "-qq"], env=env, check=True)
    # The peers' own recommendations come along (a tray indicator library,
    # for one); those of their dependencies would bring a whole init system.
    extra = [r for p in missing for r in own_recommends(p) if r and not installed(r)]
    print(f"installing: {' '.join(missing + extra)}", flush=True)
    subprocess.run(sudo + ["apt-get", "install", "-y", "-qq", "--no-install-recommends",
                           *missing, *extra], env=env, check=True,
                   stdout=subprocess.DEVNULL)


def version(package):
    return subprocess.run(["dpkg-query", "-W", "-f=${Version}", package],
                          capture_output=True, text=True).stdout.strip()


# ---- reading /proc ----------------------------------------------------------
def stat_fields(pid):
    """Fields of /proc/PID/stat from the state on (comm may hold spaces)."""
    with open(f"/proc/{pid}/stat") as f:
        head, _, tail = f.read().rpartition(")")
    return head.split("(", 1)[1], tail.split()


def process_table():
    """pid -> (ppid, session, start time, comm, state) for every process there is."""
    table = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                comm, f = stat_fields(entry)
            except (FileNotFoundError, ProcessLookupError, IndexError):
                continue
            table[int(entry)] = (int(f[1]), int(f[3]), int(f[19]), comm, f[0])
    return table


def descendants(root, table):
    children = {}
    for pid, (ppid, *_rest) in table.items():
        children.setdefault(ppid, []).append(pid)
    found, todo = set(), [root]
    while todo:
        pid = todo.pop()
        for child in children.get(pid, []):
            if child not in found:
                found.add(child)
                todo.append(child)
    return found


def own_processes(root, table):
    """The launched process (the leader of its own session), its descendants,
    and what stays in that session after a double fork."""
    pids = descendants(root, table) | {p for p, v in table.items() if v[1] == root}
    if root in table:
        pids.add(root)
    return pids


def cpu_ticks(pid):
    """CPU time of the process and of the children it has waited for."""
    f = stat_fields(pid)[1]
    return sum(int(v) for v in f[11:15])  # utime, stime, cutime, cstime


def thread_switches(pid):
    """tid -> voluntary + involuntary context switches, for each live thread."""
    counts = {}
    for status in glob.glob(f"/proc/{pid}/task/*/status"):
        tid = int(status.split("/")[4])
        try:
            with open(status) as f:
                counts[tid] = sum(int(line.split()[1]) for line in f if line.startswith(
                    ("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")))
        except (FileNotFoundError, ProcessLookupError):
            pass  # a thread that ended meanwhile
    return counts


def memory_kb(pid):
    values = {"Rss": 0, "Pss": 0}
    try:
        with open(f"/proc/{pid}/smaps_rollup") as f:
            for line in f:
                key, _, rest = line.partition(":")
                if key in values:
                    values[key] = int(rest.split()[0])
    except (FileNotFoundError, ProcessLookupError):
        pass
    return values


class Counters:
    """CPU time and context switches of a changing set of processes, sampled
    now and then. A process or thread first seen after the baseline counts
    from zero. The CPU time of a process that ended goes to its parent's
    count once the parent has waited for it, so it is dropped from the sum
    then; one whose parent is not counted keeps its last sample. Context
    switches have no such total: each thread keeps its last sample, so
    switches of a thread that lived only between two samples are missed."""

    def __init__(self):
        self.cpu = {}  # (pid, start time) -> ticks, its waited-for children's included
        self.parent = {}  # (pid, start time) -> the parent's (pid, start time)
        self.switches = {}  # (pid, start time, tid) -> switches
        self.base = None
        self.names = {}  # (pid, start time) -> command name, of every process seen

    def sample(self, pids, table):
        now = {(p, table[p][2]) for p in pids}
        for key in now:
            try:
                self.cpu[key] = cpu_ticks(key[0])
                for tid, n in thread_switches(key[0]).items():
                    self.switches[key + (tid,)] = n
            except (FileNotFoundError, ProcessLookupError, IndexError):
                continue
            self.names[key] = table[key[0]][3]
            ppid = table[key[0]][0]
            if ppid in table:
                self.parent[key] = (ppid, table[ppid][2])
        for key in [k for k in self.cpu if k not in now]:
            if self.parent.get(key) in now:
                del self.cpu[key]  # now in its parent's children's time

    def mark_baseline(self):
        self.base = (sum(self.cpu.values()), dict(self.switches))
        self.before = set(self.names)

    def started_since_baseline(self):
        return sorted(n for k, n in self.names.items() if k not in self.before)

    def deltas(self):
        cpu0, sw0 = self.base
        cpu = (sum(self.cpu.values()) - cpu0) / TICKS
        switches = sum(v - sw0.get(k, 0) for k, v in self.switches.items())
        return cpu, switches


# ---- looking at X ------------------------------------------------------------
def tray_panel(xs):
    """trayer's panel window, the one the icons are embedded in."""
    for wid in xs.windows(cls="trayer", visible=False):
        if '"panel", "trayer"' in xs.run(["xprop", "-id", str(wid), "WM_CLASS"],
                                          check=False).stdout:
            return wid
    raise RuntimeError("no trayer panel")


def embedded_windows(xs, panel):
    """(window, WM_CLASS text) for the named windows inside the panel."""
    out = xs.run(["xwininfo", "-tree", "-id", str(panel)], check=False).stdout
    found = []
    for line in out.splitlines():
        m = re.match(r'\s*(0x[0-9a-f]+) .*: \((".*")\)\s', line)
        if m:
            found.append((int(m.group(1), 16), m.group(2)))
    return found


def window_pid(xs, wid):
    out = xs.run(["xprop", "-id", str(wid), "_NET_WM_PID"], check=False).stdout
    return int(out.split("=")[1]) if "=" in out else None


def windows_of(xs, pids, visible=False):
    """Windows whose _NET_WM_PID is one of pids."""
    wins = []
    for pid in sorted(pids):
        args = ["search", "--onlyvisible", "--pid", pid] if visible else ["search", "--pid", pid]
        out = xs.xdotool(*args, check=False)
        wins += [int(w) for w in out.split()]
    return wins


def wm_class(xs, wid):
    out = xs.run(["xprop", "-id", str(wid), "WM_CLASS"], check=False).stdout
    return out.split("=", 1)[1].strip() if "=" in out else None


def docked_window(xs, panel, pids):
    """A window of the program inside trayer's panel: by its _NET_WM_PID, or,
    for a window without one, by the WM class of the program's windows."""
    inside = embedded_windows(xs, panel)
    if not inside:
        return None
    classes = None
    for wid, cls in inside:
        pid = window_pid(xs, wid)
        if pid is not None:
            if pid in pids:
                return wid
            continue
        if classes is None:
            classes = {wm_class(xs, w) for w in windows_of(xs, pids)}
        if cls.replace('" "', '", "') in classes:
            return wid
    return None


# ---- one program ------------------------------------------------------------
SYSTEM_BUS_CONFIG = """<!DOCTYPE busconfig PUBLIC
 "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <listen>unix:path={socket}</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/>
    <allow own="*"/>
    <allow send_destination="*"/>
    <allow receive_sender="*"/>
  </policy>
</busconfig>
"""


def start_system_bus(xs):
    """A private bus of the system type with no services on it: a desktop
    always has a system bus, and a program that cannot reach one at all may
    not start. The machine's own bus, where there is one, is left alone."""
    socket = os.path.join(xs.runtime, "system_bus_socket")
    config = os.path.join(xs.root, "system-bus.conf")
    with open(config, "w") as f:
        f.write(SYSTEM_BUS_CONFIG.format(socket=socket))
    bus = xs._spawn("system-bus", ["dbus-daemon", f"--config-file={config}", "--nofork",
                                   "--nopidfile"])
    deadline = time.monotonic() + 10
    while not os.path.exists(socket):
        if bus.poll() is not None or time.monotonic() > deadline:
            raise RuntimeError("the private system bus did not start")
        time.sleep(0.05)
    xs.env["DBUS_SYSTEM_BUS_ADDRESS"] = f"unix:path={socket}"
    return bus


def measure(label, argv, seconds):
    name = "bench-idle" if label == "rsitempolino" else f"bench-idle-{label}"
    with XSession(name) as xs:
        start_system_bus(xs)
        try:
            panel = tray_panel(xs)
            with open(os.path.join(xs.artifacts, f"{label}.log"), "w") as log:
                started = time.monotonic()
                proc = subprocess.Popen(argv, env=xs.env, stdout=log, stderr=subprocess.STDOUT,
                                        stdin=subprocess.DEVNULL, start_new_session=True)
            try:
                return idle_figures(xs, panel, label, proc, started, seconds)
            finally:
                table = process_table()
                end_processes(own_processes(proc.pid, table)
                              | descendants(xs.procs["dbus"].pid, table), table, proc)
        finally:
            xs._kill("system-bus")


def idle_figures(xs, panel, label, proc, started, seconds):
    root = proc.pid
    result = {"label": label, "docked": None}
    while time.monotonic() < started + DOCK_TIMEOUT:
        icon = docked_window(xs, panel, own_processes(root, process_table()))
        if icon:
            result["docked"] = time.monotonic() - started
            result["icon_class"] = wm_class(xs, icon)
            break
        time.sleep(0.02)
    time.sleep(SETTLE)

    counters = Counters()
    table = process_table()
    counters.sample(own_processes(root, table), table)
    counters.mark_baseline()
    t0 = time.monotonic()
    while time.monotonic() - t0 < seconds:
        time.sleep(min(1.0, max(0.0, seconds - (time.monotonic() - t0))))
        table = process_table()
        counters.sample(own_processes(root, table), table)
    t1 = time.monotonic()

    pids = own_processes(root, table)
    cpu, switches = counters.deltas()
    mem = [memory_kb(p) for p in pids]
    wins = windows_of(xs, pids, visible=True)
    bus_helpers = descendants(xs.procs["dbus"].pid, table)
    result.update(
        idle=t1 - t0,
        rss=sum(m["Rss"] for m in mem) / 1024,
        pss=sum(m["Pss"] for m in mem) / 1024,
        cpu=cpu / ((t1 - t0) / 60),
        switches=switches / (t1 - t0),
        processes=sorted(table[p][3] for p in pids if table[p][4] != "Z"),
        exited=proc.poll(),
        started=counters.started_since_baseline(),
        classes=sorted({c for c in (wm_class(xs, w) for w in wins) if c}),
        shown=[xs.run(["xdotool", "getwindowname", str(w)], check=False).stdout.strip()
               for w in wins if panel not in xs.ancestors(w)],
        bus_helpers=[(table[p][3], memory_kb(p)["Pss"] / 1024) for p in sorted(bus_helpers)],
    )
    xs.screenshot(f"{label}-idle.png")
    return result


def end_processes(pids, table, proc):
    """Ends the given processes, each by its pid (checked against its start
    time, so that a reused pid is left alone): first asked, then killed."""
    def alive(pid):
        try:
            f = stat_fields(pid)[1]
            return f[0] != "Z" and int(f[19]) == table[pid][2]
        except (FileNotFoundError, ProcessLookupError, IndexError):
            return False

    for sig, wait in ((signal.SIGTERM, 5.0), (signal.SIGKILL, 2.0)):
        for pid in pids:
            if alive(pid):
                try:
                    os.kill(pid, sig)
                except ProcessLookupError:
                    pass
        deadline = time.monotonic() + wait
        while time.monotonic() < deadline:
            proc.poll()
            if not any(alive(p) for p in pids):
                return
            time.sleep(0.1)


# ---- printing ---------------------------------------------------------------
FIGURES = (  # key, row label, unit, format
    ("rss", "resident set (Rss)", "MB", "{:.1f}"),
    ("pss", "proportional (Pss)", "MB", "{:.1f}"),
    ("cpu", "CPU per idle minute", "s", "{:.3f}"),
    ("switches", "context switches", "per second", "{:.2f}"),
    ("docked", "tray icon docked in", "s after launch", "{:.2f}"),
)


def print_result(r, title):
    print(f"\n{title}")
    print(f"  idle measured:        {r['idle']:.1f} s")
    print(f"  resident set (Rss):   {r['rss']:.1f} MB (summed over its processes)")
    print(f"  proportional (Pss):   {r['pss']:.1f} MB")
    print(f"  CPU per idle minute:  {r['cpu']:.3f} s")
    print(f"  context switches:     {r['switches']:.2f} per second (all threads)")
    if r["docked"] is None:
        print(f"  tray icon docked in:  not docked within {DOCK_TIMEOUT} s")
    else:
        print(f"  tray icon docked in:  {r['docked']:.2f} s after launch"
              f" (window class {r['icon_class']})")
    print(f"  processes counted:    {len(r['processes'])} ({', '.join(r['processes'])})")
    if r["started"]:
        counts = ", ".join(f"{n} x{r['started'].count(n)}" for n in sorted(set(r["started"])))
        print(f"  started while idling: {len(r['started'])} processes ({counts}), counted")
    if r["exited"] is not None:
        print(f"  note: the launched process ended with status {r['exited']}")
    print(f"  window classes:       {'; '.join(r['classes']) or 'none'}")
    if r["shown"]:
        shown = "; ".join(f'"{t}"' for t in r["shown"])
        print(f"  note: open on the screen while idling (left as it was): {shown}")
    if r["bus_helpers"]:
        helpers = ", ".join(f"{c} ({pss:.1f} MB Pss)" for c, pss in r["bus_helpers"])
        print(f"  started by the bus, not counted: {helpers}")


def print_ratios(ours, peers):
    print("\nours as a ratio to the best (lowest) peer:")
    for key, label, unit, fmt in FIGURES:
        values = [(p[key], p["label"]) for p in peers if p[key] is not None]
        if not values or ours[key] is None:
            print(f"  {label + ':':22s}n/a (no figure to compare)")
            continue
        best, who = min(values)
        ratio = f"{ours[key] / best:.2f}" if best > 0 else "n/a (best is 0)"
        print(f"  {label + ':':22s}{ratio}  (ours {fmt.format(ours[key])}, best {who}"
              f" {fmt.format(best)} {unit})")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--seconds", type=int, default=120, help="idle time to measure")
    parser.add_argument("--peers", action="store_true",
                        help="also install and measure " + ", ".join(PEERS))
    args = parser.parse_args()
    sys.stdout.reconfigure(line_buffering=True)
    if args.peers:
        install_peers()

    with open("/etc/debian_version") as f:
        debian = f.read().strip()
    print(f"machine: {os.uname().machine}, {os.cpu_count()} cores, Linux {os.uname().release},"
          f" Debian {debian}; {time.strftime('%Y-%m-%d %H:%M')}")
    ours = measure("rsitempolino", [EXE], args.seconds)
    print_result(ours, "rsitempolino (this build)")
    if not args.peers:
        return
    peers = []
    for package in PEERS:
        peers.append(measure(package, [shutil.which(package) or package], args.seconds))
        print_result(peers[-1], f"{package} {version(package)}")
    print_ratios(ours, peers)


if __name__ == "__main__":
    main()
