"""What the Wine tests of the break choices share: the break screen's
buttons as the Win32 API lists them, and option values in the registry."""
BREAK = "Break!"
MAIN = "RSI Tempolino"
SETTINGS_KEY = r"HKCU\SOFTWARE\VORN\Oskavelder"


def button(screen, text):
    """The break screen's button whose caption begins with text, or None."""
    for c in screen.children:
        if c["cls"] == "Button" and c["text"].startswith(text):
            return c
    return None


def shown(ws, text):
    """The break screen's button, once it is visible."""
    screen = ws.win32(BREAK)
    b = button(screen, text) if screen else None
    return b if b and b["visible"] else None


def set_values(ws, *values):
    """REG_SZ values in the settings key, before the program starts."""
    for name, data in values:
        ws.wine_cmd(["reg", "add", SETTINGS_KEY, "/v", name, "/t", "REG_SZ", "/d", data, "/f"])
