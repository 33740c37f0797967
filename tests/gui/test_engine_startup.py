"""How the shell starts its page engine, in the real shell: with a full home folder it still
starts and shows the lesson, with room it keeps the software renderer's shader cache, it
composes the pages in software unless the user says otherwise, it leaves its environment
alone while a worker decodes pictures, and run by a user other than root its page renderer
runs inside the engine's sandbox."""
import glob
import os
import pwd
import shutil
import subprocess
import tempfile
import time
import unittest

from harness import DesktopTest, wait_until
from hostile import stopping_course
from test_hostile_pages import VIEW_SAMPLE, data_cap, renderers, resident

TEST_USER = "ulix-sandbox-test"


def fill(folder):
    """Writes into the folder until its file system has no room left."""
    with open(os.path.join(folder, "filler"), "wb") as filler:
        block = b"\0" * 65536
        try:
            while True:
                filler.write(block)
                filler.flush()
        except OSError:
            pass


def change_accounts(command, timeout=15):
    """Runs useradd or userdel, again while the account files are locked by another run of
    them (other tests make accounts at the same time) or, for userdel, while the account's
    last processes are still ending."""
    deadline = time.monotonic() + timeout
    while True:
        result = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        if result.returncode not in (1, 8, 10) or time.monotonic() > deadline:
            return result
        time.sleep(0.2)


class FullHomeFolder(DesktopTest):
    def setUp(self):
        super().setUp()
        self.home = tempfile.mkdtemp(prefix="ulix-full-home-")
        self.addCleanup(shutil.rmtree, self.home, True)
        mounted = subprocess.run(["mount", "-t", "tmpfs", "-o", "size=4m", "tmpfs", self.home],
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode == 0
        if not mounted:
            self.skipTest("a small file system cannot be mounted here (needs root)")
        self.addCleanup(subprocess.run, ["umount", "-l", self.home])
        os.makedirs(os.path.join(self.home, ".cache"))
        fill(self.home)

    def test_the_shell_starts_and_shows_the_lesson(self):
        shell = self.start(self.folder(), env={"HOME": self.home, "XDG_CACHE_HOME": os.path.join(self.home, ".cache")})
        shell.wait_for_window(543, 550)
        wait_until(lambda: shell.cell() == 1, what="the start page")
        time.sleep(3)  # the first paints are over
        self.assertIsNone(shell.process.poll(), shell.output())


class ShaderCache(DesktopTest):
    def test_with_room_the_renderers_shader_cache_is_kept(self):
        """Kept, the cache spares the shell the compiling of its shaders at every start."""
        cache_home = tempfile.mkdtemp(prefix="ulix-cache-home-")
        self.addCleanup(shutil.rmtree, cache_home, True)
        shell = self.start(self.folder(), env={"XDG_CACHE_HOME": cache_home})
        shell.wait_for_window(543, 550)
        wait_until(lambda: shell.cell() == 1, what="the start page")
        cache = os.path.join(cache_home, "mesa_shader_cache")
        wait_until(lambda: any(files for _, _, files in os.walk(cache)), what="the shader cache to be written")


class Composition(DesktopTest):
    def test_pages_are_composed_in_software_unless_the_user_names_a_backend(self):
        """Composed in software, the lesson shows sooner and the engine sets up no GL of its own;
        QT_QUICK_BACKEND=rhi still gives the graphics card the pages. The engine tells its
        set-up in its own log."""
        for backend, gl_type in ((None, "disabled"), ("rhi", "desktop")):
            with self.subTest(backend=backend):
                env = {"QT_LOGGING_RULES": "qt.webenginecontext.info=true"}
                if backend:
                    env["QT_QUICK_BACKEND"] = backend
                shell = self.start(self.folder(), env=env)
                shell.wait_for_window(543, 550)
                wait_until(lambda: shell.cell() == 1, what="the start page")
                self.assertIn(f"GL Type: {gl_type}", shell.output())
                shell.stop()


class EnvironmentDuringStart(DesktopTest):
    def test_not_written_while_a_worker_decodes_pictures(self):
        """The main window's pictures are decoded on a worker while the shell starts, and the
        JPEG library reads the environment there; the engine writes to it as it starts. The
        preloaded watch holds each of the worker's decompressions a while and reports any
        write meanwhile (the shell once crashed at start, now and then, from one)."""
        watch = os.environ.get("ULIX_ENVIRONMENT_WATCH")
        if not watch:
            self.skipTest("the environment watch is built with the tests (run them with ctest)")
        report = os.path.join(tempfile.mkdtemp(prefix="ulix-environment-"), "report")
        self.addCleanup(shutil.rmtree, os.path.dirname(report), True)
        shell = self.start(self.folder(), env={"LD_PRELOAD": watch, "ULIX_ENVIRONMENT_REPORT": report})
        shell.wait_for_window(543, 550)
        wait_until(lambda: shell.cell() == 1, what="the start page")
        with open(report) as lines:
            self.assertEqual(lines.read().splitlines(), ["worker decoding"])


class Sandbox(DesktopTest):
    """The shell run by a user other than root: by the current user when that is not root,
    else by a user made for the test."""

    def setUp(self):
        super().setUp()
        self.user = self.other_user()
        self.home = tempfile.mkdtemp(prefix="ulix-sandbox-home-")
        self.runtime = tempfile.mkdtemp(prefix="ulix-sandbox-xdg-")
        for folder in (self.home, self.runtime):
            os.chown(folder, self.user.pw_uid, self.user.pw_gid)
            self.addCleanup(shutil.rmtree, folder, True)
        os.chmod(self.runtime, 0o700)
        self.cell = f"sandbox-{os.getpid()}-{time.monotonic_ns()}"

    def page_number(self):
        """The number the shell publishes in its page cell; None before there is one."""
        places = glob.glob(os.path.join(self.home, ".cache", "ulix", f"*{self.cell}*"))
        places += glob.glob(os.path.join(self.runtime, f"*{self.cell}*"))
        for place in places:
            try:
                with open(place, "rb") as cell:
                    return int.from_bytes(cell.read(4), "little", signed=True)
            except FileNotFoundError:
                continue
        return None

    def other_user(self):
        if os.geteuid() != 0:
            return pwd.getpwuid(os.geteuid())
        try:
            return pwd.getpwnam(TEST_USER)
        except KeyError:
            pass
        # Run as root (as in CI), the test makes the user it needs: it must not pass by skipping.
        made = change_accounts(["useradd", "--system", "--no-create-home", "--shell", "/usr/sbin/nologin", TEST_USER])
        try:
            user = pwd.getpwnam(TEST_USER)  # made here, or by a run of the test beside this one
        except KeyError:
            self.fail(f"no user other than root could be made: {made.stdout}")
        self.addCleanup(change_accounts, ["userdel", TEST_USER])
        return user

    def start_as_user(self, folder):
        os.chmod(folder.path, 0o755)
        env = dict(self.desktop.env, HOME=self.home, XDG_RUNTIME_DIR=self.runtime, USER=self.user.pw_name,
                   ULIX_PAGE_CELL=self.cell)
        # Whatever the environment asks, the sandbox stays on for a user who is not root.
        env["QTWEBENGINE_DISABLE_SANDBOX"] = "1"
        env["QTWEBENGINE_CHROMIUM_FLAGS"] = "--no-sandbox"
        log = tempfile.TemporaryFile()
        self.addCleanup(log.close)
        process = subprocess.Popen([os.path.join(folder.path, "ulix")], env=env, cwd=folder.path, stdout=log,
                                   stderr=subprocess.STDOUT, user=self.user.pw_uid, group=self.user.pw_gid,
                                   extra_groups=[])
        self.addCleanup(self.stop, process)
        return process, log

    @staticmethod
    def stop(process):
        process.terminate()
        try:
            process.wait(10)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()

    def test_the_page_renderer_runs_in_the_sandbox(self):
        process, log = self.start_as_user(self.folder())
        wait_until(lambda: self.page_number() == 1, timeout=30, what="the start page")
        pids = renderers(process.pid)
        self.assertTrue(pids)
        for pid in pids:
            with open(f"/proc/{pid}/status") as status:
                fields = dict(line.split(":", 1) for line in status if ":" in line)
            self.assertEqual(int(fields["Uid"].split()[0]), self.user.pw_uid)
            self.assertEqual(fields["Seccomp"].strip(), "2", "the renderer runs without its system call filter")
            self.assertNotEqual(os.readlink(f"/proc/{pid}/ns/pid"), os.readlink(f"/proc/{process.pid}/ns/pid"),
                                "the renderer shares the shell's process namespace")
        self.assertIsNone(process.poll())

    def test_a_sandboxed_page_that_takes_memory_without_end_is_stopped(self):
        folder = self.folder()
        stopping_course(folder.path)
        process, log = self.start_as_user(folder)
        wait_until(lambda: self.page_number() == 1, timeout=30, what="the start page")
        first = renderers(process.pid)
        for pid in first:
            self.assertLessEqual(data_cap(pid) or float("inf"), 2 << 30, "the sandbox lifted the renderer's cap")
        self.desktop.click(*VIEW_SAMPLE)  # on to the page that takes memory
        peak = 0
        deadline = time.monotonic() + 60
        while time.monotonic() < deadline and any(os.path.exists(f"/proc/{pid}") for pid in first):
            peak = max([peak] + [resident(pid) for pid in renderers(process.pid)])
            time.sleep(0.05)
        self.assertFalse(any(os.path.exists(f"/proc/{pid}") for pid in first), "the page's renderer was not ended")
        self.assertLess(peak, 1600 << 20)
        self.assertIsNone(process.poll())


if __name__ == "__main__":
    unittest.main()
