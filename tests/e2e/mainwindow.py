"""Driving the main window as a person does: through its tray icon, its menu
and the window manager."""
import contextlib
import os
import threading
import time

import atspi
from session import SEEN_WITHIN, TICK
from xsession import XSession, wait_until

TITLE = "RSI Tempolino"
# The settings dialog's work-time box and Ok button (client x, y, w, h).
TXT_MINI_BREAK = (213, 48, 81, 19)
BTN_OK = (264, 223, 178, 32)


class ProgramSession(XSession):
    """A desktop session with the accessibility bus, running the program."""

    def start(self):
        super().start()
        atspi.start_bus(self)

    def launch(self, exe=None, wait_docked=True):
        """Starts the program; with wait_docked, returns once its icon is in
        the tray and its start step is done (the first tick has written the
        work countdown, whose design text is "3600")."""
        self.app = self.start_app(exe, extra_env=atspi.APP_ENV)
        self.icon = None
        if wait_docked:
            self.icon = self.wait_docked()
            docked = time.monotonic()
            # Without an accessibility bus (a test's own session bus) the
            # labels cannot be read: the first tick is due a tick after the dock.
            wait_until(lambda: self.ticked(since=docked), timeout=15, step=0.2,
                       what="the program's first tick")
        return self.app

    def ticked(self, since):
        """The monitor has ticked at least once since the start."""
        nodes = atspi.tree(self)
        if not nodes:
            return time.monotonic() - since > TICK + SEEN_WITHIN
        names = [n["name"] for n in nodes if n["role"] == "label"]
        if "Time till next break:" not in names:
            return False
        return names[names.index("Time till next break:") + 1] != "3600"

    def work_until(self, pred, timeout, what):
        """Keeps the mouse moving, as a person at work does, until pred holds."""
        step = [0]

        def moving():
            step[0] += 1
            self.xdotool("mousemove", 300 + step[0] % 50, 300)
            return pred()
        return wait_until(moving, timeout=timeout, step=0.4, what=what)

    @contextlib.contextmanager
    def mouse_kept_moving(self, every=0.25):
        """Moves the mouse a little every so often while the block runs."""
        stop = threading.Event()

        def move():
            step = 0
            while not stop.wait(every):
                step += 1
                self.xdotool("mousemove", 400 + step % 40, 400, check=False)
        mover = threading.Thread(target=move, daemon=True)
        mover.start()
        try:
            yield
        finally:
            stop.set()
            mover.join()

    def show_main(self, button=1):
        self.click_icon(self.icon, button)
        return self.wait_for_window(TITLE)

    def main_visible(self):
        return bool(self.windows(name=TITLE))

    def menu_shows(self, item):
        """The menu item is on the screen (the items of a closed menu are in
        the accessibility tree too, not showing)."""
        return any(n["role"] == "menu item" and n["name"] == item and n["showing"]
                   for n in atspi.tree(self))

    def open_menu(self):
        """Opens the one menu with its access key and waits until it is shown."""
        wid = self.wait_for_window(TITLE)
        self.xdotool("windowactivate", "--sync", wid, check=False)
        self.xdotool("key", "--clearmodifiers", "alt+m")
        wait_until(lambda: self.menu_shows("Settings"), timeout=10, step=0.2, what="the menu")

    def menu(self, key):
        """Opens the one menu and picks an item by its access key."""
        self.open_menu()
        self.xdotool("key", key)

    def enter_work_time(self, shown, work_time):
        """Opens the settings dialog from the main window's menu, waits until
        its work-time box shows `shown`, types `work_time` in its place and
        presses Ok. Returns the dialog's window."""
        self.menu("s")
        wid = self.wait_for_window("Settings")
        wait_until(lambda: atspi.texts(self)[:1] == [shown], timeout=5,
                   what=f"the work time {shown} in its box")
        self.click(wid, TXT_MINI_BREAK)
        self.xdotool("key", "--clearmodifiers", "ctrl+a")
        self.xdotool("type", "--delay", "30", work_time)
        self.click(wid, BTN_OK)
        return wid

    def store_file(self):
        return os.path.join(self.config, "rsitempolino", "HKEY_CURRENT_USER.reg")

    def stored(self):
        """The settings store's text as it is now ("" before the first save)."""
        try:
            with open(self.store_file(), encoding="utf-8", errors="replace") as f:
                return f.read()
        except FileNotFoundError:
            return ""

    def write_store(self, text):
        """A settings store for the program to find at start (CRLF lines)."""
        os.makedirs(os.path.dirname(self.store_file()), exist_ok=True)
        with open(self.store_file(), "w", newline="\r\n") as f:
            f.write(text)

    def label(self, caption):
        """The value shown to the right of a caption on the main window."""
        return atspi.label_after(self, caption)
