"""Reads what the program shows through the accessibility tree (AT-SPI):
every label's text is its accessible name; a control that is hidden is in
the tree without the showing state."""
import json
import re

from session import wait_until

_DUMP = r'''
import json, sys, pyatspi
full = len(sys.argv) > 2 and sys.argv[2] == "full"
out = []
def details(o, node):
    """What a screen reader reads beyond role and name."""
    st = o.getState()
    node["focused"] = st.contains(pyatspi.STATE_FOCUSED)
    node["focusable"] = st.contains(pyatspi.STATE_FOCUSABLE)
    node["description"] = o.description or ""
    node["relations"] = []
    for rel in o.getRelationSet():
        kind = rel.getRelationType().value_nick
        for i in range(rel.getNTargets()):
            node["relations"].append([kind, rel.getTarget(i).name or ""])
    try:
        v = o.queryValue()
        node["value"] = [v.minimumValue, v.currentValue, v.maximumValue]
    except NotImplementedError:
        pass
    try:
        a = o.queryAction()
        node["actions"] = [a.getName(i) for i in range(a.nActions)]
    except NotImplementedError:
        node["actions"] = []
def walk(o, path):
    try:
        role = o.getRoleName()
    except Exception:
        return
    text = ""
    try:
        t = o.queryText()
        text = t.getText(0, t.characterCount)
    except Exception:
        pass
    try:
        state = o.getState()
        showing = state.contains(pyatspi.STATE_SHOWING)
        checked = state.contains(pyatspi.STATE_CHECKED)
    except Exception:
        showing = checked = False
    node = {"role": role, "name": o.name or "", "text": text, "showing": showing,
            "checked": checked, "path": path}
    if full:
        details(o, node)
    out.append(node)
    for i, c in enumerate(o):
        walk(c, path + [i])
for app in pyatspi.Registry.getDesktop(0):
    if app is not None and app.name == sys.argv[1]:
        walk(app, [])
print(json.dumps(out))
'''


def start_bus(xs):
    """Starts the accessibility bus in the session; call before the program starts."""
    xs._spawn("atspi", ["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])


APP_ENV = {"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1", "NO_AT_BRIDGE": "0"}


def tree(xs, app="rsitempolino", full=False):
    """Every accessible object of the program (or of the named application);
    full adds the states, relations, values and actions a screen reader reads."""
    r = xs.run(["/usr/bin/python3", "-c", _DUMP, app] + (["full"] if full else []),
               check=False, timeout=30)
    if r.returncode != 0:
        raise RuntimeError("AT-SPI dump failed: " + r.stderr[-500:])
    return json.loads(r.stdout or "[]")


def labels(xs):
    """The program's label texts, in the order of the window's controls."""
    return [n["name"] for n in tree(xs) if n["role"] == "label"]


def label_after(xs, caption):
    """The text of the label that follows the label with the given caption."""
    names = labels(xs)
    i = names.index(caption)
    return names[i + 1]


def window_labels(xs, title):
    """The label texts of the program's window with the given title."""
    nodes = tree(xs)
    # A window is a child of the application, named by its title.
    frames = [n["path"] for n in nodes if len(n["path"]) == 1 and n["name"] == title]
    if not frames:
        return []
    return [n["name"] for n in nodes if n["role"] == "label" and n["path"][:len(frames[0])] == frames[0]]


def wait_window_ticked(xs, title, timeout=5):
    """Waits for the first tick of the program's window with the given
    title (a break screen): a label of it shows a time (HH:MM:SS)."""
    wait_until(lambda: [t for t in window_labels(xs, title) if re.search(r"\d\d:\d\d:\d\d$", t)],
               timeout=timeout, step=0.1, what=f"the first tick of {title!r}")


def texts(xs):
    """The contents of the program's text boxes, in the order of the controls."""
    return [n["text"] for n in tree(xs) if n["role"] == "text"]


def checked(xs, name):
    """Whether the check box with the given caption is checked."""
    return [n["checked"] for n in tree(xs) if n["role"] == "check box" and n["name"] == name][0]


def list_open(xs, combo):
    """Whether the drop-down list of the program's combo-th combo box (in
    the order of the controls) is open."""
    nodes = tree(xs)
    path = [n for n in nodes if n["role"] == "combo box"][combo]["path"]
    return any(n["role"] == "list" and n["path"] == path + [0] and n["showing"] for n in nodes)


def wait_showing(xs, role, name, timeout=15, app="rsitempolino"):
    """Waits until a control whose accessible name begins with name is on the screen."""
    return wait_until(lambda: [n for n in tree(xs, app) if n["role"] == role and
                               n["name"].startswith(name) and n["showing"]],
                      timeout=timeout, step=0.2, what=f"the {role} {name!r} shown")[0]


def window(xs, role, name, app="rsitempolino"):
    """The objects of one shown top-level window, in the order a screen reader
    reads them: the window first, then what is on the screen within it (an
    object counts when it and every object above it are showing)."""
    nodes = tree(xs, app, full=True)
    tops = [n for n in nodes if len(n["path"]) == 1 and n["role"] == role and
            n["name"] == name and n["showing"]]
    if not tops:
        return []
    top = tops[-1]["path"]
    shown = {}
    seen = []
    for n in nodes:
        p = tuple(n["path"])
        if p[:1] != tuple(top):
            continue
        visible = n["showing"] and (len(p) == 1 or shown.get(p[:-1], False))
        shown[p] = visible
        if visible:
            seen.append(n)
    return seen


_LISTEN = r'''
import json, sys, pyatspi
out = open(sys.argv[1], "a", buffering=1)
def heard(e):
    try:
        out.write(json.dumps({"type": e.type, "role": e.source.getRoleName(),
                              "name": e.source.name or ""}) + "\n")
    except Exception:
        pass
for kind in sys.argv[2:]:
    pyatspi.Registry.registerEventListener(heard, kind)
out.write(json.dumps({"type": "listening"}) + "\n")
pyatspi.Registry.start()
'''


class Events:
    """Listens on the accessibility bus, as a screen reader does, for the
    given kinds of event (such as "window:activate") from the start."""

    def __init__(self, xs, *kinds):
        import os
        import subprocess
        self.path = os.path.join(xs.artifacts, f"atspi-events{len(xs.apps)}.jsonl")
        self.proc = subprocess.Popen(["/usr/bin/python3", "-c", _LISTEN, self.path, *kinds],
                                     env=xs.env, stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL, stdin=subprocess.DEVNULL)
        xs.apps.append(self.proc)
        wait_until(lambda: any(e["type"] == "listening" for e in self.heard()), timeout=15,
                   step=0.1, what="the accessibility event listener")

    def heard(self):
        try:
            with open(self.path) as f:
                return [json.loads(line) for line in f if line.strip()]
        except FileNotFoundError:
            return []


def checked(xs, name):
    """Whether the program's check box with the given caption is checked."""
    boxes = [n for n in tree(xs) if n["role"] == "check box" and n["name"] == name]
    if not boxes:
        raise AssertionError(f"no check box {name!r}")
    return boxes[0]["checked"]
