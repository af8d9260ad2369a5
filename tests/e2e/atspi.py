"""Reads what the program shows through the accessibility tree (AT-SPI):
every label's text is its accessible name; a control that is hidden is in
the tree without the showing state."""
import json

from session import wait_until

_DUMP = r'''
import json, sys, pyatspi
out = []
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
    out.append({"role": role, "name": o.name or "", "text": text, "showing": showing,
                "checked": checked, "path": path})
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


def tree(xs, app="rsitempolino"):
    """Every accessible object of the program (or of the named application)."""
    r = xs.run(["/usr/bin/python3", "-c", _DUMP, app], check=False, timeout=30)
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


def combo_texts(xs):
    """The selected items' texts of the program's combo boxes, in the order of the controls."""
    return [n["name"] for n in tree(xs) if n["role"] == "combo box"]


def wait_showing(xs, role, name, timeout=15, app="rsitempolino"):
    """Waits until a control whose accessible name begins with name is on the screen."""
    return wait_until(lambda: [n for n in tree(xs, app) if n["role"] == role and
                               n["name"].startswith(name) and n["showing"]],
                      timeout=timeout, step=0.2, what=f"the {role} {name!r} shown")[0]
