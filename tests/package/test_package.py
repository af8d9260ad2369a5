"""The Debian package as a distribution checks it: lintian finds no error or
warning, the metainfo and the menu entry validate and agree, the manual page
reads without warnings and knows every option the program has, the copyright
file carries the licence; and the packaged program starts from its menu entry
in a desktop session."""
import gzip
import os
import re
import shlex
import shutil
import subprocess
import tempfile
import unittest
import xml.etree.ElementTree as ET

from xsession import XSession

DEB = os.environ.get("TEMPOLINO_DEB", "")
SOURCE = os.environ.get("TEMPOLINO_SOURCE", os.getcwd())
VERSION = os.environ.get("TEMPOLINO_VERSION", "")
APP_ID = "org.rsitempolino.RSITempolino"


def run(argv, **kw):
    return subprocess.run(argv, capture_output=True, text=True, timeout=120, **kw)


class PackageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        if not os.path.isfile(DEB):
            raise AssertionError(f"no package at {DEB!r}: `make deb` builds it (`make test` does)")
        cls.root = tempfile.mkdtemp(prefix="tempolino-deb-")
        subprocess.run(["dpkg-deb", "-x", DEB, cls.root], check=True)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.root, ignore_errors=True)

    def path(self, *parts):
        return os.path.join(self.root, "usr", *parts)

    def test_translations_are_where_the_program_looks(self):
        # /usr/bin/rsitempolino reads <bin>/../share/locale/<language>/LC_MESSAGES.
        for language in ("nl", "de", "fr", "es"):
            mo = self.path("share", "locale", language, "LC_MESSAGES", "rsitempolino.mo")
            self.assertTrue(os.path.isfile(mo), mo)
            out = run(["msgunfmt", mo])
            self.assertEqual(out.returncode, 0, out.stderr)
            self.assertIn('msgid "&Settings"', out.stdout, language)

    def test_menu_entry_and_metainfo_speak_every_language(self):
        with open(self.path("share", "applications", APP_ID + ".desktop")) as f:
            entry = dict(line.rstrip("\n").split("=", 1) for line in f if "=" in line)
        component = ET.parse(self.path("share", "metainfo", APP_ID + ".metainfo.xml")).getroot()
        lang = "{http://www.w3.org/XML/1998/namespace}lang"
        summaries = {e.get(lang): e.text for e in component.findall("summary")}
        for language in ("nl", "de", "fr", "es"):
            for key in ("GenericName", "Comment", "Keywords"):
                self.assertNotEqual(entry.get(f"{key}[{language}]", entry[key]), entry[key],
                                    f"{key}[{language}]")
            self.assertNotEqual(summaries.get(language, summaries[None]), summaries[None], language)
        self.assertEqual(entry["GenericName[de]"], "Pausenerinnerung")

    def test_lintian_finds_no_error_or_warning(self):
        out = run(["lintian", "-EviIL", "+pedantic", DEB])
        tags = [line for line in out.stdout.splitlines() if re.match(r"^[EWIPX]: ", line)]
        self.assertEqual([t for t in tags if t[0] in "EW"], [], out.stdout)
        self.assertEqual(out.returncode, 0, out.stdout + out.stderr)
        # Stripped and hardened: lintian names what is missing only as information.
        self.assertEqual([t for t in tags if "hardening-" in t or "unstripped" in t], [])

    def test_control_fields(self):
        fields = run(["dpkg-deb", "-f", DEB]).stdout
        description = fields.split("Description: ", 1)[1]
        extended = [line for line in description.splitlines()[1:] if line.startswith(" ")]
        self.assertGreaterEqual(len(extended), 3, fields)
        self.assertRegex(fields, r"(?m)^Maintainer: [^<\n]+ <[^@>\s]+@[^>\s]+\.[a-z]+>$")
        self.assertRegex(fields, rf"(?m)^Version: {re.escape(VERSION)}-\d+$")
        self.assertRegex(fields, r"(?m)^Depends: .*qt6-qpa-plugins")

    def test_metainfo_and_menu_entry_validate_and_agree(self):
        metainfo = self.path("share", "metainfo", APP_ID + ".metainfo.xml")
        out = run(["appstreamcli", "validate", "--no-net", metainfo])
        self.assertEqual(out.returncode, 0, out.stdout + out.stderr)

        component = ET.parse(metainfo).getroot()
        self.assertEqual(component.findtext("id"), APP_ID)
        self.assertEqual(component.findtext("project_license"), "MIT")
        for tag in ("name", "summary", "description/p"):
            self.assertTrue(component.findtext(tag), tag)
        self.assertEqual(component.find("releases/release").get("version"), VERSION)
        image = component.findtext("screenshots/screenshot/image")
        self.assertRegex(image, r"^https://.*/docs/screenshots/main-window\.png$")
        self.assertTrue(os.path.isfile(os.path.join(SOURCE, "docs/screenshots/main-window.png")))

        launchable = component.findtext("launchable")
        self.assertEqual(launchable, APP_ID + ".desktop", "the id names the menu entry")
        desktop = self.path("share", "applications", launchable)
        out = run(["desktop-file-validate", desktop])
        self.assertEqual(out.returncode, 0, out.stdout + out.stderr)
        with open(desktop) as f:
            entry = dict(line.rstrip("\n").split("=", 1) for line in f if "=" in line)
        # The program by its installed full path (KWin matches it so).
        program = shlex.split(entry["Exec"])[0]
        self.assertEqual(program, "/usr/bin/rsitempolino")
        self.assertTrue(os.path.isfile(self.path(os.path.relpath(program, "/usr"))))
        self.assertIn("org_kde_plasma_window_management",
                      entry["X-KDE-Wayland-Interfaces"].split(","))
        # Desktops tie the program's windows (class and app id) to the entry by its name.
        self.assertEqual(entry["StartupWMClass"], APP_ID)
        self.assertTrue(os.path.isfile(
            self.path("share", "icons", "hicolor", "48x48", "apps", entry["Icon"] + ".png")))

    def test_manual_page_reads_cleanly_and_knows_every_option(self):
        page = self.path("share", "man", "man1", "rsitempolino.1.gz")
        env = dict(os.environ, MANWIDTH="200", LANG="C.UTF-8", LC_ALL="C.UTF-8")
        out = run(["man", "--warnings", "-l", page], env=env)
        self.assertEqual(out.returncode, 0, out.stderr)
        self.assertEqual(out.stderr, "", "groff warnings")
        text = re.sub("[\u2010\u2011\u2212]", "-", out.stdout)
        for section in ("NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "EXIT STATUS", "FILES"):
            self.assertRegex(text, rf"(?m)^{section}$")
        for path in ("$XDG_CONFIG_HOME/rsitempolino/HKEY_CURRENT_USER.reg", "tempolino.ini",
                     "$XDG_CONFIG_HOME/autostart/RSITempolino.desktop",
                     "/usr/bin/rsitempolino", "/usr/share/doc/rsitempolino/README.md"):
            self.assertIn(path, text)
        # The paths as the package installs them, not a build's prefix.
        self.assertNotIn("/usr/local", text)
        # Every feature of the menu has its part (words as justified lines space them).
        words = " ".join(text.split())
        for feature in ("Run on system startup", "Pause reminders", "Warn 30 seconds before a break",
                        "Don't interrupt full-screen programs", "Several monitors",
                        "Take a break now", "Break options"):
            self.assertIn(feature, words)
        usage = run([self.path("bin", "rsitempolino"), "--help"], env={"PATH": "/usr/bin:/bin"})
        options = re.findall(r"(?<![\w-])(--?[a-z][a-z-]*)", usage.stdout)
        self.assertIn("--version", options)
        for option in options:
            self.assertRegex(text, rf"(?<![\w-]){re.escape(option)}(?![\w-])", option)
        self.assertRegex(text, r"(?m)^\s+2\s+An unknown option")

    def test_copyright_carries_the_licence(self):
        with open(self.path("share", "doc", "rsitempolino", "copyright")) as f:
            copyright_file = f.read()
        with open(os.path.join(SOURCE, "LICENSE")) as f:
            licence = f.read()
        self.assertIn("Copyright: 2026 the RSI Tempolino authors\n", copyright_file)
        body = copyright_file.split("\nLicense: Expat\n")[-1]
        text = "\n".join("" if line == " ." else line[1:] for line in body.splitlines())
        self.assertEqual(text.strip(), licence[licence.index("Permission"):].strip())
        with gzip.open(self.path("share", "doc", "rsitempolino", "changelog.Debian.gz"), "rt") as f:
            self.assertTrue(f.readline().startswith(f"rsitempolino ({VERSION}-"))

    def test_packaged_program_starts_from_its_menu_entry(self):
        with open(self.path("share", "applications", APP_ID + ".desktop")) as f:
            exec_line = [l.split("=", 1)[1].strip() for l in f if l.startswith("Exec=")][0]
        argv = [a for a in shlex.split(exec_line) if not re.fullmatch(r"%[fFuUdDnNickvm]", a)]
        argv[0] = self.path(os.path.relpath(argv[0], "/usr"))  # the unpacked package's
        with XSession("package-menu-entry") as xs:
            env = dict(xs.env, PATH=self.path("bin") + ":" + xs.env["PATH"])
            with open(xs.app_log(0), "w") as log:
                app = subprocess.Popen(argv, env=env, stdout=log, stderr=subprocess.STDOUT,
                                       stdin=subprocess.DEVNULL)
            xs.apps.append(app)
            xs.wait_docked()
            xs.screenshot("docked.png")
            self.assertIsNone(app.poll())
            app.terminate()
            self.assertEqual(app.wait(10), 0)


if __name__ == "__main__":
    unittest.main()
