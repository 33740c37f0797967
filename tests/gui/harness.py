"""Drives the real programs in a private X server, with real X input, for the window tests.

Each test case gets its own Xvfb, its own shared page cell name, and its own copy of the
program folder (the programs take their content from the folder of their own file), so
tests run side by side without seeing each other.
"""
import os
import shutil
import signal
import subprocess
import tempfile
import time
import unittest

from PIL import Image

BUILD_DIR = os.environ.get("ULIX_RUN_DIR", "")


class XServer:
    """A private Xvfb; the display number is whichever one was free."""

    def __init__(self, width=1280, height=1024):
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{width}x{height}x24", "-nolisten", "tcp"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as reader:
            number = reader.readline().strip()
        if not number:
            raise RuntimeError("Xvfb did not start")
        self.display = f":{number}"

    def stop(self):
        self.process.terminate()
        self.process.wait(timeout=10)


class Desktop:
    """Real X input and screenshots on one display."""

    def __init__(self, display):
        self.display = display
        self.env = dict(os.environ, DISPLAY=display)

    def xdotool(self, *args):
        return subprocess.run(["xdotool", *map(str, args)], env=self.env, check=True,
                              capture_output=True, text=True).stdout

    def move(self, x, y):
        self.xdotool("mousemove", "--sync", x, y)
        time.sleep(0.15)

    def press(self, button=1):
        self.xdotool("mousedown", button)
        time.sleep(0.1)

    def release(self, button=1):
        self.xdotool("mouseup", button)
        time.sleep(0.1)

    def click(self, x, y, button=1):
        self.move(x, y)
        self.press(button)
        self.release(button)
        time.sleep(0.2)

    def drag(self, start, end, button=1, steps=5):
        self.move(*start)
        self.press(button)
        for i in range(1, steps + 1):
            self.move(start[0] + (end[0] - start[0]) * i // steps, start[1] + (end[1] - start[1]) * i // steps)
        self.release(button)

    def screenshot(self):
        handle, path = tempfile.mkstemp(suffix=".png")
        os.close(handle)
        try:
            subprocess.run(["import", "-window", "root", path], env=self.env, check=True, capture_output=True)
            with Image.open(path) as image:
                return image.convert("RGB")
        finally:
            os.unlink(path)

    def windows_of(self, pid):
        """The visible windows of a process, as (id, x, y, width, height)."""
        try:
            ids = self.xdotool("search", "--onlyvisible", "--pid", pid).split()
        except subprocess.CalledProcessError:
            return []
        result = []
        for window in ids:
            try:
                geometry = self.xdotool("getwindowgeometry", "--shell", window)
            except subprocess.CalledProcessError:
                continue
            values = dict(line.split("=", 1) for line in geometry.split())
            result.append((window, int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])))
        return result


def wait_until(condition, timeout=20.0, interval=0.1, what="condition"):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        value = condition()
        if value:
            return value
        time.sleep(interval)
    raise AssertionError(f"timed out waiting for {what}")


class ProgramFolder:
    """A copy of the runnable folder: the programs and fonts, with a course of the test's choice."""

    def __init__(self, course_dir=None, programs=("ulix",)):
        self.path = tempfile.mkdtemp(prefix="ulix-gui-")
        for program in programs:
            shutil.copy2(os.path.join(BUILD_DIR, program), self.path)
        shutil.copytree(os.path.join(BUILD_DIR, "fonts"), os.path.join(self.path, "fonts"))
        source = course_dir or BUILD_DIR
        for entry in os.listdir(source):
            full = os.path.join(source, entry)
            if os.path.isdir(full) and entry != "fonts":
                shutil.copytree(full, os.path.join(self.path, entry))
            elif entry.endswith(".avi"):
                shutil.copy2(full, self.path)

    def remove(self):
        shutil.rmtree(self.path, ignore_errors=True)


class Program:
    """One running program of the folder, with its own cell name."""

    def __init__(self, desktop, folder, name, args=(), cell=None, env=None, cwd=None):
        self.desktop = desktop
        self.cell_suffix = cell or f"gui-{os.getpid()}-{time.monotonic_ns()}"
        runtime = tempfile.mkdtemp(prefix="ulix-xdg-")
        os.chmod(runtime, 0o700)
        self.env = dict(desktop.env, ULIX_PAGE_CELL=self.cell_suffix, XDG_RUNTIME_DIR=runtime)
        self.env.update(env or {})
        self.log = tempfile.TemporaryFile()
        self.process = subprocess.Popen([os.path.join(folder.path, name), *args], env=self.env,
                                        cwd=cwd or folder.path, stdout=self.log, stderr=subprocess.STDOUT)

    @property
    def pid(self):
        return self.process.pid

    def windows(self):
        return self.desktop.windows_of(self.pid)

    def wait_for_window(self, width, height, timeout=30):
        return wait_until(lambda: next((w for w in self.windows() if w[3] == width and w[4] == height), None),
                          timeout=timeout, what=f"a {width}x{height} window")

    def cell_path(self):
        return f"/dev/shm/ulix-sm-{os.geteuid()}-{self.cell_suffix}"

    def cell(self):
        """The cell's number, read from outside the process; None when there is no cell."""
        try:
            with open(self.cell_path(), "rb") as cell:
                data = cell.read(4)
        except FileNotFoundError:
            return None
        return int.from_bytes(data, "little", signed=True)

    def ended(self, timeout=10):
        try:
            self.process.wait(timeout=timeout)
            return True
        except subprocess.TimeoutExpired:
            return False

    def stop(self):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
            if not self.ended(10):
                self.process.kill()
                self.process.wait()
        self.log.close()

    def output(self):
        if self.log.closed:
            return ""
        self.log.seek(0)
        return self.log.read().decode(errors="replace")


class DesktopTest(unittest.TestCase):
    """A test case with a private X server and helpers to start programs in it."""

    def setUp(self):
        self.server = XServer()
        self.desktop = Desktop(self.server.display)
        self.programs = []
        self.folders = []

    def tearDown(self):
        for program in self.programs:
            program.stop()
        for folder in self.folders:
            folder.remove()
        self.server.stop()

    def folder(self, course_dir=None, programs=("ulix",)):
        folder = ProgramFolder(course_dir, programs)
        self.folders.append(folder)
        return folder

    def start(self, folder, name="ulix", **kwargs):
        program = Program(self.desktop, folder, name, **kwargs)
        self.programs.append(program)
        return program


def region_colours(image, box):
    """The set of distinct colours in a box (left, top, right, bottom) of a screenshot."""
    return set(image.crop(box).getdata())


def near(colour, expected, tolerance=12):
    return all(abs(colour[i] - expected[i]) <= tolerance for i in range(3))


def uniform(image, box, colour, tolerance=12):
    """True when every pixel of the box is close to the colour (JPEG pictures are never exact)."""
    return all(near(pixel, colour, tolerance) for pixel in image.crop(box).getdata())


def differs(a, b, box, tolerance=0):
    """True when the two screenshots differ inside the box."""
    left = a.crop(box).getdata()
    right = b.crop(box).getdata()
    return any(max(abs(p[i] - q[i]) for i in range(3)) > tolerance for p, q in zip(left, right))
