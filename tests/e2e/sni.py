"""StatusNotifierItem hosts and items on a session's bus, looked at and driven
over D-Bus as a tray host does."""
import json

_ITEMS = r'''
import dbus, json
bus = dbus.SessionBus()
out = {"watcher": False, "host": False, "items": []}
if bus.name_has_owner("org.kde.StatusNotifierWatcher"):
    w = dbus.Interface(bus.get_object("org.kde.StatusNotifierWatcher", "/StatusNotifierWatcher"),
                       "org.freedesktop.DBus.Properties")
    out["watcher"] = True
    out["host"] = bool(w.Get("org.kde.StatusNotifierWatcher", "IsStatusNotifierHostRegistered"))
    for entry in w.Get("org.kde.StatusNotifierWatcher", "RegisteredStatusNotifierItems"):
        entry = str(entry)
        service, _, path = entry.partition("/")
        path = "/" + path if path else "/StatusNotifierItem"
        try:
            props = dbus.Interface(bus.get_object(service, path), "org.freedesktop.DBus.Properties")
            p = props.GetAll("org.kde.StatusNotifierItem")
        except dbus.DBusException as e:
            out["items"].append({"entry": entry, "error": str(e)})
            continue
        tip = p.get("ToolTip", ("", [], "", ""))
        out["items"].append({
            "entry": entry, "service": service, "path": path,
            "Title": str(p.get("Title", "")), "Id": str(p.get("Id", "")),
            "Status": str(p.get("Status", "")), "IconName": str(p.get("IconName", "")),
            "IconPixmap": [[int(w_), int(h_), len(d)] for (w_, h_, d) in p.get("IconPixmap", [])],
            "ToolTip": {"title": str(tip[2]), "text": str(tip[3]), "icon": str(tip[0])},
            "ItemIsMenu": bool(p.get("ItemIsMenu", False)),
            "Menu": str(p["Menu"]) if "Menu" in p else None,
        })
print(json.dumps(out))
'''

_CALL = r'''
import dbus, sys
bus = dbus.SessionBus()
item = dbus.Interface(bus.get_object(sys.argv[1], sys.argv[2]), "org.kde.StatusNotifierItem")
getattr(item, sys.argv[3])(dbus.Int32(10), dbus.Int32(10))
'''


def items(session):
    """What the watcher knows: {"watcher", "host", "items": [...]}."""
    r = session.run(["/usr/bin/python3", "-c", _ITEMS], check=False)
    if r.returncode != 0:
        raise RuntimeError("D-Bus query failed: " + r.stderr[-500:])
    return json.loads(r.stdout)


def call(session, item, method):
    """Calls Activate, SecondaryActivate or ContextMenu on an item, as its host does."""
    session.run(["/usr/bin/python3", "-c", _CALL, item["service"], item["path"], method])

_MENU = r'''
import dbus, json, sys
bus = dbus.SessionBus()
menu = dbus.Interface(bus.get_object(sys.argv[1], sys.argv[2]), "com.canonical.dbusmenu")
if sys.argv[3] == "layout":
    def node(n):
        i, props, children = n
        return {"id": int(i), "props": {str(k): (v if isinstance(v, (bool, int)) else str(v))
                                        for k, v in props.items()},
                "children": [node(c) for c in children]}
    revision, layout = menu.GetLayout(0, -1, dbus.Array([], signature="s"))
    print(json.dumps(node(layout)))
else:
    menu.Event(dbus.Int32(int(sys.argv[4])), "clicked", dbus.Int32(0, variant_level=1),
               dbus.UInt32(0))
    print("{}")
'''


def _menu(session, item, *args):
    r = session.run(["/usr/bin/python3", "-c", _MENU, item["service"], item["Menu"], *args],
                    check=False)
    if r.returncode != 0:
        raise RuntimeError("dbusmenu call failed: " + r.stderr[-500:])
    return json.loads(r.stdout)


def menu_items(session, item):
    """The item's dbusmenu as a host reads it: a list of {id, label, type,
    visible, enabled, toggle (None, 0 or 1), items}, labels with "_" before
    the access key; properties left out take the interface's defaults."""
    def entry(n):
        p = n["props"]
        return {"id": n["id"], "label": p.get("label", ""), "type": p.get("type", "standard"),
                "visible": bool(p.get("visible", True)), "enabled": bool(p.get("enabled", True)),
                "toggle": p.get("toggle-state") if p.get("toggle-type") == "checkmark" else None,
                "items": [entry(c) for c in n["children"]]}
    return entry(_menu(session, item, "layout"))["items"]


def menu_click(session, item, entry):
    """Sends the "clicked" event of a menu entry, as a host does when it is chosen."""
    _menu(session, item, "event", str(entry["id"]))


def find_entry(entries, label):
    for e in entries:
        if e["label"] == label:
            return e
        found = find_entry(e["items"], label)
        if found:
            return found
    return None
