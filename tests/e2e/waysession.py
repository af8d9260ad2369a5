"""A headless Wayland session for end-to-end tests: sway with Xwayland (or
without), a D-Bus session bus and the accessibility bus, with a private HOME
and XDG folders. sway refuses to run as root, so when the tests run as root
the whole session runs as an unprivileged test user.

    with SwaySession("name") as ws:
        ws.start_app(ws.app_copy(settings="a=12\\nb=5\\nc=0\\n"))
        ws.wait_for_window("RSI Tempolino")
        ws.type_text("hello")
"""
import json
import os
import pwd
import subprocess

import atspi
from session import EXE, TOOLS, Session, wait_until

TEST_USER = "tempolino-e2e"


def test_user():
    """(uid, gid) to run the session as: ourselves, or a test user when root."""
    if os.getuid() != 0:
        return os.getuid(), os.getgid()
    try:
        entry = pwd.getpwnam(TEST_USER)
    except KeyError:
        # Another test may create it at the same moment: look again after.
        subprocess.run(["useradd", "--system", "--user-group", "--no-create-home",
                        "--home-dir", "/nonexistent", "--shell", "/usr/sbin/nologin", TEST_USER],
                       capture_output=True)
        entry = pwd.getpwnam(TEST_USER)
    return entry.pw_uid, entry.pw_gid


class SwaySession(Session):
    def __init__(self, name, xwayland=True, bar=None, size=(1024, 768), outputs=1, scale=1):
        super().__init__(name, size)
        self.scale = scale  # each output's; size is in its device pixels
        self.xwayland = xwayland
        self.outputs = outputs  # side by side, left to right: HEADLESS-1, HEADLESS-2, ...
        self.bar = bar  # a swaybar_command (waybar) or None for no bar
        self.uid, self.gid = test_user()
        os.chmod(self.root, 0o755)
        os.chmod(self.artifacts, 0o777)

    # ---- set-up and teardown ------------------------------------------------
    def _dir(self, path, mode=0o755):
        """A folder of the session, owned by the user the session runs as."""
        super()._dir(path, mode)
        os.chown(path, self.uid, self.gid)
        return path

    def start(self):
        self.make_home()
        self.display_file = os.path.join(self.runtime, "display")
        w, h = self.size
        lines = [f"output HEADLESS-{n + 1} resolution {w}x{h} position {n * w // self.scale},0"
                 f" scale {self.scale}" for n in range(self.outputs)]
        lines += ["xwayland " + ("enable" if self.xwayland else "disable"),
                  "default_border normal",
                  f"exec sh -c 'echo \"$DISPLAY\" > {self.display_file}'"]
        if self.bar:
            lines += ["bar {", f"  swaybar_command {self.bar}", "}"]
        sway_config = os.path.join(self.root, "sway.conf")
        with open(sway_config, "w") as f:
            f.write("\n".join(lines) + "\n")

        self.env["USER"] = TEST_USER if os.getuid() == 0 else os.environ.get("USER", "")
        self.start_session_bus()
        self._spawn("atspi", ["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])

        sway_env = {"WLR_BACKENDS": "headless", "WLR_LIBINPUT_NO_DEVICES": "1",
                    "WLR_RENDERER": "pixman", "WLR_HEADLESS_OUTPUTS": str(self.outputs)}
        self._spawn("sway", ["sway", "--config", sway_config], extra_env=sway_env)
        socket = wait_until(self._wayland_socket, timeout=20, what="sway's Wayland socket")
        self.env["WAYLAND_DISPLAY"] = socket
        self.env["SWAYSOCK"] = wait_until(self._sway_socket, timeout=30, what="sway's IPC socket")
        if self.xwayland:
            display = wait_until(lambda: self._read(self.display_file).strip(), timeout=30,
                                 what="Xwayland's display name")
            self.env["DISPLAY"] = display

    def _read(self, path):
        try:
            with open(path) as f:
                return f.read()
        except OSError:
            return ""

    def _wayland_socket(self):
        for name in sorted(os.listdir(self.runtime)):
            if name.startswith("wayland-") and not name.endswith(".lock"):
                return name
        return None

    def _sway_socket(self):
        for name in os.listdir(self.runtime):
            if name.startswith("sway-ipc.") and name.endswith(".sock"):
                return os.path.join(self.runtime, name)
        return None

    def _signal(self, app, sig):
        os.killpg(app.pid, sig)

    def as_user(self, argv):
        if os.getuid() != 0:
            return list(argv)
        return ["setpriv", f"--reuid={self.uid}", f"--regid={self.gid}", "--init-groups",
                "--"] + list(argv)

    def _spawn(self, name, argv, extra_env=None):
        env = dict(self.env)
        env.update(extra_env or {})
        with open(os.path.join(self.artifacts, f"{name}.log"), "w") as log:
            self.procs[name] = subprocess.Popen(self.as_user(argv), env=env, stdout=log,
                                                stderr=subprocess.STDOUT,
                                                stdin=subprocess.DEVNULL, start_new_session=True,
                                                cwd=self.root)
        return self.procs[name]

    # ---- the program under test ---------------------------------------------
    def start_app(self, exe=None, extra_env=None, accessible=True):
        env = dict(self.env)
        if accessible:
            env.update(atspi.APP_ENV)
        env.update(extra_env or {})
        with open(self.app_log(len(self.apps)), "w") as out:
            p = subprocess.Popen(self.as_user([exe or EXE]), env=env, stdout=out,
                                 stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL,
                                 start_new_session=True, cwd=self.root)
        self.apps.append(p)
        return p

    def spawn_piped(self, name, argv):
        """A helper that takes commands on its standard input and answers on
        its standard output."""
        p = subprocess.Popen(self.as_user(argv), env=dict(self.env), stdin=subprocess.PIPE,
                             stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True,
                             start_new_session=True, cwd=self.root)
        self.procs[name] = p
        return p

    def spawn(self, name, argv, extra_env=None):
        """Starts a helper program (foot, waybar, ...) in the session."""
        return self._spawn(name, argv, extra_env)

    def start_waybar(self):
        """A waybar panel with its tray (StatusNotifierItem watcher and host)."""
        config = os.path.join(self.root, "waybar.json")
        style = os.path.join(self.root, "waybar.css")
        with open(config, "w") as f:
            json.dump({"layer": "top", "position": "top", "height": 30,
                       "modules-right": ["tray"], "tray": {"icon-size": 24, "spacing": 6}}, f)
        with open(style, "w") as f:
            f.write("* { font-family: DejaVu Sans; font-size: 12px; }\n"
                    "window#waybar { background: #303030; }\n")
        return self.spawn("waybar", ["waybar", "-c", config, "-s", style])

    # ---- looking and driving ------------------------------------------------
    def run(self, argv, check=True, timeout=30, env=None):
        full = dict(self.env)
        full.update(env or {})
        return subprocess.run(self.as_user(argv), env=full, capture_output=True, text=True,
                              check=check, timeout=timeout, cwd=self.root)

    def swaymsg(self, *args, check=True):
        return self.run(["swaymsg", *args], check=check).stdout

    def tree(self):
        return json.loads(self.swaymsg("-t", "get_tree", "-r"))

    def views(self):
        """Every window sway shows: dicts with name, app_id, shell, focused, rect."""
        out = []

        def walk(node):
            if node.get("type") in ("con", "floating_con") and node.get("pid"):
                out.append(node)
            for child in node.get("nodes", []) + node.get("floating_nodes", []):
                walk(child)
        walk(self.tree())
        return out

    def windows(self, name):
        return [v for v in self.views() if v.get("name") == name]

    def type_text(self, text):
        self.run(["wtype", text])

    def type_keys(self, *args):
        """wtype's arguments (texts, -k KEY, -s MS) as one typing. Each wtype
        is a keyboard of its own, and sway gives the focused window the
        keyboard anew when one comes, with the key that brought it as
        already down (that window never sees it pressed): a Shift, which
        types nothing, goes first."""
        self.run(["wtype", "-k", "Shift_L", "-s", "100", *args])

    def pointer(self):
        """A mouse of the test's own (the compositor's virtual pointer):
        its move(x, y) and click() are seen as the user's."""
        w, h = self.size
        p = self.spawn_piped("pointer", [os.path.join(TOOLS, "virtual_pointer"),
                                         str(w * self.outputs), str(h)])
        return Pointer(p)

    def labels(self):
        return atspi.labels(self)

    def label(self, caption):
        """The value shown to the right of a caption on the main window."""
        return atspi.label_after(self, caption)

    def screenshot(self, filename):
        # grim writes to its standard output and the test writes the file: the
        # user the session runs as may not reach the artefacts folder (a
        # clone inside a folder only its owner may enter).
        path = os.path.join(self.artifacts, filename)
        shot = subprocess.run(self.as_user(["grim", "-"]), env=dict(self.env),
                              capture_output=True, timeout=30, cwd=self.root)
        if shot.returncode == 0:
            with open(path, "wb") as f:
                f.write(shot.stdout)
        return path

    # ---- what the screen shows ----------------------------------------------
    # The break screen's progress bar: seen while the break screen is (it
    # shrinks to nothing only at the tick that closes it).
    BAR = "#C0FFC0"

    def break_seen(self, output=None):
        return self.grab(output).count(self.BAR) >= 50

    def wait_break_seen(self, timeout=15.0, output=None):
        wait_until(lambda: self.break_seen(output), timeout=timeout, step=0.2,
                   what="the break screen on the screen")

    def wait_break_gone(self, timeout=15.0):
        wait_until(lambda: not self.break_seen(), timeout=timeout, step=0.2,
                   what="the break screen to leave the screen")

    def grab(self, output=None):
        """The screen (or one output) as grim sees it: a Picture."""
        argv = ["grim", "-t", "ppm"] + (["-o", output] if output else []) + ["-"]
        full = dict(self.env)
        out = subprocess.run(self.as_user(argv), env=full, capture_output=True, check=True,
                             timeout=30, cwd=self.root).stdout
        return Picture(out)


class Pointer:
    def __init__(self, p):
        self.p = p
        if p.stdout.readline().strip() != "ready":
            raise RuntimeError("the virtual pointer did not start")

    def _say(self, line):
        self.p.stdin.write(line + "\n")
        self.p.stdin.flush()
        answer = self.p.stdout.readline().strip()
        if answer != "ok":
            raise RuntimeError(f"virtual pointer: {line!r} -> {answer!r}")

    def move(self, x, y):
        self._say(f"move {x} {y}")

    def click(self, x=None, y=None, button="left"):
        if x is not None:
            self.move(x, y)
        self._say(f"click {button}")


class Picture:
    """A binary PPM (P6) picture: its size and its pixels."""

    @classmethod
    def from_bgra(cls, data, width, height, stride):
        """From rows of 32-bit pixels, blue first in memory."""
        rgb = bytearray(width * height * 3)
        for row in range(height):
            line = data[row * stride:row * stride + width * 4]
            at = row * width * 3
            rgb[at:at + width * 3:3] = line[2::4]
            rgb[at + 1:at + width * 3:3] = line[1::4]
            rgb[at + 2:at + width * 3:3] = line[0::4]
        return cls(b"P6\n%d %d\n255\n" % (width, height) + bytes(rgb))

    def save_png(self, path):
        """Writes the picture as a PNG file (ImageMagick converts it)."""
        subprocess.run(["convert", "ppm:-", path], input=self.raw, check=True, timeout=60)

    def __init__(self, data):
        self.raw = data
        fields, pos = [], 0
        while len(fields) < 4:  # magic, width, height, maximum; comments skipped
            while data[pos:pos + 1].isspace():
                pos += 1
            if data[pos:pos + 1] == b"#":
                pos = data.index(b"\n", pos)
                continue
            end = pos
            while not data[end:end + 1].isspace():
                end += 1
            fields.append(data[pos:end])
            pos = end
        if fields[0] != b"P6" or fields[3] != b"255":
            raise ValueError(f"not an 8-bit PPM picture: {fields}")
        self.width, self.height = int(fields[1]), int(fields[2])
        self.pixels = data[pos + 1:pos + 1 + self.width * self.height * 3]

    def at(self, x, y):
        """The colour at x, y as "#RRGGBB"."""
        i = (y * self.width + x) * 3
        return "#%02X%02X%02X" % tuple(self.pixels[i:i + 3])

    def bounds(self, colour):
        """The smallest box (x, y, w, h) holding every pixel of colour; None
        without one."""
        target = bytes.fromhex(colour[1:])
        xs, ys = [], []
        for row in range(self.height):
            line = self.pixels[row * self.width * 3:(row + 1) * self.width * 3]
            at = line.find(target)
            while at >= 0:
                if at % 3 == 0:
                    xs.append(at // 3)
                    ys.append(row)
                    at = line.find(target, at + 3)
                else:
                    at = line.find(target, at + 1)
        if not xs:
            return None
        return min(xs), min(ys), max(xs) - min(xs) + 1, max(ys) - min(ys) + 1

    def fine_blocks(self, box):
        """How many of the 2 x 2 pixel blocks in box (x, y, w, h; x and y
        even) are not of one colour: none where a picture of half the size
        was enlarged."""
        x, y, w, h = box
        n = 0
        for row in range(y, y + h - 1, 2):
            for col in range(x, x + w - 1, 2):
                a = self.at(col, row)
                if a != self.at(col + 1, row) or a != self.at(col, row + 1) or \
                        a != self.at(col + 1, row + 1):
                    n += 1
        return n

    def count(self, colour, box=None):
        """How many pixels of colour ("#RRGGBB") lie in box (x, y, w, h; all
        of the picture without one)."""
        x, y, w, h = box or (0, 0, self.width, self.height)
        target = bytes.fromhex(colour[1:])
        n = 0
        for row in range(max(0, y), min(self.height, y + h)):
            start = (row * self.width + max(0, x)) * 3
            line = self.pixels[start:start + (min(self.width, x + w) - max(0, x)) * 3]
            at = line.find(target)
            while at >= 0:
                if at % 3 == 0:
                    n += 1
                    at = line.find(target, at + 3)
                else:
                    at = line.find(target, at + 1)
        return n
