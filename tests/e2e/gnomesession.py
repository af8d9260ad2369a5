"""A real GNOME Shell session, headless on Wayland: gnome-shell inside
dbus-run-session with a private system bus, the shell's extensions enabled by
gsettings before it starts (the AppIndicator extension as Ubuntu and Debian
ship it, and a small extension of the tests that puts the shell into unsafe
mode, so that its Eval and screenshot services answer). The program's
desktop entry and icons are installed in the session's data folder.

Looking and driving: eval() runs JavaScript in the shell, windows() lists the
shell's windows with their app ids and the desktop entry the shell ties them
to, screenshot() is the shell's own, click() and key() are a pointer and a
keyboard of the shell's seat."""
import json
import os
import shutil
import subprocess

from session import EXE, Session, wait_until

GNOME_SHELL = shutil.which("gnome-shell") or "/usr/bin/gnome-shell"
APPINDICATOR = "ubuntu-appindicators@ubuntu.com"
UNSAFE = "unsafe-mode@tests.rsitempolino.org"
APP_ID = "org.rsitempolino.RSITempolino"
SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

SYSTEM_BUS = """<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <listen>unix:path={path}</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/>
    <allow own="*"/>
    <allow send_destination="*"/>
    <allow receive_sender="*"/>
  </policy>
</busconfig>
"""

UNSAFE_METADATA = {"uuid": UNSAFE, "name": "Unsafe mode for tests",
                   "description": "Lets the tests use the shell's Eval and screenshot services.",
                   "shell-version": ["43"]}
UNSAFE_EXTENSION = """function init() {}
function enable() { global.context.unsafe_mode = true; }
function disable() { global.context.unsafe_mode = false; }
"""

START = """set -e
gsettings set org.gnome.shell disable-user-extensions false
gsettings set org.gnome.shell enabled-extensions "$TEMPOLINO_EXTENSIONS"
gsettings set org.gnome.desktop.interface enable-animations false
printf '%s' "$DBUS_SESSION_BUS_ADDRESS" > "$TEMPOLINO_BUS_FILE.new"
mv "$TEMPOLINO_BUS_FILE.new" "$TEMPOLINO_BUS_FILE"
exec "$@"
"""

_EVAL = r'''
import sys
import dbus
shell = dbus.Interface(dbus.SessionBus().get_object("org.gnome.Shell", "/org/gnome/Shell"),
                       "org.gnome.Shell")
ok, value = shell.Eval(sys.argv[1])
print(("ok " if ok else "failed ") + str(value))
'''



class GnomeShellSession(Session):
    def __init__(self, name, size=(1280, 800), extensions=(APPINDICATOR,), xwayland=False):
        super().__init__(name, size)
        self.extensions = list(extensions) + [UNSAFE]
        self.xwayland = xwayland  # the shell's Xwayland (started when an X client comes)
        self.socket = f"tempolino-gnome-{os.getpid()}-{name}"

    # ---- set-up and teardown ------------------------------------------------
    def start(self):
        self.make_home()
        self.data = self.env["XDG_DATA_HOME"]
        self.env["GSETTINGS_BACKEND"] = "keyfile"  # no dconf service needed
        self.env.pop("NO_AT_BRIDGE", None)
        self._install_extension()
        self._install_program_entry()

        system = os.path.join(self.runtime, "system_bus_socket")
        config = os.path.join(self.root, "system-bus.conf")
        with open(config, "w") as f:
            f.write(SYSTEM_BUS.format(path=system))
        self._spawn("system-bus", ["dbus-daemon", "--config-file", config, "--nofork",
                                   "--nopidfile"])
        wait_until(lambda: os.path.exists(system), timeout=10, what="the system bus")
        self.env["DBUS_SYSTEM_BUS_ADDRESS"] = f"unix:path={system}"

        bus_file = os.path.join(self.runtime, "session-bus-address")
        w, h = self.size
        self._spawn("shell", ["dbus-run-session", "--", "sh", "-c", START, "start",
                              GNOME_SHELL, "--headless", "--wayland",
                              *([] if self.xwayland else ["--no-x11"]),
                              "--wayland-display", self.socket,
                              "--virtual-monitor", f"{w}x{h}"],
                    extra_env={"TEMPOLINO_BUS_FILE": bus_file,
                               "TEMPOLINO_EXTENSIONS": str(self.extensions)})
        wait_until(lambda: os.path.exists(bus_file), timeout=20, what="the shell's session bus")
        with open(bus_file) as f:
            self.env["DBUS_SESSION_BUS_ADDRESS"] = f.read().strip()
        wait_until(lambda: self._eval_raw("global.context.unsafe_mode") == "true", timeout=60,
                   step=0.2, what="the shell with its extensions")
        self.env["WAYLAND_DISPLAY"] = self.socket
        if self.xwayland:
            # The X display (and its key) the shell gives the programs it starts.
            self.env["DISPLAY"] = wait_until(lambda: self.eval("GLib.getenv('DISPLAY')"),
                                             timeout=10, what="the shell's X display")
            self.env["XAUTHORITY"] = self.eval("GLib.getenv('XAUTHORITY')") or ""
        # The shell starts in the overview; a desktop shows its windows.
        wait_until(lambda: self.eval("Main.layoutManager._startingUp ? false : "
                                     "(Main.overview.hide(), !Main.overview.visible)"),
                   timeout=10, step=0.2, what="the overview to close")
        # Each window notes when its first frame is on the screen.
        self.eval("""global._tempolinoDrawn || (global._tempolinoDrawn = global.display.connect(
            'window-created', (d, w) => { const a = w.get_compositor_private();
                a && a.connect('first-frame', () => { w._tempolinoDrawn = true; }); }))""")

    def _spawn(self, name, argv, extra_env=None):
        with open(os.path.join(self.artifacts, f"{name}.log"), "w") as log:
            self.procs[name] = subprocess.Popen(argv, env=dict(self.env, **(extra_env or {})),
                                                stdout=log, stderr=subprocess.STDOUT,
                                                stdin=subprocess.DEVNULL, start_new_session=True,
                                                cwd=self.root)
        return self.procs[name]

    def _install_extension(self):
        folder = self._dir(os.path.join(self.data, "gnome-shell", "extensions", UNSAFE))
        with open(os.path.join(folder, "metadata.json"), "w") as f:
            json.dump(UNSAFE_METADATA, f)
        with open(os.path.join(folder, "extension.js"), "w") as f:
            f.write(UNSAFE_EXTENSION)

    def _install_program_entry(self):
        """The desktop entry, the program it starts (on PATH) and the icons,
        as an installed program has them."""
        os.symlink(os.path.abspath(EXE), os.path.join(self.bin, "rsitempolino"))
        apps = self._dir(os.path.join(self.data, "applications"))
        with open(os.path.join(SOURCE, "resources", f"{APP_ID}.desktop.in")) as f:
            entry = f.read().replace("@TEMPOLINO_BIN_DIR@", self.bin)
        with open(os.path.join(apps, f"{APP_ID}.desktop"), "w") as f:
            f.write(entry)
        for size in (16, 22, 32, 48):
            icons = self._dir(os.path.join(self.data, "icons", "hicolor", f"{size}x{size}", "apps"))
            shutil.copy(os.path.join(SOURCE, "resources", "icons", f"rsitempolino-{size}.png"),
                        os.path.join(icons, "rsitempolino.png"))

    # ---- the program --------------------------------------------------------
    def start_app(self, exe=None, extra_env=None):
        env = dict(self.env, **(extra_env or {}))
        with open(self.app_log(len(self.apps)), "w") as out:
            p = subprocess.Popen([exe or EXE], env=env, stdout=out, stderr=subprocess.STDOUT,
                                 stdin=subprocess.DEVNULL, start_new_session=True)
        self.apps.append(p)
        return p

    def store_file(self):
        return os.path.join(self.config, "rsitempolino", "HKEY_CURRENT_USER.reg")

    def write_store(self, text):
        """A settings store for the program to find at start (CRLF lines)."""
        os.makedirs(os.path.dirname(self.store_file()), exist_ok=True)
        with open(self.store_file(), "w", newline="\r\n") as f:
            f.write(text)

    def stored(self):
        try:
            with open(self.store_file(), encoding="utf-8", errors="replace") as f:
                return f.read()
        except FileNotFoundError:
            return ""

    # ---- looking ------------------------------------------------------------
    def run(self, argv, check=True, timeout=30):
        return subprocess.run(argv, env=self.env, capture_output=True, text=True, check=check,
                              timeout=timeout)

    def _eval_raw(self, js):
        r = self.run(["/usr/bin/python3", "-c", _EVAL, js], check=False)
        if r.returncode != 0 or not r.stdout.startswith("ok "):
            return None
        return r.stdout[3:].rstrip("\n")

    def eval(self, js):
        """The value of a JavaScript expression in the shell (JSON-able), or None."""
        raw = self._eval_raw("(() => { const {Clutter, GLib, Shell} = imports.gi;"
                             f" return ({js}); }})()")
        return json.loads(raw) if raw not in (None, "") else None

    def windows(self, name=None):
        """The shell's windows: title, app id (wm_class), the desktop entry the
        shell ties the window to (app), whether it is focused, whether its
        first frame is on the screen (drawn), whether it is an X11 window
        (Xwayland's), its frame."""
        found = self.eval("""global.get_window_actors().map(a => { const w = a.meta_window;
            const app = Shell.WindowTracker.get_default().get_window_app(w);
            const r = w.get_frame_rect();
            return {title: w.get_title(), wm_class: w.get_wm_class(),
                    app: app ? app.get_id() : null, focused: w.has_focus(),
                    drawn: !!w._tempolinoDrawn, x11: w.get_client_type() === 1,
                    rect: [r.x, r.y, r.width, r.height]}; })""") or []
        return [w for w in found if name is None or w["title"] == name]

    def menu_labels(self, key):
        """The visible items of a top-bar icon's open menu, or None while it is closed."""
        return self.eval(f"""(() => {{ const i = Main.panel.statusArea[{key!r}];
            if (!i || !i.menu.isOpen) return null;
            return i.menu._getMenuItems().filter(m => m.visible).map(m => {{
                const [x, y] = m.get_transformed_position(); const [w, h] = m.get_transformed_size();
                return {{label: m.label ? m.label.text : '', rect: [x, y, w, h]}}; }}); }})()""")

    def wait_drawn(self, title, timeout=10):
        """The window of that title once it is on the screen."""
        return wait_until(lambda: [w for w in self.windows(title) if w["drawn"]],
                          timeout=timeout, what=f"window {title!r} drawn")[0]

    def tray_icons(self):
        """The AppIndicator extension's icons in the top bar: [{key, rect}]."""
        return self.eval("""Object.entries(Main.panel.statusArea)
            .filter(([k, v]) => k.startsWith('appindicator-') && v.visible && v.mapped)
            .map(([k, v]) => { const [x, y] = v.get_transformed_position();
                               const [w, h] = v.get_transformed_size();
                               return {key: k, rect: [x, y, w, h]}; })""") or []

    def notifications(self):
        """Each notification in the shell's message tray: source title, title, body."""
        return self.eval("""Main.messageTray.getSources().flatMap(s => s.notifications.map(n =>
            ({source: s.title, title: n.title, body: n.bannerBodyText || ''})))""") or []

    def screenshot(self, filename, keep=("RSI Tempolino",)):
        """The screen as the shell draws it; the shell's own banners of this
        session (root, no display manager) are dismissed first, the
        notifications of the sources in keep stay."""
        self.eval(f"""Main.messageTray.getSources().filter(s => !{list(keep)!r}.includes(s.title))
            .flatMap(s => s.notifications).map(n => n.destroy()).length""")
        path = os.path.join(self.artifacts, filename)
        self.run(["gdbus", "call", "--session", "--dest", "org.gnome.Shell.Screenshot",
                  "--object-path", "/org/gnome/Shell/Screenshot", "--method",
                  "org.gnome.Shell.Screenshot.Screenshot", "false", "false", path])
        return path

    # ---- driving ------------------------------------------------------------
    # A pointer and a keyboard of the shell's own seat (virtual input
    # devices, made once and kept): their events take the path of real input.
    _DEVICE = """(global._tempolinoDevices = global._tempolinoDevices || (() => {
        const seat = Clutter.get_default_backend().get_default_seat();
        return {pointer: seat.create_virtual_device(Clutter.InputDeviceType.POINTER_DEVICE),
                keyboard: seat.create_virtual_device(Clutter.InputDeviceType.KEYBOARD_DEVICE)};
        })())"""

    def _input(self, js):
        if self.eval(f"(() => {{ const d = {self._DEVICE}; const t = GLib.get_monotonic_time();"
                     f" {js}; return true; }})()") is not True:
            raise AssertionError(f"the shell refused the input: {js}")

    def pointer(self):
        return tuple(self.eval("global.get_pointer().slice(0, 2)"))

    def move_to(self, x, y):
        self._input(f"d.pointer.notify_absolute_motion(t, {x}, {y})")
        wait_until(lambda: self.pointer() == (x, y), timeout=5, what=f"the pointer at {x}, {y}")

    def click(self, x, y, button=1, count=1):
        """Moves the pointer to x, y and clicks there (1 left, 2 middle, 3
        right), count times in a row (2: a double click)."""
        self.move_to(x, y)
        presses = "; ".join(
            f"d.pointer.notify_button(t + {i * 100000 + j * 50000}, {button}, "
            f"Clutter.ButtonState.{state})"
            for i in range(count) for j, state in enumerate(("PRESSED", "RELEASED")))
        self._input(presses)

    def close(self, title):
        """Asks the window of that title to close, as its close box does."""
        self._input(f"""global.get_window_actors().map(a => a.meta_window)
            .filter(w => w.get_title() === {title!r}).forEach(w => w.delete(t / 1000))""")

    def key(self, code):
        """Presses and releases a key by its evdev code (1 Escape, 28 Enter)."""
        for state in ("PRESSED", "RELEASED"):
            self._input(f"d.keyboard.notify_key(t, {code}, Clutter.KeyState.{state})")
