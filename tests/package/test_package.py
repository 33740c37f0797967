"""The Debian package as an administrator and a student meet it: built from this build,
linted, installed with apt, the course started from the menu's command as an ordinary
user under a window manager, a clip played from the left panel, the package reinstalled
while the course runs (keeping the administrator's store), then removed (only the store
stays) and purged (nothing stays).

It changes the machine (a package, a user), so it runs only as root, where CI runs it;
elsewhere, or with an installation of the course already there, it is skipped.
"""
import glob
import os
import pwd
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "gui"))
from harness import Desktop, XServer, differs, near, wait_until  # noqa: E402

SKIPPED = 77
PACKAGE = "ulix"
STUDENT = "ulix-student"
STORE = "/etc/ulix/registry.reg"
JOURNAL_SETTING = "/etc/ulix/journal.conf"
PROGRAM_DIR = "/usr/lib/ulix"
PLACES = [PROGRAM_DIR, "/usr/bin/ulix", "/etc/ulix"]
DARK = (68, 89, 172)
MAIN_SIZE, VIEWER_SIZE = (543, 550), (640, 523)
APT = ["apt-get", "-y", "-q", "-o", "DPkg::Lock::Timeout=600"]


def reason_to_skip():
    if os.geteuid() != 0:
        return "the package test installs a package and adds a user: it runs only as root"
    for tool in ("dpkg", "dpkg-query", "apt-get", "useradd", "setpriv"):
        if not shutil.which(tool):
            return f"the package test needs {tool}, which this machine lacks (not a Debian system?)"
    if installed():
        return f"the package {PACKAGE} is installed on this machine: the test leaves it alone"
    for place in PLACES:
        if os.path.lexists(place):
            return f"{place} exists on this machine: the test leaves it alone"
    return None


def installed():
    result = subprocess.run(["dpkg-query", "-W", "-f=${db:Status-Abbrev}", PACKAGE],
                            capture_output=True, text=True)
    return result.returncode == 0 and result.stdout.strip() not in ("", "un")


def status():
    return subprocess.run(["dpkg-query", "-W", "-f=${Status}", PACKAGE], capture_output=True, text=True).stdout


def run(command, **kwargs):
    """Runs a command, failing with its output when it fails."""
    result = subprocess.run(command, capture_output=True, text=True,
                            env=dict(os.environ, DEBIAN_FRONTEND="noninteractive"), **kwargs)
    if result.returncode != 0:
        raise AssertionError(f"{' '.join(command)} failed ({result.returncode}):\n{result.stdout}\n{result.stderr}")
    return result.stdout


class Student:
    """An ordinary user account for the test, removed with its home afterwards."""

    def __init__(self):
        try:
            pwd.getpwnam(STUDENT)
            self.created = False
        except KeyError:
            run(["useradd", "--create-home", "--shell", "/bin/sh", "--comment", "ulix package test", STUDENT])
            self.created = True
        entry = pwd.getpwnam(STUDENT)
        self.uid, self.gid, self.home = entry.pw_uid, entry.pw_gid, entry.pw_dir
        self.runtime = tempfile.mkdtemp(prefix="ulix-student-xdg-")
        os.chown(self.runtime, self.uid, self.gid)
        os.chmod(self.runtime, 0o700)

    def start(self, command, display, cell):
        """Starts the command as the student from /, with a login's environment; setpriv
        runs it in this process's place, so the pid is the program's own."""
        env = {"DISPLAY": display, "HOME": self.home, "USER": STUDENT, "LOGNAME": STUDENT,
               "PATH": "/usr/local/bin:/usr/bin:/bin", "XDG_RUNTIME_DIR": self.runtime,
               "LANG": "C.UTF-8", "ULIX_PAGE_CELL": cell,
               # No session bus, and none started on demand that would outlive the test.
               "DBUS_SESSION_BUS_ADDRESS": f"unix:path={self.runtime}/bus"}
        log = tempfile.TemporaryFile()
        process = subprocess.Popen(
            ["setpriv", f"--reuid={self.uid}", f"--regid={self.gid}", "--init-groups", *command],
            cwd="/", env=env, stdout=log, stderr=subprocess.STDOUT)
        return process, log

    def remove(self):
        shutil.rmtree(self.runtime, ignore_errors=True)
        if self.created:
            # The programs' helper processes take a moment to end after them.
            wait_until(lambda: subprocess.run(["userdel", "--remove", STUDENT], capture_output=True).returncode == 0,
                       timeout=10, what=f"userdel {STUDENT}")


class PackageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.mkdtemp(prefix="ulix-package-")
        run([os.environ["ULIX_CPACK"], "--config", os.environ["ULIX_CPACK_CONFIG"], "-B", cls.work])
        found = glob.glob(os.path.join(cls.work, "ulix_*_*.deb"))
        if len(found) != 1:
            raise AssertionError(f"expected one package, found {found}")
        cls.deb = found[0]

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.work, ignore_errors=True)

    def setUp(self):
        self.processes = []
        self.viewer = None
        self.student = None
        self.server = None
        self.manager = None
        self.desktop = None

    def tearDown(self):
        for process, log in self.processes:
            if process.poll() is None:
                process.kill()
                process.wait()
            log.close()
        if self.viewer:
            try:
                os.kill(self.viewer, signal.SIGKILL)
            except ProcessLookupError:
                pass
        if self.student:
            self.student.remove()
        if self.desktop:
            self.desktop.close()
        if self.manager:
            self.manager.terminate()
            self.manager.wait()
        if self.server:
            self.server.stop()
        if installed():
            subprocess.run(["dpkg", "--purge", PACKAGE], capture_output=True)

    def output_of(self, index):
        process, log = self.processes[index]
        log.seek(0)
        return log.read().decode(errors="replace")

    def test_lint_install_use_reinstall_remove_purge(self):
        self.assertEqual(os.path.basename(self.deb).split("_")[0], PACKAGE)
        self.check_archive()
        lint = subprocess.run(["lintian", "--fail-on", "error", self.deb], capture_output=True, text=True)
        self.assertEqual(lint.returncode, 0, f"lintian reports errors:\n{lint.stdout}{lint.stderr}")

        run(APT + ["install", os.path.abspath(self.deb)])
        files = run(["dpkg-query", "-L", PACKAGE]).split()
        self.check_installation(files)

        self.start_desktop()
        shell = self.use_the_course()
        # An administrator's store in the older export format, which the package's update
        # must keep.
        administrators_store = 'REGEDIT4\n\n[SOFTWARE\\Tindrel\\Ulix]\n"variant"="full"\n'
        with open(STORE, "w") as store:
            store.write(administrators_store)
        # dpkg puts every new file beside the old one and renames it over: the running
        # programs keep their files, and nothing reports "Text file busy".
        run(APT + ["install", "--reinstall", os.path.abspath(self.deb)])
        self.assertIsNone(shell.poll(), "the shell survives the reinstallation")
        with open(STORE) as store:
            self.assertEqual(store.read(), administrators_store, "the administrator's store is kept")
        os.kill(self.viewer, signal.SIGTERM)
        shell.send_signal(signal.SIGTERM)
        wait_until(lambda: shell.poll() is not None, timeout=10, what="the shell to end")

        run(APT + ["remove", PACKAGE])
        self.assertIn("config-files", status())
        left = [path for path in files if os.path.lexists(path) and not os.path.isdir(path) and path not in (STORE, JOURNAL_SETTING)]
        self.assertEqual(left, [], "files left after remove")
        for place in (PROGRAM_DIR, "/usr/bin/ulix", "/usr/share/doc/ulix"):
            self.assertFalse(os.path.lexists(place), f"{place} left after remove")
        self.assertTrue(os.path.isfile(STORE), "the store stays until purge")
        run(APT + ["purge", PACKAGE])
        self.assertFalse(installed())
        self.assertFalse(os.path.lexists("/etc/ulix"), "/etc/ulix left after purge")

    def check_archive(self):
        listing = run(["dpkg-deb", "--contents", self.deb]).splitlines()
        owners = {line.split()[1] for line in listing}
        self.assertEqual(owners, {"root/root"}, "every file owned by root")
        names = run(["dpkg-deb", "--info", self.deb])
        for script in ("preinst", "postinst", "prerm", "postrm"):
            self.assertNotIn(f" {script}", names, "no maintainer script: dpkg replaces files by renaming")
        depends = run(["dpkg-deb", "--field", self.deb, "Depends"])
        for library in ("libqt6webenginewidgets6", "libavcodec", "libsdl2", "libjpeg", "libfluidsynth3", "libsqlite3", "libpq5"):
            self.assertIn(library, depends, "computed library dependencies")
        self.assertIn("timgm6mb-soundfont", depends, "the sound font of the pages' music")
        self.assertNotIn("speech", depends, "the course runs without speech")
        recommends = run(["dpkg-deb", "--field", self.deb, "Recommends"])
        self.assertIn("speech-dispatcher-espeak-ng", recommends, "reading aloud in Russian")

    def check_installation(self, files):
        self.assertEqual(os.path.realpath("/usr/bin/ulix"), f"{PROGRAM_DIR}/ulix")
        self.assertEqual([path for path in files if path.startswith("/usr/bin/")], ["/usr/bin/ulix"],
                         "one command in PATH")
        for program in ("ulix", "viewer", "q7"):
            self.assertTrue(os.access(f"{PROGRAM_DIR}/{program}", os.X_OK), program)
        self.assertTrue(os.path.isfile(f"{PROGRAM_DIR}/modules/ulix-player.so"), "the shell's player module")
        self.assertTrue(os.access(f"{PROGRAM_DIR}/modules/ulix-page-player", os.X_OK), "the pages' clip player")
        self.assertTrue(os.access(f"{PROGRAM_DIR}/modules/ulix-movie-player", os.X_OK), "the pages' movie player")
        self.assertTrue(os.path.isfile(f"{PROGRAM_DIR}/modules/ruffle/ruffle.js"), "the Ruffle player it runs")
        for course_file in ("html/001f.htm", "animation/sp1.avi", "emblema.avi", "fonts/ulix-fonts.conf"):
            self.assertTrue(os.path.isfile(f"{PROGRAM_DIR}/{course_file}"), course_file)
        for path in files:
            if os.path.lexists(path) and not os.path.islink(path):
                info = os.stat(path)
                self.assertEqual((info.st_uid, info.st_gid), (0, 0), f"{path} owned by root")
        conffiles = run(["dpkg-query", "-W", "-f=${Conffiles}", PACKAGE])
        self.assertIn(STORE, conffiles)
        self.assertIn(JOURNAL_SETTING, conffiles)
        self.assertTrue(os.path.isfile("/usr/share/ulix/journal-server.sql"), "the server journal's schema")
        with open(STORE) as store:
            self.assertIn('"variant"="full"', store.read())

    def start_desktop(self):
        self.server = XServer()
        self.desktop = Desktop(self.server.display)
        self.manager = subprocess.Popen(["openbox", "--sm-disable"], env=self.desktop.env,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(1.0)
        self.student = Student()

    def use_the_course(self):
        """Starts /usr/bin/ulix as the student and plays the SP clip from the left panel;
        returns the shell's process (the viewer's pid goes into self.viewer)."""
        cell = f"package-{os.getpid()}"
        self.processes.append(self.student.start(["/usr/bin/ulix"], self.desktop.display_name, cell))
        shell = self.processes[0][0]
        main = wait_until(lambda: self.window(shell.pid, MAIN_SIZE), timeout=60,
                          what=lambda: f"the main window; output:\n{self.output_of(0)}")
        left, top = main[1], main[2]
        cell_path = f"{self.student.runtime}/ulix-sm-{self.student.uid}-{cell}"  # the student's own runtime folder
        wait_until(lambda: self.cell(cell_path) == 1, timeout=60, what="the start page")
        self.assertTrue(near(self.desktop.pixel(left + 100, top + 532), DARK, 24), "the skin shows")
        self.assertIn((32, 32), self.desktop.icons(main[0]), "the shell's window icon")

        self.desktop.click(left + 14, top + 295)  # the left fold-out strip
        time.sleep(0.5)
        self.press(left + 19, top + 192)  # "SP"
        view = wait_until(lambda: next((w for w in self.desktop.windows_of_any() if w[3:] == VIEWER_SIZE), None),
                          timeout=30, what=lambda: f"the viewer; windows: {self.titles()}")
        self.assertEqual(self.desktop.window_class(view[0])[0], "viewer")
        self.viewer = self.pid_of(view[0])
        self.assertIn((32, 32), self.desktop.icons(view[0]), "the viewer's window icon")
        panel = (view[1] + 20, view[2] + 54, view[1] + 620, view[2] + 454)
        self.press(view[1] + 32, view[2] + 464)  # play
        first = self.desktop.screenshot(panel)
        self.assertIsNotNone(self.desktop.changed(first, panel, tolerance=30), "the clip plays")
        return shell

    def press(self, x, y):
        """Into a round button's hot zone, then a click at its centre."""
        self.desktop.move(x + 24, y + 24)
        self.desktop.move(x + 25, y + 25)
        self.desktop.click(x + 25, y + 25)

    def window(self, pid, size):
        return next((w for w in self.desktop.windows_of(pid) if tuple(w[3:]) == size), None)

    def titles(self):
        return [(self.desktop.title(w[0]), w[3:]) for w in self.desktop.windows_of_any()]

    def pid_of(self, window_id):
        window = self.desktop.x.create_resource_object("window", window_id)
        return window.get_full_property(self.desktop.pid_atom, 0).value[0]

    @staticmethod
    def cell(path):
        try:
            with open(path, "rb") as cell:
                return int.from_bytes(cell.read(4), "little", signed=True)
        except FileNotFoundError:
            return None


if __name__ == "__main__":
    reason = reason_to_skip()
    if reason:
        print(f"skipped: {reason}")
        sys.exit(SKIPPED)
    unittest.main()
