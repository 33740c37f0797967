"""The package's menu entry, metainfo, manual pages and store, checked as files with the
desktop's own validators, so that a fault shows without installing anything."""
import configparser
import os
import shutil
import subprocess
import unittest
import xml.etree.ElementTree as ElementTree

SOURCE = os.environ.get("ULIX_PACKAGE_SOURCE", os.path.join(os.path.dirname(__file__), "..", "..", "package"))


def path(name):
    return os.path.join(SOURCE, name)


def tool(name):
    found = shutil.which(name)
    if not found:
        raise AssertionError(f"{name} is missing: run scripts/install-deps.sh --test")
    return found


class MenuEntry(unittest.TestCase):
    def entry(self, name="ulix.desktop"):
        parser = configparser.ConfigParser(interpolation=None)
        parser.optionxform = str
        parser.read(path(name), encoding="utf-8")
        return parser["Desktop Entry"]

    def test_validates_without_a_hint(self):
        for name in ("ulix.desktop", "ulix-journal.desktop"):
            result = subprocess.run([tool("desktop-file-validate"), path(name)], capture_output=True, text=True)
            self.assertEqual((result.returncode, result.stdout + result.stderr), (0, ""), name)

    def test_the_journal_has_an_entry_of_its_own(self):
        entry = self.entry("ulix-journal.desktop")
        self.assertEqual((entry.get("Name[ru]"), entry.get("Exec")), ("Журнал результатов", "ulix --journal"))

    def test_names_the_course_command_icon_and_menu(self):
        entry = self.entry()
        expected = {"Name[ru]": "Вельмора", "Exec": "ulix", "Icon": "ulix", "Categories": "Education;Chemistry;",
                    "StartupWMClass": "ulix"}
        self.assertEqual({key: entry.get(key) for key in expected}, expected)
        self.assertTrue(entry.get("Comment[ru]"))
        self.assertTrue(entry.get("Name").isascii(), "the English name")


class Metainfo(unittest.TestCase):
    def test_validates(self):
        result = subprocess.run([tool("appstreamcli"), "validate", "--no-net", path("org.tindrel.ulix.metainfo.xml")],
                                capture_output=True, text=True)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

    def test_launches_the_menu_entry(self):
        root = ElementTree.parse(path("org.tindrel.ulix.metainfo.xml")).getroot()
        self.assertEqual(root.findtext("launchable"), "ulix.desktop")
        self.assertEqual(root.findtext("provides/binary"), "ulix")


class ManualPages(unittest.TestCase):
    def test_every_page_formats_without_a_warning(self):
        for page in ("ulix.1", "ulix-viewer.1", "ulix-q7.1"):
            with self.subTest(page):
                result = subprocess.run([tool("groff"), "-man", "-ww", "-z", path(f"man/{page}")],
                                        capture_output=True, text=True)
                self.assertEqual((result.returncode, result.stderr), (0, ""))


class Store(unittest.TestCase):
    def test_ships_the_full_variant_and_the_journal_setting_as_conffiles(self):
        with open(path("registry.reg"), encoding="ascii") as store:
            lines = store.read().splitlines()
        self.assertEqual(lines, ["Windows Registry Editor Version 5.00", "", "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Tindrel\\Ulix]",
                                 '"variant"="full"'])
        with open(path("conffiles")) as conffiles:
            self.assertEqual(conffiles.read().split(), ["/etc/ulix/registry.reg", "/etc/ulix/journal.conf"])


if __name__ == "__main__":
    unittest.main()
