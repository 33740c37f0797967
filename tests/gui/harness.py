"""Drives the real programs in a private X server, with real X input, for the window tests.

Each test case gets its own Xvfb, its own shared page cell name, and its own copy of the
program folder (the programs take their content from the folder of their own file), so
tests run side by side without seeing each other.
"""
import os
import shutil
import signal
import stat
import subprocess
import tempfile
import time
import unittest

from PIL import Image
import Xlib.display
import Xlib.error
from Xlib import X
from Xlib.ext import xtest

BUILD_DIR = os.environ.get("ULIX_RUN_DIR", "")


class XServer:
    """A private Xvfb; the display number is whichever one was free, or, where
    ULIX_X_DISPLAYS names a range ("200-299"), the first free one in it, so that runs on a
    shared machine keep to numbers of their own."""

    def __init__(self, width=1280, height=1024):
        numbers = os.environ.get("ULIX_X_DISPLAYS", "")
        candidates = [None]
        if numbers:
            first, _, last = numbers.partition("-")
            candidates = [str(number) for number in range(int(first), int(last or first) + 1)]
        for candidate in candidates:
            number = self._start(candidate, width, height)
            if number:
                self.display = f":{number}"
                return
        raise RuntimeError("Xvfb did not start" + (f" on any display of {numbers}" if numbers else ""))

    def _start(self, candidate, width, height):
        """The display number once the server answers; empty when it could not start there."""
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", *([f":{candidate}"] if candidate else []), "-displayfd", str(write_end), "-screen", "0",
             f"{width}x{height}x24", "-nolisten", "tcp"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as reader:
            number = reader.readline().strip()
        if not number:
            self.process.wait(timeout=10)
        return number

    def stop(self):
        self.process.terminate()
        self.process.wait(timeout=10)


class Desktop:
    """Real X input through the XTEST extension, and screenshots, on one display."""

    def __init__(self, display):
        self.display_name = display
        self.env = dict(os.environ, DISPLAY=display)
        # One runtime folder per desktop, as one login session has: programs started in it
        # find each other's shared page cell there.
        self.runtime = tempfile.mkdtemp(prefix="ulix-xdg-")
        os.chmod(self.runtime, 0o700)
        self.env["XDG_RUNTIME_DIR"] = self.runtime
        # The student's settings (the text size) are the test's own unless it passes a folder.
        self.env["XDG_CONFIG_HOME"] = os.path.join(self.runtime, "config")
        # So are the courses' cookies.
        self.env["XDG_DATA_HOME"] = os.path.join(self.runtime, "data")
        self.x = Xlib.display.Display(display)
        self.root = self.x.screen().root
        self.pid_atom = self.x.intern_atom("_NET_WM_PID")

    def close(self):
        self.x.close()
        shutil.rmtree(self.runtime, ignore_errors=True)

    def _settle(self, seconds=0.08):
        self.x.sync()
        time.sleep(seconds)

    def move(self, x, y):
        xtest.fake_input(self.x, X.MotionNotify, x=int(x), y=int(y))
        self._settle()

    def press(self, button=1):
        xtest.fake_input(self.x, X.ButtonPress, button)
        self._settle()

    def release(self, button=1):
        xtest.fake_input(self.x, X.ButtonRelease, button)
        self._settle()

    def click(self, x, y, button=1):
        self.move(x, y)
        self.press(button)
        self.release(button)
        self._settle(0.15)

    def drag(self, start, end, button=1, steps=5):
        self.move(*start)
        self.press(button)
        for i in range(1, steps + 1):
            self.move(start[0] + (end[0] - start[0]) * i // steps, start[1] + (end[1] - start[1]) * i // steps)
        self.release(button)

    def screenshot(self, box=None):
        left, top, right, bottom = box or (0, 0, self.x.screen().width_in_pixels, self.x.screen().height_in_pixels)
        raw = self.root.get_image(left, top, right - left, bottom - top, X.ZPixmap, 0xFFFFFFFF)
        image = Image.frombytes("RGB", (right - left, bottom - top), raw.data, "raw", "BGRX")
        if box:
            # Keep screen coordinates working: paste into a full-size canvas.
            canvas = Image.new("RGB", (self.x.screen().width_in_pixels, self.x.screen().height_in_pixels))
            canvas.paste(image, (left, top))
            return canvas
        return image

    def changed(self, before, box, tolerance=30, timeout=5.0):
        """A screenshot taken once the box differs from `before`; None when it never does.
        The program repaints a moment after the input, later still on a busy machine."""
        deadline = time.monotonic() + timeout
        while True:
            shot = self.screenshot(box)
            if differs(before, shot, box, tolerance) or time.monotonic() > deadline:
                return shot if differs(before, shot, box, tolerance) else None
            time.sleep(0.05)

    def pixel(self, x, y):
        raw = self.root.get_image(int(x), int(y), 1, 1, X.ZPixmap, 0xFFFFFFFF).data
        return raw[2], raw[1], raw[0]

    def key(self, name="Return"):
        from Xlib import XK
        code = self.x.keysym_to_keycode(XK.string_to_keysym(name))
        xtest.fake_input(self.x, X.KeyPress, code)
        xtest.fake_input(self.x, X.KeyRelease, code)
        self._settle(0.2)

    def chord(self, *names):
        """Holds the keys in order and lets them go in reverse, as a person types Ctrl+Shift+S."""
        from Xlib import XK
        codes = [self.x.keysym_to_keycode(XK.string_to_keysym(name)) for name in names]
        for code in codes:
            xtest.fake_input(self.x, X.KeyPress, code)
        for code in reversed(codes):
            xtest.fake_input(self.x, X.KeyRelease, code)
        self._settle(0.2)

    def type_text(self, text):
        """Types text through xdotool, which finds a key for every character."""
        subprocess.run(["xdotool", "type", "--delay", "30", text], env=self.env, check=True)
        self._settle(0.2)

    def title(self, window_id):
        window = self.x.create_resource_object("window", window_id)
        name = window.get_full_property(self.x.intern_atom("_NET_WM_NAME"), X.AnyPropertyType)
        return name.value.decode("utf-8", "replace") if name else ""

    def icons(self, window_id):
        """The window's icons (_NET_WM_ICON) as {(width, height): [ARGB pixel, ...]}."""
        window = self.x.create_resource_object("window", window_id)
        prop = window.get_full_property(self.x.intern_atom("_NET_WM_ICON"), X.AnyPropertyType)
        values = list(prop.value) if prop else []
        icons = {}
        while len(values) >= 2:
            width, height = values[0], values[1]
            icons[(width, height)] = values[2:2 + width * height]
            values = values[2 + width * height:]
        return icons

    def window_class(self, window_id):
        """The WM_CLASS of a window as (instance, class)."""
        return self.x.create_resource_object("window", window_id).get_wm_class()

    def windows_of_any(self):
        """Every mapped top-level window of any process."""
        return self.windows_of(None)

    def windows_of(self, pid, viewable=True):
        """The top-level windows of a process (all with pid None), as (id, x, y, width, height);
        with a window manager running, its frames are looked through to the programs' windows."""
        result = []
        for frame in self.root.query_tree().children:
            try:
                candidates = [frame] + list(frame.query_tree().children)
            except Xlib.error.XError:
                continue
            for window in candidates:
                try:
                    if viewable and window.get_attributes().map_state != X.IsViewable:
                        continue
                    prop = window.get_full_property(self.pid_atom, X.AnyPropertyType)
                    if not prop or (pid is not None and prop.value[0] != pid):
                        continue
                    geometry = window.get_geometry()
                    origin = window.translate_coords(self.root, 0, 0)
                    result.append((window.id, -origin.x, -origin.y, geometry.width, geometry.height))
                    break
                except Xlib.error.XError:
                    continue
        return result


def cell_folder(runtime, cache_home=None, home=None):
    """Where the programs place the page cell: the runtime folder when it is the user's own 0700
    folder, else the folder "ulix" in the cache folder ($XDG_CACHE_HOME, else ~/.cache)."""
    try:
        status = os.stat(runtime) if os.path.isabs(runtime) else None
    except OSError:
        status = None
    fit = status and stat.S_ISDIR(status.st_mode) and status.st_uid == os.geteuid() and stat.S_IMODE(status.st_mode) == 0o700
    if fit:
        return runtime
    cache = cache_home if cache_home and os.path.isabs(cache_home) else os.path.join(home or os.path.expanduser("~"), ".cache")
    return os.path.join(cache, "ulix")


def process_tree(root_pid):
    """Every descendant of a process, as (pid, parent pid, command line)."""
    table = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open(f"/proc/{entry}/stat") as stat:
                    parent = int(stat.read().rsplit(")", 1)[1].split()[1])
                with open(f"/proc/{entry}/cmdline", "rb") as cmdline:
                    table[int(entry)] = (parent, cmdline.read())
            except (OSError, ValueError, IndexError):
                continue
    found, queue = [], [root_pid]
    while queue:
        parent = queue.pop()
        for pid, (ppid, cmdline) in table.items():
            if ppid == parent:
                found.append((pid, ppid, cmdline))
                queue.append(pid)
    return found


def recorded_lines(path):
    """What a recording stand-in program wrote, a line per start; nothing before its first."""
    try:
        with open(path) as record:
            return record.read().splitlines()
    except FileNotFoundError:
        return []


def wait_until(condition, timeout=20.0, interval=0.1, what="condition"):
    """Polls until the condition holds; `what` may be a callable that describes the failure."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        value = condition()
        if value:
            return value
        time.sleep(interval)
    raise AssertionError(f"timed out waiting for {what() if callable(what) else what}")


class ProgramFolder:
    """A copy of the runnable folder: the programs and fonts, with a course of the test's choice."""

    def __init__(self, course_dir=None, programs=("ulix",), emblem=True):
        self.path = tempfile.mkdtemp(prefix="ulix-gui-")
        for program in programs:
            shutil.copy2(os.path.join(BUILD_DIR, program), self.path)
        if "ulix" in programs:  # the shell's media player is a module beside it
            modules = os.path.join(self.path, "modules")
            shutil.copytree(os.path.join(BUILD_DIR, "modules"), modules, ignore=shutil.ignore_patterns("ruffle"))
            # The Flash player's files are large and only read: shared with the build.
            if os.path.isdir(os.path.join(BUILD_DIR, "modules", "ruffle")):
                os.symlink(os.path.abspath(os.path.join(BUILD_DIR, "modules", "ruffle")), os.path.join(modules, "ruffle"))
        shutil.copytree(os.path.join(BUILD_DIR, "fonts"), os.path.join(self.path, "fonts"))
        source = course_dir or BUILD_DIR
        for entry in os.listdir(source):
            full = os.path.join(source, entry)
            if os.path.isdir(full) and entry not in ("fonts", "modules"):
                shutil.copytree(full, os.path.join(self.path, entry))
            elif entry.endswith(".avi"):
                shutil.copy2(full, self.path)
        # Without its emblem clip the shell stops its start at a message box, so a course of
        # a test gets the bundled emblem unless the test is about its absence.
        emblem_path = os.path.join(self.path, "emblema.avi")
        if emblem and not os.path.exists(emblem_path):
            shutil.copy2(os.path.join(BUILD_DIR, "emblema.avi"), emblem_path)

    def remove(self):
        shutil.rmtree(self.path, ignore_errors=True)


class Program:
    """One running program of the folder, with its own cell name."""

    def __init__(self, desktop, folder, name, args=(), cell=None, env=None, cwd=None):
        self.desktop = desktop
        self.cell_suffix = cell or f"gui-{os.getpid()}-{time.monotonic_ns()}"
        self.env = dict(desktop.env, ULIX_PAGE_CELL=self.cell_suffix)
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
        """Where the programs place the cell (see cell_folder)."""
        folder = cell_folder(self.env.get("XDG_RUNTIME_DIR", ""), self.env.get("XDG_CACHE_HOME"), self.env.get("HOME"))
        return os.path.join(folder, f"ulix-sm-{os.geteuid()}-{self.cell_suffix}")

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

    screen_size = (1280, 1024)

    def setUp(self):
        self.server = XServer(*self.screen_size)
        self.desktop = Desktop(self.server.display)
        self.programs = []
        self.folders = []

    def tearDown(self):
        failed = self.failed()
        for program in self.programs:
            if failed:
                print(f"\n--- output of {program.process.args[0]} ---\n{program.output()}", flush=True)
            program.stop()
        for folder in self.folders:
            folder.remove()
        self.desktop.close()
        self.server.stop()

    def failed(self):
        """Whether this test has failed so far, so that its programs' output is shown."""
        result = getattr(self._outcome, "result", None)
        return result is not None and any(test is self for test, _ in result.failures + result.errors)

    def folder(self, course_dir=None, programs=("ulix",), emblem=True):
        folder = ProgramFolder(course_dir, programs, emblem)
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
