"""Idle cost of a running program in a headless desktop session (Xvfb,
openbox, trayer): memory, CPU time, context switches, wake-ups, libraries
mapped and the time until its tray icon is docked.

    bench/idle.sh [--seconds N] [--rounds N] [--peers] [--break]
    bench/idle.sh --wayland [--no-xwayland] [--titles] [--seconds N] [--rounds N]
    bench/idle.sh --mutter [--seconds N] [--rounds N]

Measured each round, one program after the other (interleaved, so that a
slower or busier stretch of the machine falls on all of them): this build,
and the floor, the least a Qt 6 tray program can be (bench/floor: one
QSystemTrayIcon and a one-second QTimer). With --peers also Debian's
workrave, safeeyes and rsibreak (installed when missing). With --break also
this build while its break screen is open, and the floor with a small window
whose label changes every second.

A program's figures are those of all the processes started from its launch:
the launched process, its descendants and whatever stays in the session it
was started in. The session's own helpers (Xvfb, dbus-daemon, openbox,
trayer) and the processes the session bus starts on request are not counted;
the latter are listed apart. Every program gets a private, empty bus of the
system type as well (one peer does not start without a system bus).

Private memory (USS: pages mapped by no other process) depends on what else
runs: a library page that only the measured program maps counts as its own.
So that it does not depend on what the machine happens to run, one more
floor program with a window runs in a session of its own for the whole
benchmark, as any desktop runs other Qt programs; the Qt, X and font library
pages the floor touches are then shared, and USS is what the measured
program alone has: its heap, and the pages of libraries no floor needs.

Wake-ups are counted twice: from /proc, as voluntary context switches (a
thread that gives up the processor waits to be woken), and, where perf can
trace, as sched:sched_wakeup events whose woken task is one of the program's
threads (the threads alive when the measurement starts).

With --wayland the same programs idle in headless sway instead, run as the
unprivileged user of the Wayland tests (sway refuses root), with waybar as
the tray host: with Xwayland both use Qt's xcb platform (as this program
chooses where an X server answers), with --no-xwayland Qt's Wayland
platform. Docked then means listed by waybar's StatusNotifierItem watcher,
and two more rows tell what the session's own processes (the bus, sway with
Xwayland, waybar) do meanwhile: a program that asks the bus or the
compositor something every second makes them wake up too. --titles adds a
terminal (foot, not counted) whose window title changes twice a second, as
on a desktop in use: a program that follows the compositor's window list is
woken by each change.

With --mutter they run in a headless mutter (GNOME's compositor, Wayland
only) with its session bus, as root as mutter allows; mutter has no tray, so
this program shows its main window (after 3 s) and the floor runs with its
window. The session rows are then the bus and mutter.
"""
import argparse
import glob
import os
import re
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "e2e"))
from xsession import EXE, XSession  # noqa: E402

FLOOR = os.environ.get("TEMPOLINO_FLOOR", "build/bench-floor/floor")
TICKS = os.sysconf("SC_CLK_TCK")
PAGE_KB = os.sysconf("SC_PAGE_SIZE") // 1024
DOCK_TIMEOUT = 30
SETTLE = 30  # seconds after docking (or the break screen's showing) before measuring
PEERS = ("workrave", "safeeyes", "rsibreak")  # Debian package = command name
BREAK_TITLE = "Break!"
# Settings of the break run: a break after 10 s of work that lasts far longer
# than the measurement, no microbreaks; the rest as by default.
BREAK_STORE = ("REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\SOFTWARE\\VORN\\Oskavelder]\r\n"
               '"g_TijdTotPauze"="10"\r\n"g_MinimumPauze"="100000"\r\n'
               '"g_MicroPauzeTijd"="0"\r\n')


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
    """Installs the peers as a user would, with their recommended packages; a
    peer installed before without them gets them now."""
    missing = [p for p in PEERS if not installed(p)]
    extra = [r for p in PEERS if installed(p) for r in own_recommends(p) if r and not installed(r)]
    if not missing and not extra:
        print(f"peers already installed with their recommended packages: {', '.join(PEERS)}")
        return
    sudo = [] if os.geteuid() == 0 else ["sudo"]
    env = dict(os.environ, DEBIAN_FRONTEND="noninteractive")
    lock = ["-o", "DPkg::Lock::Timeout=600"]  # others may be installing too: wait
    subprocess.run(sudo + ["apt-get", *lock, "update", "-qq"], env=env, check=True)
    print(f"installing, with recommended packages: {' '.join(missing + extra)}", flush=True)
    subprocess.run(sudo + ["apt-get", *lock, "install", "-y", "-qq", "--install-recommends",
                           *missing, *extra], env=env, check=True, stdout=subprocess.DEVNULL)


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


def children_ticks(pid):
    """CPU time of the children the process has waited for."""
    f = stat_fields(pid)[1]
    return int(f[13]) + int(f[14])  # cutime, cstime


def thread_counts(pid):
    """tid -> (voluntary switches, involuntary switches, ns on a CPU), for
    each live thread (the time from schedstat, to the nanosecond)."""
    counts = {}
    for task in glob.glob(f"/proc/{pid}/task/*"):
        tid = int(task.rsplit("/", 1)[1])
        try:
            vol = invol = 0
            with open(f"{task}/status") as f:
                for line in f:
                    if line.startswith("voluntary_ctxt_switches"):
                        vol = int(line.split()[1])
                    elif line.startswith("nonvoluntary_ctxt_switches"):
                        invol = int(line.split()[1])
            with open(f"{task}/schedstat") as f:
                ns = int(f.read().split()[0])
            counts[tid] = (vol, invol, ns)
        except (FileNotFoundError, ProcessLookupError):
            pass  # a thread that ended meanwhile
    return counts


def memory_kb(pid):
    """Rss, Pss, USS (private clean + private dirty) and the private dirty
    part alone (heap, stacks, written data) in kB."""
    values = {"Rss": 0, "Pss": 0, "Private_Clean": 0, "Private_Dirty": 0}
    try:
        with open(f"/proc/{pid}/smaps_rollup") as f:
            for line in f:
                key, _, rest = line.partition(":")
                if key in values:
                    values[key] = int(rest.split()[0])
    except (FileNotFoundError, ProcessLookupError):
        pass
    values["Uss"] = values["Private_Clean"] + values["Private_Dirty"]
    return values


def libraries(pid):
    """The shared libraries a process has mapped."""
    found = set()
    try:
        with open(f"/proc/{pid}/maps") as f:
            for line in f:
                fields = line.split(None, 5)
                if len(fields) == 6:
                    name = os.path.basename(fields[5].strip())
                    if name.endswith(".so") or ".so." in name:
                        found.add(fields[5].strip())
    except (FileNotFoundError, ProcessLookupError):
        pass
    return found


def threads(pids):
    tids = []
    for pid in pids:
        tids += [int(t) for t in os.listdir(f"/proc/{pid}/task")] if os.path.isdir(
            f"/proc/{pid}/task") else []
    return tids


class Counters:
    """CPU time and context switches of a changing set of processes, sampled
    now and then; a process or thread first seen after the baseline counts
    from zero. A thread's CPU time is read to the nanosecond (schedstat); a
    process's children's time in clock ticks, once it has waited for them.
    When a process ends whose parent is counted, its time goes to the
    parent's children's time, so its threads' time is dropped then; any
    other thread keeps its last sample, so what a thread did after the last
    sample before it ended is missed."""

    def __init__(self, root):
        self.root = root
        self.waited = {}  # (pid, start time) -> ticks of the children it waited for
        self.parent = {}  # (pid, start time) -> the parent's (pid, start time)
        self.ns = {}  # (pid, start time, tid) -> ns on a CPU
        self.switches = {}  # (pid, start time, tid) -> (voluntary, involuntary)
        self.base = None
        self.names = {}  # (pid, start time) -> command name, of every process seen

    def sample(self, pids, table):
        now = {(p, table[p][2]) for p in pids}
        for key in now:
            try:
                self.waited[key] = children_ticks(key[0])
                for tid, (vol, invol, ns) in thread_counts(key[0]).items():
                    self.ns[key + (tid,)] = ns
                    self.switches[key + (tid,)] = (vol, invol)
            except (FileNotFoundError, ProcessLookupError, IndexError):
                continue
            self.names[key] = table[key[0]][3]
            ppid = table[key[0]][0]
            if ppid in table:
                self.parent[key] = (ppid, table[ppid][2])
        gone = {k for k in self.waited if k not in now and self.parent.get(k) in now}
        for key in gone:  # now in its parent's children's time
            del self.waited[key]
        for key in [k for k in self.ns if k[:2] in gone]:
            del self.ns[key]

    def mark_baseline(self):
        self.base = (dict(self.waited), dict(self.ns), dict(self.switches))
        self.before = set(self.names)

    def started_since_baseline(self):
        return sorted(n for k, n in self.names.items() if k not in self.before)

    def deltas(self):
        """(CPU s of the launched process's threads, CPU s of all counted
        processes with the children they waited for, voluntary switches,
        involuntary switches)"""
        w0, ns0, sw0 = self.base
        grow = {k: v - ns0.get(k, 0) for k, v in self.ns.items()}
        own = sum(v for k, v in grow.items() if k[0] == self.root) / 1e9
        waited = sum(v - w0.get(k, 0) for k, v in self.waited.items()) / TICKS
        vol = sum(v[0] - sw0.get(k, (0, 0))[0] for k, v in self.switches.items())
        invol = sum(v[1] - sw0.get(k, (0, 0))[1] for k, v in self.switches.items())
        return own, sum(grow.values()) / 1e9 + waited, vol, invol


# ---- tracing wake-ups ------------------------------------------------------
def perf_usable():
    if not shutil.which("perf"):
        return False
    out = subprocess.run(["perf", "stat", "-a", "-x,", "-e", "sched:sched_wakeup", "--filter",
                          "pid == 1", "--", "true"], capture_output=True, text=True)
    return out.returncode == 0 and "sched:sched_wakeup" in out.stderr


class WakeupTrace:
    """sched:sched_wakeup events, system-wide, whose woken task is one of tids."""

    def __init__(self, tids, seconds):
        self.out = tempfile.NamedTemporaryFile(prefix="idle-perf-", suffix=".csv", delete=False)
        self.out.close()
        flt = " || ".join(f"pid == {t}" for t in sorted(tids))
        self.proc = subprocess.Popen(
            ["perf", "stat", "-a", "-x,", "-o", self.out.name, "-e", "sched:sched_wakeup",
             "--filter", flt, "--", "sleep", str(seconds)],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, stdin=subprocess.DEVNULL)

    def count(self):
        self.proc.wait()
        try:
            with open(self.out.name) as f:
                for line in f:
                    fields = line.strip().split(",")
                    if len(fields) > 2 and fields[2] == "sched:sched_wakeup":
                        return int(fields[0]) if fields[0].isdigit() else None
        finally:
            os.unlink(self.out.name)
        return None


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


def docked_window(xs, inside, pids):
    """A window of the program among the windows inside trayer's panel: by its
    _NET_WM_PID, or, for a window without one, by the WM class of the
    program's windows."""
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


def measure(label, argv, seconds, trace, wait_break=False):
    name = "bench-idle-" + re.sub(r"[^a-z0-9]+", "-", label.lower()).strip("-")
    with XSession(name) as xs:
        start_system_bus(xs)
        if wait_break:
            store = os.path.join(xs.config, "rsitempolino", "HKEY_CURRENT_USER.reg")
            os.makedirs(os.path.dirname(store), exist_ok=True)
            with open(store, "w", newline="") as f:
                f.write(BREAK_STORE)
        try:
            panel = tray_panel(xs)
            with open(os.path.join(xs.artifacts, "program.log"), "w") as log:
                started = time.monotonic()
                proc = subprocess.Popen(argv, env=xs.env, stdout=log, stderr=subprocess.STDOUT,
                                        stdin=subprocess.DEVNULL, start_new_session=True)
            try:
                return idle_figures(xs, panel, label, proc, started, seconds, trace, wait_break)
            finally:
                table = process_table()
                end_processes(own_processes(proc.pid, table)
                              | descendants(xs.procs["dbus"].pid, table), table, proc)
        finally:
            xs._kill("system-bus")


def idle_figures(xs, panel, label, proc, started, seconds, trace, wait_break):
    root = proc.pid
    result = {"label": label, "docked": None}
    while time.monotonic() < started + DOCK_TIMEOUT:
        # Only the panel's tree is read while waiting, and the time is taken
        # when it was read: telling whose icon it is takes more processes.
        inside = embedded_windows(xs, panel)
        seen = time.monotonic()
        icon = inside and docked_window(xs, inside, own_processes(root, process_table()))
        if icon:
            result["docked"] = seen - started
            result["icon_class"] = wm_class(xs, icon)
            break
        time.sleep(0.005)
    if wait_break:
        deadline = time.monotonic() + 60
        while not xs.windows(name=BREAK_TITLE) and time.monotonic() < deadline:
            time.sleep(0.1)
        if not xs.windows(name=BREAK_TITLE):
            raise RuntimeError("the break screen did not come")
    time.sleep(SETTLE)

    def desktop(table):
        roots = lambda *names: [xs.procs[n].pid for n in names if n in xs.procs]
        return {"X server": tree_of(roots("xvfb"), table),
                "bus": tree_of(roots("dbus", "system-bus"), table),
                "tray host": tree_of(roots("tray"), table),
                "window manager": tree_of(roots("wm"), table)}
    table = measure_running(result, root, proc, seconds, trace, desktop)
    pids = own_processes(root, table)
    wins = windows_of(xs, pids, visible=True)
    bus_helpers = descendants(xs.procs["dbus"].pid, table)
    result.update(
        classes=sorted({c for c in (wm_class(xs, w) for w in wins) if c}),
        shown=[xs.run(["xdotool", "getwindowname", str(w)], check=False).stdout.strip()
               for w in wins if panel not in xs.ancestors(w)],
        bus_helpers=[(table[p][3], memory_kb(p)["Pss"] / 1024) for p in sorted(bus_helpers)],
        desktop_memory={k: sum(memory_kb(p)["Private_Dirty"] for p in v) / 1024
                        for k, v in desktop(table).items()},
    )
    xs.screenshot(f"{label}.png")
    return result


def tree_of(roots, table, leave=()):
    """The processes roots and their descendants, without those in leave (and
    theirs)."""
    found = set()
    for r in roots:
        if r in table and r not in leave:
            found |= {r} | descendants(r, table)
    for r in leave:
        found -= {r} | descendants(r, table)
    return found


def measure_running(result, root, proc, seconds, trace, desktop=None):
    """Fills result with the figures of the processes launched as root over
    the next seconds; with desktop (a function of the process table giving
    {column: pids} for the session's own processes: the X server or the
    compositor, the bus, the tray host, ...) also their wake-ups, context
    switches and CPU time meanwhile, each group as a column of the desktop's
    share. Returns the last process table."""
    counters = Counters(root)
    table = process_table()
    pids = own_processes(root, table)
    counters.sample(pids, table)
    counters.mark_baseline()

    def groups(table):
        return {k: v - own_processes(root, table) for k, v in desktop(table).items()} \
            if desktop else {}
    desk = {k: Counters(None) for k in groups(table)}
    for k, pids_k in groups(table).items():
        desk[k].sample(pids_k, table)
        desk[k].mark_baseline()
    tracer = WakeupTrace(threads(pids), seconds) if trace else None
    t0 = time.monotonic()
    while time.monotonic() - t0 < seconds:
        time.sleep(min(1.0, max(0.0, seconds - (time.monotonic() - t0))))
        table = process_table()
        counters.sample(own_processes(root, table), table)
        for k, pids_k in groups(table).items():
            if k in desk:
                desk[k].sample(pids_k, table)
    t1 = time.monotonic()
    traced = tracer.count() if tracer else None

    pids = own_processes(root, table)
    own, cpu, vol, invol = counters.deltas()
    mem = [memory_kb(p) for p in pids]
    libs = set()
    for p in pids:
        libs |= libraries(p)
    minutes = (t1 - t0) / 60
    result.update(
        idle=t1 - t0,
        uss=sum(m["Uss"] for m in mem) / 1024,
        dirty=sum(m["Private_Dirty"] for m in mem) / 1024,
        pss=sum(m["Pss"] for m in mem) / 1024,
        rss=sum(m["Rss"] for m in mem) / 1024,
        cpu_own=own * 1000 / minutes,
        cpu=cpu * 1000 / minutes,
        switches=(vol + invol) / (t1 - t0),
        wakeups=vol / (t1 - t0),
        traced=None if traced is None else traced / seconds,
        libs=len(libs),
        threads=len(threads(pids)),
        processes=sorted(table[p][3] for p in pids if table[p][4] != "Z"),
        exited=proc.poll(),
        started=counters.started_since_baseline(),
    )
    # The desktop's share: per column, and the program plus all of them.
    share = {}
    for k, c in desk.items():
        _own, k_cpu, k_vol, k_invol = c.deltas()
        share[k] = {"wakeups": k_vol / (t1 - t0), "switches": (k_vol + k_invol) / (t1 - t0),
                    "cpu": k_cpu * 1000 / minutes}
    result["desktop"] = share
    if desk:
        result["xserver_wakeups"] = share.get("X server", {}).get("wakeups")
        result["xserver_cpu"] = share.get("X server", {}).get("cpu")
        result["total_wakeups"] = result["wakeups"] + sum(v["wakeups"] for v in share.values())
        result["total_switches"] = result["switches"] + sum(v["switches"]
                                                            for v in share.values())
        result["total_cpu"] = result["cpu"] + sum(v["cpu"] for v in share.values())
    return table


# ---- memory over many breaks ---------------------------------------------------
# Work time and minimum break as short as the store allows (10 s each), the
# break screen over the whole screen as by default, microbreaks every 5 s.
BREAKS_STORE = ("REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\SOFTWARE\\VORN\\Oskavelder]\r\n"
                '"g_TijdTotPauze"="10"\r\n"g_MinimumPauze"="10"\r\n'
                '"g_MicroPauzeTijd"="5"\r\n')
MICRO_TITLE = "Microbreak...."
BREAK_MARKS = (1, 2, 3, 5, 10, 25, 50, 75, 100, 150, 200)


def measure_breaks(label, argv, count, out):
    """The program through `count` breaks and microbreaks, with the pointer
    nudged twice a second between them (a user at work, so that no idle
    stretch counts as a break taken); private memory once it idles before
    the first one, and 2 s after each marked one has closed. Appends
    (label, [(windows closed so far, USS MiB, private dirty MiB)]) to out."""
    name = "bench-breaks-" + re.sub(r"[^a-z0-9]+", "-", label.lower()).strip("-")
    with XSession(name) as xs:
        start_system_bus(xs)
        store = os.path.join(xs.config, "rsitempolino", "HKEY_CURRENT_USER.reg")
        os.makedirs(os.path.dirname(store), exist_ok=True)
        with open(store, "w", newline="") as f:
            f.write(BREAKS_STORE)
        with open(os.path.join(xs.artifacts, "program.log"), "w") as log:
            proc = subprocess.Popen(argv, env=xs.env, stdout=log, stderr=subprocess.STDOUT,
                                    stdin=subprocess.DEVNULL, start_new_session=True)
        figures = []

        def sample(n):
            mem = [memory_kb(p) for p in own_processes(proc.pid, process_table())]
            figures.append((n, sum(m["Uss"] for m in mem) / 1024,
                            sum(m["Private_Dirty"] for m in mem) / 1024))
        try:
            time.sleep(3)  # the first microbreak comes after 5 s
            sample(0)
            closed, up, nudge, owed = 0, False, 0, False

            def any_up():
                return bool(xs.windows(name=BREAK_TITLE) or xs.windows(name=MICRO_TITLE))
            deadline = time.monotonic() + 60 * count
            while closed < count and time.monotonic() < deadline:
                now_up = any_up()
                if up and not now_up:
                    closed += 1
                    owed = owed or closed in BREAK_MARKS or closed == count
                    if owed:
                        time.sleep(2)
                        # A break that follows a microbreak at once may be up
                        # by now: the figure waits for it to close.
                        if not any_up():
                            sample(closed)
                            owed = False
                up = now_up
                nudge += 1
                if not up and nudge % 5 == 0:
                    xs.xdotool("mousemove_relative", "--", 1 if nudge % 10 else -1, 0,
                               check=False)
                time.sleep(0.1)
            if proc.poll() is not None:
                raise RuntimeError(f"{label} ended with status {proc.returncode}")
            xs.screenshot(f"{label}-after-breaks.png")
        finally:
            table = process_table()
            end_processes(own_processes(proc.pid, table)
                          | descendants(xs.procs["dbus"].pid, table), table, proc)
            xs._kill("system-bus")
    out.append((label, figures))


def run_breaks(args):
    """Every program through the breaks at the same time, each in a session
    of its own."""
    import threading
    runs = [("rsitempolino (this build)", [EXE])]
    for item in args.build:
        name, _, exe = item.partition("=")
        runs.append((name, [os.path.abspath(exe)]))
    results, errors = [], []

    def one(label, argv):
        try:
            measure_breaks(label, argv, args.breaks, results)
        except Exception as e:  # reported below, the others go on
            errors.append(f"{label}: {e}")
    workers = [threading.Thread(target=one, args=r) for r in runs]
    for w in workers:
        w.start()
    for w in workers:
        w.join()
    for e in errors:
        print("failed: " + e)
    print("\nprivate memory (USS / of which private dirty, MiB) after so many breaks and"
          " microbreaks (0: idle, before the first):\n")
    results.sort(key=lambda r: [x for x, _ in runs].index(r[0]))
    marks = sorted({n for _, f in results for n, *_ in f})
    print("| program | " + " | ".join(str(n) for n in marks) + " |")
    print("|---" * (len(marks) + 1) + "|")
    for label, figures in results:
        by = {n: (u, d) for n, u, d in figures}
        print(f"| {label} | " + " | ".join(f"{by[n][0]:.1f} / {by[n][1]:.1f}" if n in by else ""
                                          for n in marks) + " |")


# ---- on a Wayland desktop ---------------------------------------------------
# Prints "PID TIME" (TIME on the monotonic clock, shared by every process) for
# each item the tray's watcher lists, once, as soon as it is listed.
ITEM_WATCH = r'''
import time
import dbus
bus = dbus.SessionBus()
daemon = dbus.Interface(bus.get_object("org.freedesktop.DBus", "/org/freedesktop/DBus"),
                        "org.freedesktop.DBus")
props = dbus.Interface(bus.get_object("org.kde.StatusNotifierWatcher", "/StatusNotifierWatcher"),
                       "org.freedesktop.DBus.Properties")
seen = set()
print("watching", flush=True)
while True:
    now = time.monotonic()
    for entry in props.Get("org.kde.StatusNotifierWatcher", "RegisteredStatusNotifierItems"):
        service = str(entry).partition("/")[0]
        if service not in seen:
            seen.add(service)
            try:
                print(int(daemon.GetConnectionUnixProcessID(service)), now, flush=True)
            except dbus.DBusException:
                pass
    time.sleep(0.005)
'''


# A terminal whose title changes twice a second, as a shell prompt or a
# browser tab changes its window's title on a desktop in use.
TITLE_LOOP = 'while :; do printf "\\033]0;%s\\007" "$(date +%T.%N)"; sleep 0.5; done'


def measure_wayland(label, argv, seconds, trace, xwayland, titles=False):
    xwayland_on = xwayland
    """The program idling in headless sway (with Xwayland or without) with
    waybar as the tray host; its Qt platform as the program itself chooses
    (xcb where Xwayland answers, else wayland). Docked = listed by the tray's
    watcher."""
    import threading
    import sni
    from waysession import SwaySession
    from xsession import wait_until

    name = "bench-way-" + re.sub(r"[^a-z0-9]+", "-", label.lower()).strip("-")
    with SwaySession(name, xwayland=xwayland) as ws:
        ws.start_waybar()
        wait_until(lambda: sni.items(ws)["host"], timeout=30, what="waybar's tray host")
        if titles:
            ws.spawn("foot", ["foot", "-o", "workers=1", "sh", "-c", TITLE_LOOP])
            wait_until(lambda: [v for v in ws.views() if v.get("app_id") == "foot"],
                       timeout=15, what="foot")
        folder = ws._dir(os.path.join(ws.root, "app"))
        exe = os.path.join(folder, os.path.basename(argv[0]))
        shutil.copy2(argv[0], exe)
        watch = subprocess.Popen(ws.as_user(["/usr/bin/python3", "-u", "-c", ITEM_WATCH]),
                                 env=ws.env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                 stdin=subprocess.DEVNULL, text=True, start_new_session=True)
        listed = {}
        if watch.stdout.readline().strip() != "watching":
            raise RuntimeError("the tray watcher could not be read")

        def read_watch():
            for line in watch.stdout:
                pid, _, when = line.partition(" ")
                listed.setdefault(int(pid), float(when))
        threading.Thread(target=read_watch, daemon=True).start()
        env = dict(ws.env, QT_QPA_PLATFORM="xcb" if xwayland else "wayland")
        try:
            with open(os.path.join(ws.artifacts, "program.log"), "w") as log:
                started = time.monotonic()
                proc = subprocess.Popen(ws.as_user([exe] + argv[1:]), env=env, stdout=log,
                                        stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL,
                                        start_new_session=True, cwd=ws.root)
            try:
                result = {"label": label, "docked": None}
                while time.monotonic() < started + DOCK_TIMEOUT:
                    pids = own_processes(proc.pid, process_table())
                    hit = [t for p, t in list(listed.items()) if p in pids]
                    if hit:
                        result["docked"] = min(hit) - started
                        result["icon_class"] = "StatusNotifierItem"
                        break
                    time.sleep(0.02)
                # The watch asks the bus all the time: gone before measuring.
                end_processes([watch.pid], process_table(), watch)
                time.sleep(SETTLE)
                def desktop(table):
                    roots = lambda *names: [ws.procs[n].pid for n in names if n in ws.procs]
                    xwayland = [p for p in tree_of(roots("sway"), table)
                                if table[p][3] == "Xwayland"]
                    groups = {"compositor": tree_of(roots("sway"), table, leave=xwayland),
                              "bus": tree_of(roots("dbus", "atspi"), table),
                              "tray host": tree_of(roots("waybar"), table)}
                    if xwayland_on:
                        groups["X server"] = tree_of(xwayland, table)
                    return groups
                measure_running(result, proc.pid, proc, seconds, trace, desktop)
                ours = {p for p in own_processes(proc.pid, process_table())}
                result.update(shown=[v.get("name") or "" for v in ws.views()
                                     if v.get("pid") in ours], bus_helpers=[])
                ws.screenshot(f"{label}.png")
                return result
            finally:
                table = process_table()
                end_processes(own_processes(proc.pid, table), table, proc)
        finally:
            end_processes([watch.pid], process_table(), watch)


def measure_mutter(label, argv, seconds, trace):
    """The program in a headless mutter (Wayland only, as GNOME runs), on
    private session and system buses. mutter has no tray: this program shows
    its main window after a few seconds, so the floor runs with its window."""
    from xsession import wait_until

    name = "bench-mutter-" + re.sub(r"[^a-z0-9]+", "-", label.lower()).strip("-")
    root = tempfile.mkdtemp(prefix=f"tempolino-{name}-")
    runtime = os.path.join(root, "runtime")
    os.makedirs(runtime, mode=0o700)
    bus = os.path.join(runtime, "bus")
    socket = f"{name}-{os.getpid()}"
    env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": root,
           "XDG_RUNTIME_DIR": runtime, "XDG_CONFIG_HOME": os.path.join(root, "config"),
           "XDG_CACHE_HOME": os.path.join(root, "cache"), "LANG": "C.UTF-8", "LC_ALL": "C.UTF-8",
           "NO_AT_BRIDGE": "1", "DBUS_SESSION_BUS_ADDRESS": f"unix:path={bus}"}
    log = open(os.path.join(root, "session.log"), "w")
    helpers = []

    def spawn(cmd, extra=None):
        p = subprocess.Popen(cmd, env=dict(env, **(extra or {})), stdout=log,
                             stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL,
                             start_new_session=True, cwd=root)
        helpers.append(p)
        return p
    try:
        spawn(["dbus-daemon", "--session", "--nofork", "--nopidfile",
               f"--address=unix:path={bus}"])
        wait_until(lambda: os.path.exists(bus), timeout=10, what="the session bus")
        spawn(["mutter", "--headless", "--wayland", "--no-x11", "--virtual-monitor", "1024x768",
               "--wayland-display", socket])
        monitor = ["gdbus", "call", "--session", "--dest", "org.gnome.Mutter.IdleMonitor",
                   "--object-path", "/org/gnome/Mutter/IdleMonitor/Core", "--method",
                   "org.gnome.Mutter.IdleMonitor.GetIdletime"]
        wait_until(lambda: subprocess.run(monitor, env=env, capture_output=True).returncode == 0,
                   timeout=30, step=0.3, what="mutter's idle monitor")
        with open(os.path.join(root, "program.log"), "w") as out:
            proc = subprocess.Popen(argv, env=dict(env, WAYLAND_DISPLAY=socket,
                                                    QT_QPA_PLATFORM="wayland"), stdout=out,
                                    stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL,
                                    start_new_session=True, cwd=root)
        try:
            result = {"label": label, "docked": None, "no_tray": True}
            time.sleep(5 + SETTLE)  # past the 3 s after which the main window comes
            measure_running(result, proc.pid, proc, seconds, trace, lambda table: {
                "compositor": tree_of([helpers[1].pid], table),
                "bus": tree_of([helpers[0].pid], table)})
            result.update(shown=[], bus_helpers=[])
            return result
        finally:
            table = process_table()
            end_processes(own_processes(proc.pid, table), table, proc)
    finally:
        for p in reversed(helpers):
            end_processes(own_processes(p.pid, process_table()), process_table(), p)
        log.close()
        shutil.rmtree(root, ignore_errors=True)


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
FIGURES = (  # key, row label, format; lower is better for every one
    ("uss", "private memory (USS), MiB", "{:.1f}"),
    ("dirty", "of which private dirty, MiB", "{:.1f}"),
    ("pss", "proportional set (Pss), MiB", "{:.1f}"),
    ("rss", "resident set (RSS), MiB", "{:.1f}"),
    ("cpu_own", "CPU per idle minute, own threads, ms", "{:.1f}"),
    ("cpu", "CPU per idle minute, with children, ms", "{:.1f}"),
    ("switches", "context switches per second", "{:.2f}"),
    ("wakeups", "wake-ups per second (/proc)", "{:.2f}"),
    ("traced", "wake-ups per second (perf)", "{:.2f}"),
    ("docked", "launch to docked icon, ms", "{:.0f}"),
    ("libs", "shared libraries mapped", "{:.0f}"),
)
SCALE = {"docked": 1000}
# What the program's desktop does meanwhile (its X server or compositor, the
# bus, the tray host, the window manager), and the program with all of it.
DESKTOP_FIGURES = (
    ("xserver_wakeups", "X server's wake-ups per second (/proc)", "{:.2f}"),
    ("xserver_cpu", "X server's CPU per idle minute, ms", "{:.1f}"),
    ("total_wakeups", "wake-ups per second with the desktop's share (/proc)", "{:.2f}"),
    ("total_switches", "context switches per second with the desktop's share", "{:.2f}"),
    ("total_cpu", "CPU per idle minute with the desktop's share, ms", "{:.1f}"),
)
FIGURES = FIGURES + DESKTOP_FIGURES
# The desktop's share, column by column: key in each column's figures, title.
SHARE_FIGURES = (
    ("wakeups", "wake-ups per second (/proc)", "{:.2f}"),
    ("switches", "context switches per second", "{:.2f}"),
    ("cpu", "CPU per idle minute, ms (with children)", "{:.1f}"),
)


def value(r, key):
    v = r.get(key)
    return None if v is None else v * SCALE.get(key, 1)


def summary(results, key, fmt):
    """Median over the rounds, with the range when the rounds differ."""
    values = [v for v in (value(r, key) for r in results) if v is not None]
    if not values:
        return None, "n/a"
    med = statistics.median(values)
    lo, hi = fmt.format(min(values)), fmt.format(max(values))
    return med, fmt.format(med) + ("" if lo == hi else f" ({lo}-{hi})")


def print_notes(results, title):
    print(f"\n{title}")
    for i, r in enumerate(results, 1):
        docked = ("not docked within %d s" % DOCK_TIMEOUT if r["docked"] is None
                  else f"docked in {r['docked'] * 1000:.0f} ms, class {r['icon_class']}")
        if r.get("no_tray"):
            docked = "no tray"
        print(f"  round {i}: {r['idle']:.0f} s measured, {docked},"
              f" {len(r['processes'])} process(es) ({', '.join(r['processes'])}),"
              f" {r['threads']} threads")
        if r["started"]:
            counts = ", ".join(f"{n} x{r['started'].count(n)}" for n in sorted(set(r["started"])))
            print(f"    started while measuring: {counts} (counted)")
        if r["exited"] is not None:
            print(f"    note: the launched process ended with status {r['exited']}")
        if r["shown"]:
            print("    open on the screen (left as it was): "
                  + "; ".join(f'"{t}"' for t in r["shown"]))
        if r.get("desktop"):
            print("    the desktop's wake-ups per second: " + ", ".join(
                f"{n} {v['wakeups']:.2f}" for n, v in r["desktop"].items()))
        if r["bus_helpers"]:
            print("    started by the bus, not counted: "
                  + ", ".join(f"{c} ({pss:.1f} MB Pss)" for c, pss in r["bus_helpers"]))


def print_table(columns):
    """columns: [(heading, results)]; a Markdown table, one row per figure."""
    print("\n| figure | " + " | ".join(h for h, _ in columns) + " |")
    print("|---" * (len(columns) + 1) + "|")
    for key, label, fmt in FIGURES:
        cells = [summary(results, key, fmt)[1] for _, results in columns]
        print(f"| {label} | " + " | ".join(cells) + " |")


def print_share(columns):
    """Per figure, a table of the programs (rows) with their own processes,
    each process group of the desktop and the total as columns."""
    groups = []
    for _, results in columns:
        for r in results:
            for k in r.get("desktop", {}):
                if k not in groups:
                    groups.append(k)
    if not groups:
        return
    for key, label, fmt in SHARE_FIGURES:
        own_key = {"wakeups": "wakeups", "switches": "switches", "cpu": "cpu"}[key]
        print(f"\n{label}, the program's own and the desktop's share (medians):\n")
        print("| program | own | " + " | ".join(groups) + " | total |")
        print("|---" * (len(groups) + 3) + "|")
        for heading, results in columns:
            cells = [summary(results, own_key, fmt)[1]]
            for g in groups:
                vals = [r["desktop"][g][key] for r in results if g in r.get("desktop", {})]
                cells.append(fmt.format(statistics.median(vals)) if vals else "n/a")
            totals = [r[own_key] + sum(v[key] for v in r.get("desktop", {}).values())
                      for r in results]
            cells.append(fmt.format(statistics.median(totals)))
            print(f"| {heading} | " + " | ".join(cells) + " |")


def print_ratios(ours, floor, peers, heading):
    """Ours over the floor and over the best (lowest) peer, from the medians."""
    cols = ["ours / floor"] + (["ours / best peer", "best peer"] if peers else [])
    print(f"\n{heading}\n\n| figure | " + " | ".join(cols) + " |")
    print("|---" * (len(cols) + 1) + "|")
    for key, label, fmt in FIGURES:
        mine = summary(ours, key, fmt)[0]
        base = summary(floor, key, fmt)[0]
        cells = [f"{mine / base:.2f}" if mine is not None and base else "n/a"]
        if peers:
            best = [(summary(r, key, fmt)[0], name) for name, r in peers.items()]
            best = [b for b in best if b[0] is not None]
            if best and mine is not None and min(best)[0] > 0:
                low, who = min(best)
                cells += [f"{mine / low:.2f}", f"{who}, {fmt.format(low)}"]
            else:
                cells += ["n/a", "n/a"]
        print(f"| {label} | " + " | ".join(cells) + " |")


def main():
    global SETTLE
    parser = argparse.ArgumentParser()
    parser.add_argument("--seconds", type=int, default=120, help="time to measure, each run")
    parser.add_argument("--rounds", type=int, default=3, help="runs of each program")
    parser.add_argument("--settle", type=float, default=SETTLE,
                        help="seconds of idling after docking before measuring")
    parser.add_argument("--peers", action="store_true",
                        help="also install and measure " + ", ".join(PEERS))
    parser.add_argument("--break", dest="brk", action="store_true",
                        help="also measure the break screen (and the floor with a window)")
    parser.add_argument("--build", action="append", default=[], metavar="NAME=EXE",
                        help="also measure another build of the program, named NAME")
    parser.add_argument("--wayland", action="store_true",
                        help="on headless sway with waybar's tray instead of Xvfb and trayer")
    parser.add_argument("--no-xwayland", action="store_true",
                        help="with --wayland: sway without Xwayland (Qt's Wayland platform)")
    parser.add_argument("--mutter", action="store_true",
                        help="in headless mutter (GNOME's compositor, no tray) instead")
    parser.add_argument("--breaks", type=int, default=0, metavar="N",
                        help="instead: private memory through N breaks and microbreaks")
    parser.add_argument("--titles", action="store_true",
                        help="with --wayland: a terminal whose title changes twice a second")
    args = parser.parse_args()
    if (args.wayland or args.mutter) and (args.peers or args.brk):
        parser.error("--wayland and --mutter measure this build, the floor and --build ones only")
    if args.wayland and args.mutter:
        parser.error("--wayland or --mutter, not both")
    if (args.no_xwayland or args.titles) and not args.wayland:
        parser.error("--no-xwayland and --titles go with --wayland")
    sys.stdout.reconfigure(line_buffering=True)
    SETTLE = args.settle
    if args.peers:
        install_peers()
    trace = perf_usable()

    with open("/etc/debian_version") as f:
        debian = f.read().strip()
    print(f"machine: {os.uname().machine}, {os.cpu_count()} cores, Linux {os.uname().release},"
          f" Debian {debian}; {time.strftime('%Y-%m-%d %H:%M')};"
          f" {args.rounds} rounds of {args.seconds} s each after {SETTLE:g} s of settling;"
          f" load average {os.getloadavg()[0]:.1f}")
    if args.mutter:
        print("in headless mutter, Wayland only (Qt platform wayland), no tray: this program"
              " shows its main window, the floor its window")
    if args.wayland:
        print("on headless sway " + ("without Xwayland (Qt platform wayland)" if args.no_xwayland
                                     else "with Xwayland (Qt platform xcb)")
              + ", waybar's tray" + (", a terminal changing its title twice a second"
                                      if args.titles else "")
              + "; docked = listed by the tray's watcher")
    if not trace:
        print("perf cannot trace sched:sched_wakeup here: wake-ups from /proc only")

    with XSession("bench-idle-sharer") as sharing:
        sharer = sharing._spawn("sharer", [FLOOR, "--window"])
        try:
            if args.breaks:
                run_breaks(args)
            else:
                run_all(args, trace)
        finally:
            end_processes([sharer.pid], process_table(), sharer)


def run_all(args, trace):
    runs = [("ours", "rsitempolino (this build)", [EXE], False),
            ("floor", "floor", [FLOOR] + (["--window"] if args.mutter else []), False)]
    for item in args.build:
        name, _, exe = item.partition("=")
        runs.append((name, name, [os.path.abspath(exe)], False))
        if args.brk:
            runs.append((name + "-break", name + ", break screen open", [os.path.abspath(exe)],
                         True))
    if args.brk:
        runs += [("ours-break", "rsitempolino, break screen open", [EXE], True),
                 ("floor-window", "floor with a window", [FLOOR, "--window"], False)]
    if args.peers:
        runs += [(p, f"{p} {version(p)}", [shutil.which(p) or p], False) for p in PEERS]
    results = {key: [] for key, *_ in runs}
    for rnd in range(1, args.rounds + 1):
        for key, title, argv, brk in runs:
            print(f"round {rnd}: {title} ...", flush=True)
            if args.mutter:
                results[key].append(measure_mutter(key, argv, args.seconds, trace))
            elif args.wayland:
                results[key].append(measure_wayland(key, argv, args.seconds, trace,
                                                    not args.no_xwayland, args.titles))
            else:
                results[key].append(measure(key, argv, args.seconds, trace, brk))

    titles = {key: title for key, title, *_ in runs}
    for key, *_ in runs:
        print_notes(results[key], titles[key])
    print(f"\nmedians over {args.rounds} rounds of {args.seconds} s (range in brackets):")
    columns = [(titles[k].split(" (")[0].split(",")[0] if k in PEERS or k in ("ours", "floor")
                else titles[k], results[k]) for k, *_ in runs]
    print_table(columns)
    print_share(columns)
    peers = {p: results[p] for p in PEERS if p in results}
    print_ratios(results["ours"], results["floor"], peers, "idle, as ratios:")
    for item in args.build:
        name = item.partition("=")[0]
        print_ratios(results[name], results["floor"], peers, f"{name}, idle, as ratios:")
    if args.brk:
        print_ratios(results["ours-break"], results["floor-window"], {},
                     "break screen open, as ratios to the floor with a window:")
        for key, label in (("switches", "context switches"), ("traced", "wake-ups (perf)")):
            a = summary(results["ours-break"], key, "{:.2f}")[0]
            b = summary(results["ours"], key, "{:.2f}")[0]
            if a is not None and b is not None:
                print(f"\nbreak screen minus idle, {label}: {a - b:+.2f} per second")


if __name__ == "__main__":
    main()
