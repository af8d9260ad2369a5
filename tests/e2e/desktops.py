"""The window managers and tray hosts an end-to-end session can run, each
started headless with a private configuration that keeps it from taking the
tray (the tray host under test does that) or starting other programs.

    start_wm(xs, "xfwm4")      # returns the Popen of the window manager
    start_tray_host(xs, "tint2")
"""
import os

# The window managers of the matrix, by the name of their executable.
WINDOW_MANAGERS = ("openbox", "xfwm4", "fluxbox", "icewm", "metacity", "kwin_x11", "i3")
TRAY_HOSTS = ("trayer", "xfce4-panel", "tint2")


def _write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


def wm_command(xs, name):
    """The command line that starts window manager name in session xs, after
    writing the configuration it reads."""
    cfg = xs.config
    if name == "openbox":
        return ["openbox", "--sm-disable"]
    if name == "xfwm4":
        return ["xfwm4", "--compositor=off", "--sm-client-disable"]
    if name == "fluxbox":
        # No toolbar (its system tray would take the tray selection), no slit.
        rc = os.path.join(xs.home, ".fluxbox", "init")
        _write(rc, "session.screen0.toolbar.visible: false\n"
                   "session.screen0.toolbar.tools: clock\n"
                   "session.screen0.slit.autoHide: true\n"
                   "session.screen0.workspaces: 1\n"
                   "session.screen0.focusModel: ClickFocus\n")
        return ["fluxbox", "-rc", rc]
    if name == "icewm":
        # The window manager alone: no task bar (its tray), no start-up programs.
        prefs = os.path.join(cfg, "icewm")
        _write(os.path.join(prefs, "preferences"),
               "ShowTaskBar=0\nTaskBarShowTray=0\nDesktopBackgroundColor=\"#305070\"\n")
        xs.env["ICEWM_PRIVCFG"] = prefs
        return ["icewm", "--replace"]
    if name == "metacity":
        xs.env["GSETTINGS_BACKEND"] = "memory"
        return ["metacity", "--replace", "--sm-disable", "--no-composite"]
    if name == "kwin_x11":
        # Breeze decorations, no compositing, no effects.
        _write(os.path.join(cfg, "kwinrc"),
               "[org.kde.kdecoration2]\nlibrary=org.kde.breeze\ntheme=Breeze\n\n"
               "[Compositing]\nEnabled=false\n\n[Windows]\nFocusStealingPreventionLevel=1\n")
        return ["kwin_x11", "--replace"]
    if name == "i3":
        conf = os.path.join(cfg, "i3", "config")
        _write(conf, "# i3 config file (v4)\nfont pango:DejaVu Sans 8\n"
                     "default_border normal\ndefault_floating_border normal\n")
        return ["i3", "-c", conf]
    raise ValueError(f"unknown window manager {name}")


def tray_command(xs, name):
    cfg = xs.config
    if name == "trayer":
        return ["trayer", "--edge", "bottom", "--align", "right",
                "--widthtype", "pixel", "--width", "120", "--height", "32",
                "--SetDockType", "true", "--SetPartialStrut", "false",
                "--transparent", "false", "--tint", "0x404040"]
    if name == "tint2":
        # A panel at the bottom with the system tray and nothing else.
        rc = os.path.join(cfg, "tint2", "tint2rc")
        _write(rc, "panel_items = S\npanel_position = bottom right horizontal\n"
                   "panel_size = 160 32\npanel_background_id = 0\n"
                   "panel_dock = 0\nwm_menu = 0\nstrut_policy = none\n"
                   "systray_padding = 2 2 2\nsystray_icon_size = 24\n"
                   "systray_sort = ascending\n")
        return ["tint2", "-c", rc]
    if name == "xfce4-panel":
        # One panel at the bottom holding the notification area only.
        xs.env.setdefault("GSETTINGS_BACKEND", "memory")
        _write(os.path.join(cfg, "xfce4", "xfconf", "xfce-perchannel-xml", "xfce4-panel.xml"),
               """<?xml version="1.0" encoding="UTF-8"?>
<channel name="xfce4-panel" version="1.0">
  <property name="configver" type="int" value="2"/>
  <property name="panels" type="array">
    <value type="int" value="1"/>
    <property name="panel-1" type="empty">
      <property name="position" type="string" value="p=8;x=0;y=0"/>
      <property name="length" type="uint" value="30"/>
      <property name="position-locked" type="bool" value="true"/>
      <property name="size" type="uint" value="32"/>
      <property name="plugin-ids" type="array">
        <value type="int" value="1"/>
      </property>
    </property>
  </property>
  <property name="plugins" type="empty">
    <property name="plugin-1" type="string" value="systray"/>
  </property>
</channel>
""")
        return ["xfce4-panel", "--disable-wm-check"]
    raise ValueError(f"unknown tray host {name}")

# The WM_CLASS of the window each tray host docks icons into.
TRAY_CLASSES = {"trayer": "trayer", "tint2": "tint2", "xfce4-panel": "xfce4-panel"}
