"""A real GNOME Shell for end-to-end tests: headless, on Wayland, with one or
more virtual monitors, Xwayland (unless x11=False), its own session and
system buses, and a small extension that puts the shell in unsafe mode, so
that a test can ask the shell what a person would see (org.gnome.Shell.Eval:
the windows, their monitors, stacking, focus and minimized state), take the
shell's own screenshots and give input through a virtual pointer and
keyboard of the shell, which counts as a person's input everywhere (mutter's
idle monitor, the focused window, Xwayland). Further extensions the shell
ships or Debian packages (the AppIndicator one, as Ubuntu enables it) are
enabled with the test's own before the shell starts; the program's desktop
entry, icons and executable are installed in the session as a package puts
them, so that the shell ties the program's windows to its entry.

    with GnomeShellSession("name", monitors=[(1024, 768), (800, 600)]) as gs:
        exe = gs.app_copy("worktime=60\\n")
        gs.start_app(exe)                 # on Xwayland (Qt's xcb platform)
        gs.windows()                      # [{"title": ..., "min": False, ...}]
        gs.screenshot("shot.png")
"""
import contextlib
import json
import os
import shutil
import subprocess
import threading

import dbus

from session import Session, wait_until

GNOME_SHELL = shutil.which("gnome-shell")
APPINDICATOR = "ubuntu-appindicators@ubuntu.com"
APP_ID = "org.rsitempolino.RSITempolino"
_SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

_EXTENSION = "unsafe@tempolino.test"
_SYSTEM_BUS = """<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <listen>unix:path={path}</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
"""

# Every window the shell manages, bottom to top, as the test reads them.
_WINDOWS = """JSON.stringify(global.display.sort_windows_by_stacking(
  global.display.list_all_windows()).filter(w => w.get_wm_class() !== 'Gnome-shell').map(w => {
    const r = w.get_frame_rect();
    const app = imports.gi.Shell.WindowTracker.get_default().get_window_app(w);
    return {title: w.get_title(), wm_class: w.get_wm_class(), app_id: w.get_gtk_application_id(),
            app: app ? app.get_id() : null, drawn: !!w._tempolinoDrawn,
            min: w.minimized, monitor: w.get_monitor(), focus: w.has_focus(),
            above: w.is_above(), fullscreen: w.is_fullscreen(), attention: w.demands_attention,
            wayland: w.get_client_type() === 0, showing: w.get_compositor_private() !== null &&
              w.get_compositor_private().visible && !w.minimized,
            x: r.x, y: r.y, width: r.width, height: r.height};
  }))"""

# A virtual pointer and keyboard of the shell, made once.
_DEVICES = """(() => {
  const Clutter = imports.gi.Clutter;
  if (!global._tempolinoPointer) {
    const seat = Clutter.get_default_backend().get_default_seat();
    global._tempolinoPointer = seat.create_virtual_device(Clutter.InputDeviceType.POINTER_DEVICE);
    global._tempolinoKeyboard = seat.create_virtual_device(Clutter.InputDeviceType.KEYBOARD_DEVICE);
  }
  return [global._tempolinoPointer, global._tempolinoKeyboard, Clutter];
})()"""


class GnomeShellSession(Session):
    def __init__(self, name, monitors=((1024, 768),), x11=True, extensions=()):
        super().__init__(name, monitors[0])
        self.monitors = list(monitors)
        self.x11 = x11
        self.extensions = [_EXTENSION, *extensions]

    def start(self):
        self.make_home()
        extension = os.path.join(self.env["XDG_DATA_HOME"], "gnome-shell", "extensions", _EXTENSION)
        os.makedirs(extension)
        with open(os.path.join(extension, "metadata.json"), "w") as f:
            json.dump({"uuid": _EXTENSION, "name": "Unsafe mode for tests",
                       "description": "Lets the tests ask the shell what is on the screen.",
                       "shell-version": ["43"]}, f)
        with open(os.path.join(extension, "extension.js"), "w") as f:
            f.write("function init() {}\n"
                    "function enable() { global.context.unsafe_mode = true; }\n"
                    "function disable() { global.context.unsafe_mode = false; }\n")
        self._install_program_entry()
        self.start_session_bus()
        system_bus = os.path.join(self.runtime, "system_bus")
        config = os.path.join(self.root, "system-bus.conf")
        with open(config, "w") as f:
            f.write(_SYSTEM_BUS.format(path=system_bus))
        self._spawn("system-bus", ["dbus-daemon", "--config-file", config, "--nofork",
                                   "--nopidfile"])
        wait_until(lambda: os.path.exists(system_bus), timeout=10, what="the system bus")
        self.env["DBUS_SYSTEM_BUS_ADDRESS"] = f"unix:path={system_bus}"
        # Settings read by the shell as it starts: the extension on, no
        # animations, no screen blanking.
        for schema, key, value in (
                ("org.gnome.shell", "enabled-extensions", str(self.extensions)),
                ("org.gnome.shell", "disable-user-extensions", "false"),
                ("org.gnome.desktop.interface", "enable-animations", "false"),
                ("org.gnome.desktop.session", "idle-delay", "uint32 0")):
            subprocess.run(["gsettings", "set", schema, key, value], env=self.env, check=True,
                           capture_output=True, timeout=20)
        # A short name: the socket's path must fit in 108 bytes.
        self.socket = f"gs-{os.path.basename(self.root)[-8:]}"
        argv = [GNOME_SHELL, "--headless", "--wayland", "--wayland-display", self.socket]
        if not self.x11:
            argv.append("--no-x11")
        for w, h in self.monitors:
            argv += ["--virtual-monitor", f"{w}x{h}"]
        self._spawn("gnome-shell", argv)
        self.env["WAYLAND_DISPLAY"] = self.socket
        self.bus = dbus.bus.BusConnection(self.env["DBUS_SESSION_BUS_ADDRESS"])
        wait_until(self._unsafe, timeout=60, step=0.3, what="GNOME Shell in unsafe mode")
        # The virtual pointer and keyboard exist from the start, as a
        # person's do: a client binds the seat's keyboard when it starts.
        self.eval(f"{_DEVICES}.length")
        # The shell opens the overview once its start-up is over: closed
        # after that, as a person would.
        wait_until(lambda: self.eval("!Main.layoutManager._startingUp"), timeout=30, step=0.2,
                   what="the shell's start-up")
        self.eval("Main.overview.hide(); true")
        wait_until(lambda: self.eval("!Main.overview.visible && !Main.overview.animationInProgress"),
                   timeout=10, step=0.2, what="the overview to close")
        # Each window notes when its first frame is on the screen.
        self.eval("""global._tempolinoDrawn || (global._tempolinoDrawn = global.display.connect(
            'window-created', (d, w) => { const a = w.get_compositor_private();
                a && a.connect('first-frame', () => { w._tempolinoDrawn = true; }); })) && true""")
        if self.x11:
            display = wait_until(self._x11_display, timeout=20, what="Xwayland's display name")
            self.env["DISPLAY"] = display
            auth = [n for n in os.listdir(self.runtime) if n.startswith(".mutter-Xwaylandauth")]
            if auth:
                self.env["XAUTHORITY"] = os.path.join(self.runtime, auth[0])

    def _install_program_entry(self):
        """The desktop entry, the program it starts (on PATH) and the icons,
        as an installed program has them."""
        from session import EXE
        os.symlink(os.path.abspath(EXE), os.path.join(self.bin, "rsitempolino"))
        data = self.env["XDG_DATA_HOME"]
        apps = os.path.join(data, "applications")
        os.makedirs(apps, exist_ok=True)
        with open(os.path.join(_SOURCE, "resources", f"{APP_ID}.desktop.in")) as f:
            entry = f.read().replace("@TEMPOLINO_BIN_DIR@", self.bin)
        with open(os.path.join(apps, f"{APP_ID}.desktop"), "w") as f:
            f.write(entry)
        for size in (16, 22, 32, 48):
            icons = os.path.join(data, "icons", "hicolor", f"{size}x{size}", "apps")
            os.makedirs(icons, exist_ok=True)
            shutil.copy(os.path.join(_SOURCE, "resources", "icons", f"rsitempolino-{size}.png"),
                        os.path.join(icons, "rsitempolino.png"))

    def _x11_display(self):
        with open(os.path.join(self.artifacts, "gnome-shell.log"), errors="replace") as f:
            for line in f:
                if "Using public X11 display" in line:
                    return line.split("display ", 1)[1].split(",", 1)[0].strip()
        return None

    def _unsafe(self):
        try:
            return self.eval("global.context.unsafe_mode")
        except dbus.DBusException:
            return False

    def _spawn(self, name, argv, extra_env=None):
        env = dict(self.env)
        env.update(extra_env or {})
        with open(os.path.join(self.artifacts, f"{name}.log"), "w") as log:
            self.procs[name] = subprocess.Popen(argv, env=env, stdout=log, stderr=subprocess.STDOUT,
                                                stdin=subprocess.DEVNULL, start_new_session=True,
                                                cwd=self.root)
        return self.procs[name]

    def stop(self):
        bus = getattr(self, "bus", None)
        if bus:
            bus.close()
        super().stop()

    # ---- what the shell shows ------------------------------------------------
    def eval(self, js):
        """The value of a JavaScript expression in the shell."""
        shell = self.bus.get_object("org.gnome.Shell", "/org/gnome/Shell")
        ok, result = shell.Eval(js, dbus_interface="org.gnome.Shell", timeout=20)
        if not ok:
            raise RuntimeError(f"the shell could not evaluate {js[:60]!r}: {result}")
        return json.loads(result) if result else None

    def windows(self, name=None):
        """The shell's windows, bottom to top, optionally those titled name."""
        found = json.loads(self.eval(_WINDOWS))
        return [w for w in found if name is None or w["title"] == name]

    def window(self, name):
        found = self.windows(name)
        return found[-1] if found else None

    def wait_for_window(self, name, timeout=15.0):
        """The window once the shell shows it (mapped, with its size)."""
        def shown():
            w = self.window(name)
            return w if w and w["width"] > 0 and w["height"] > 0 else None
        return wait_until(shown, timeout=timeout, what=f"window {name!r}")

    def wait_drawn(self, name, timeout=15.0):
        """The window of that title once its first frame is on the screen."""
        return wait_until(lambda: [w for w in self.windows(name) if w["drawn"]],
                          timeout=timeout, what=f"window {name!r} drawn")[-1]

    def close(self, name):
        """Asks the window titled name to close, as its close box does."""
        self.eval(f"global.display.list_all_windows().filter(w => w.get_title() === "
                  f"{json.dumps(name)}).forEach(w => w.delete(global.get_current_time())); true")

    def tray_icons(self):
        """The AppIndicator extension's icons in the top bar, once placed:
        [{key, rect}]."""
        return self.eval("""Object.entries(Main.panel.statusArea)
            .filter(([k, v]) => k.startsWith('appindicator-') && v.visible && v.mapped)
            .map(([k, v]) => { const [x, y] = v.get_transformed_position();
                               const [w, h] = v.get_transformed_size();
                               return {key: k, rect: [x, y, w, h]}; })
            .filter(i => i.rect.every(Number.isFinite) && i.rect[2] > 0)""")

    def menu_labels(self, key):
        """The visible items of a top-bar icon's open menu with their boxes, or
        None while it is closed (or not placed yet)."""
        return self.eval(f"""((() => {{ const i = Main.panel.statusArea[{key!r}];
            if (!i || !i.menu.isOpen) return null;
            const items = i.menu._getMenuItems().filter(m => m.visible).map(m => {{
                const [x, y] = m.get_transformed_position(); const [w, h] = m.get_transformed_size();
                return {{label: m.label ? m.label.text : '', rect: [x, y, w, h]}}; }});
            return items.every(m => m.rect.every(Number.isFinite)) ? items : null; }})())""")

    def notifications(self):
        """Each notification in the shell's message tray: source, title, body."""
        return self.eval("""Main.messageTray.getSources().flatMap(s =>
            s.notifications.map(n => ({source: s.title, title: n.title,
                                       body: n.bannerBodyText || ''})))""")

    def monitor_rects(self):
        return json.loads(self.eval(
            "JSON.stringify([...Array(global.display.get_n_monitors()).keys()].map(i => {"
            " const r = global.display.get_monitor_geometry(i); return [r.x, r.y, r.width, r.height]; }))"))

    def screenshot(self, filename, dismiss_banners=False):
        """The whole desktop as the shell draws it, saved among the artefacts.
        dismiss_banners: the shell's own notifications of this session (root,
        no display manager) go first; the program's ("RSI Tempolino") stay."""
        if dismiss_banners:
            self.eval("""Main.messageTray.getSources().filter(s => s.title !== 'RSI Tempolino')
                .flatMap(s => s.notifications).map(n => n.destroy()).length""")
        path = os.path.join(self.artifacts, filename)
        shot = self.bus.get_object("org.gnome.Shell.Screenshot", "/org/gnome/Shell/Screenshot")
        ok, _ = shot.Screenshot(False, False, path, dbus_interface="org.gnome.Shell.Screenshot",
                                timeout=30)
        if not ok:
            raise RuntimeError("the shell took no screenshot")
        return path

    def wait_seen(self, filename, x, y, colour, timeout=5.0):
        """Takes screenshots until the one at x, y shows colour (the shell
        draws a change a frame or two after it made it); returns its path."""
        def seen():
            shot = self.screenshot(filename)
            return shot if self.pixel(shot, x, y) == colour else None
        try:
            return wait_until(seen, timeout=timeout, step=0.2, what=f"{colour} at {x}, {y}")
        except TimeoutError:
            raise AssertionError(f"{filename}: {self.pixel(self.screenshot(filename), x, y)} "
                                 f"at {x}, {y}, not {colour}") from None

    def pixel(self, shot, x, y):
        """The colour at x, y of a screenshot, as (r, g, b)."""
        out = subprocess.run(["convert", shot, "-crop", f"1x1+{x}+{y}", "-depth", "8",
                              "txt:-"], capture_output=True, text=True, check=True).stdout
        rgb = out.splitlines()[1].split("(")[1].split(")")[0].split(",")[:3]
        return tuple(int(float(v)) for v in rgb)

    # ---- a person's input ----------------------------------------------------
    def pointer_to(self, x, y):
        self.eval(f"(() => {{ const [p, k, C] = {_DEVICES};"
                  f" p.notify_absolute_motion(C.get_current_event_time() * 1000, {x}, {y});"
                  f" return true; }})()")

    def click(self, x, y, button=1, count=1):
        """A click at x, y (1 left, 2 middle, 3 right), count times in a row
        (2: a double click)."""
        self.pointer_to(x, y)
        steps = " ".join(
            f"p.notify_button(t + {i * 100000 + j * 50000}, {button}, C.ButtonState.{state});"
            for i in range(count) for j, state in enumerate(("PRESSED", "RELEASED")))
        self.eval(f"(() => {{ const [p, k, C] = {_DEVICES};"
                  f" const t = C.get_current_event_time() * 1000; {steps} return true; }})()")

    @contextlib.contextmanager
    def working(self, x=300, y=300, every=0.4):
        """Moves the pointer a little every so often while the block runs, as
        a person at work does (no natural break meanwhile)."""
        stop = threading.Event()

        def move():
            # A connection of its own: the test's calls go on beside it.
            bus = dbus.bus.BusConnection(self.env["DBUS_SESSION_BUS_ADDRESS"])
            shell = bus.get_object("org.gnome.Shell", "/org/gnome/Shell")
            step = 0
            while not stop.wait(every):
                step += 1
                shell.Eval(f"(() => {{ const [p, k, C] = {_DEVICES};"
                           f" p.notify_absolute_motion(C.get_current_event_time() * 1000,"
                           f" {x + step % 20}, {y}); return true; }})()",
                           dbus_interface="org.gnome.Shell")
            bus.close()
        mover = threading.Thread(target=move, daemon=True)
        mover.start()
        try:
            yield
        finally:
            stop.set()
            mover.join()

    def keys(self, *codes):
        """Presses the keys of these evdev key codes in order and releases
        them in reverse, as a chord (KEY_LEFTALT 56 and KEY_M 50: Alt+M)."""
        steps = [f"k.notify_key(t, {c}, C.KeyState.PRESSED);" for c in codes]
        steps += [f"k.notify_key(t, {c}, C.KeyState.RELEASED);" for c in reversed(codes)]
        self.eval(f"(() => {{ const [p, k, C] = {_DEVICES}; const t = C.get_current_event_time()"
                  f" * 1000; {' '.join(steps)} return true; }})()")

    def minimize(self, name):
        """Minimizes the window titled name as the shell's own key (Super+H) does."""
        self.eval(f"global.display.list_all_windows().filter(w => w.get_title() === "
                  f"{json.dumps(name)}).forEach(w => w.minimize()); true")

    def spawn_terminal(self, title="Terminal", size="900x650"):
        """A native Wayland terminal (foot), as a person works in."""
        return self._spawn("foot", ["foot", f"--window-size-pixels={size}", "-T", title])

    # ---- the program under test ----------------------------------------------
    def write_store(self, text):
        """A settings store for the program to find at start (CRLF lines)."""
        folder = os.path.join(self.config, "rsitempolino")
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, "HKEY_CURRENT_USER.reg"), "w", newline="\r\n") as f:
            f.write(text)

    def stored(self):
        """The settings store's text as it is now ("" before the first save)."""
        try:
            with open(os.path.join(self.config, "rsitempolino", "HKEY_CURRENT_USER.reg"),
                      encoding="utf-8", errors="replace") as f:
                return f.read()
        except FileNotFoundError:
            return ""

    def run(self, argv, check=True, timeout=30):
        """A command in the session's environment (its buses, displays)."""
        return subprocess.run(argv, env=self.env, capture_output=True, text=True, check=check,
                              timeout=timeout)

    def start_app(self, exe=None, platform="xcb", extra_env=None):
        """Starts the program on Qt's xcb platform (through Xwayland) or its
        Wayland platform."""
        env = dict(self.env)
        if platform == "wayland":
            env.pop("DISPLAY", None)
            env.pop("XAUTHORITY", None)
        env.update(extra_env or {})
        from session import EXE
        with open(self.app_log(len(self.apps)), "w") as out:
            p = subprocess.Popen([exe or EXE], env=env, stdout=out, stderr=subprocess.STDOUT,
                                 stdin=subprocess.DEVNULL, start_new_session=True, cwd=self.root)
        self.apps.append(p)
        return p
