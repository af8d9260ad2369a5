"""What the end-to-end tests of the break choices share: a settings store
holding option values, and the buttons a person sees."""
import atspi

BREAK = "Break!"
KEY = "[HKEY_CURRENT_USER\\SOFTWARE\\VORN\\Oskavelder]"


def store(*values):
    """A settings store's text with the named values in the settings key."""
    return "REGEDIT4\n\n" + KEY + "\n" + "".join(f'"{n}"="{v}"\n' for n, v in values)


def buttons_showing(xs):
    """The names of the program's push buttons on the screen."""
    return [n["name"] for n in atspi.tree(xs) if n["role"] == "push button" and n["showing"]]
