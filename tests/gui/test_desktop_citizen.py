"""The programs as citizens of a desktop: dialogs transient for their windows (one taskbar
entry), windows placed whole on small and scaled screens, the arrow pointer over the skin
after the lesson's link, ending on the session's signals with modal windows open, the
viewer's drag, and starting without a display, without memory or with only a question."""
import hashlib
import os
import resource
import shutil
import signal
import subprocess
import tempfile
import time
import unittest

import Xlib.X as X
import Xlib.Xatom as Xatom
from Xlib.ext import randr
from Xlib.protocol import rq

from course import write_page
from harness import BUILD_DIR, DesktopTest, wait_until
from test_viewer import ViewerTest, make_clip

MAIN = (393, 41)
MAIN_SIZE, HELP_SIZE, ABOUT_SIZE = (543, 550), (412, 391), (359, 248)
VIEW_SIZE = (640, 523)


def shell_course():
    root = tempfile.mkdtemp(prefix="ulix-course-")
    write_page(root, "html/001f.htm", "001 Начало", link="002f.htm")
    write_page(root, "html/002f.htm", "002 Дальше", link="001f.htm")
    write_page(root, "html/help.htm", "Помощь", link="help.htm", background="#c8dcff")
    return root


class SetMonitor(rq.Request):
    """RandR's SetMonitor, laid out flat (the library's own form does not pack)."""
    _request = rq.Struct(
        rq.Card8("opcode"), rq.Opcode(43), rq.RequestLength(), rq.Window("window"),
        rq.Card32("name"), rq.Bool("primary"), rq.Bool("automatic"), rq.LengthOf("outputs", 2),
        rq.Int16("x"), rq.Int16("y"), rq.Card16("width"), rq.Card16("height"),
        rq.Card32("width_mm"), rq.Card32("height_mm"), rq.List("outputs", rq.Card32Obj))


class WindowManaged:
    """Runs openbox on the test's display, as a student's desktop would."""

    monitors = None  # screens of the one X screen, as (x, y, width, height); the first is primary

    def setUp(self):
        super().setUp()
        if self.monitors:
            self.split_into_monitors()
        self.manager = subprocess.Popen(["openbox", "--sm-disable"], env=self.desktop.env,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        check = self.desktop.x.intern_atom("_NET_SUPPORTING_WM_CHECK")
        wait_until(lambda: self.desktop.root.get_full_property(check, X.AnyPropertyType), what="openbox")

    def tearDown(self):
        super().tearDown()
        self.manager.terminate()
        self.manager.wait()

    def split_into_monitors(self):
        """Two monitors side by side, as two screens are on a desktop: the first takes over
        the X screen's output, so the automatic monitor covering the whole screen goes."""
        x = self.desktop.x
        root = self.desktop.root
        outputs = [o for m in root.xrandr_get_monitors().monitors for o in m.crtcs]
        opcode = x.display.get_extension_major(randr.extname)
        for index, (left, top, width, height) in enumerate(self.monitors):
            SetMonitor(display=x.display, opcode=opcode, window=root, name=x.intern_atom(f"ULIX{index}"),
                       primary=index == 0, automatic=False, x=left, y=top, width=width, height=height,
                       width_mm=width // 4, height_mm=height // 4, outputs=outputs if index == 0 else [])
        x.sync()
        found = [(m.x, m.y, m.width_in_pixels, m.height_in_pixels) for m in root.xrandr_get_monitors().monitors]
        self.assertEqual(sorted(found), sorted(self.monitors))

    def managed(self, program):
        """The program's windows the window manager lists (_NET_CLIENT_LIST), as
        (id, size, transient-for id or None, skips the taskbar)."""
        x = self.desktop.x
        atom = x.intern_atom
        clients = self.desktop.root.get_full_property(atom("_NET_CLIENT_LIST"), X.AnyPropertyType)
        result = []
        for window_id in clients.value if clients else []:
            window = x.create_resource_object("window", window_id)
            pid = window.get_full_property(atom("_NET_WM_PID"), X.AnyPropertyType)
            if not pid or pid.value[0] != program.pid:
                continue
            geometry = window.get_geometry()
            transient = window.get_full_property(Xatom.WM_TRANSIENT_FOR, X.AnyPropertyType)
            state = window.get_full_property(atom("_NET_WM_STATE"), X.AnyPropertyType)
            skips = bool(state) and atom("_NET_WM_STATE_SKIP_TASKBAR") in state.value
            result.append((window_id, (geometry.width, geometry.height), transient.value[0] if transient else None, skips))
        return result

    def taskbar_entries(self, program):
        return [w for w in self.managed(program) if w[2] is None and not w[3]]


def open_help(desktop, main):
    desktop.move(main[0] + 148, main[1] + 72)
    desktop.click(main[0] + 149, main[1] + 73)


@unittest.skipUnless(shutil.which("openbox"), "needs the openbox window manager")
class Transient(WindowManaged, DesktopTest):
    def test_help_is_transient_for_the_main_window_and_the_shell_has_one_entry(self):
        shell = self.start(self.folder(shell_course()))
        main = shell.wait_for_window(*MAIN_SIZE)
        wait_until(lambda: shell.cell() == 1, what="the start page")
        self.assertEqual(len(self.taskbar_entries(shell)), 1)
        open_help(self.desktop, main[1:3])
        self.assertEqual(shell.wait_for_window(*HELP_SIZE)[1:3], (304, 183), "as laid out, not placed by the manager")
        windows = self.managed(shell)
        main_id = next(w[0] for w in windows if w[1] == MAIN_SIZE)
        help_window = next(w for w in windows if w[1] == HELP_SIZE)
        self.assertEqual(help_window[2], main_id, "help is transient for the main window")
        self.assertEqual([w[0] for w in self.taskbar_entries(shell)], [main_id], "one taskbar entry")
        # The about window, opened from help, is the main window's dialog too.
        self.desktop.click(304 + 116, 183 + 360)
        shell.wait_for_window(*ABOUT_SIZE)
        about = next(w for w in self.managed(shell) if w[1] == ABOUT_SIZE)
        self.assertEqual(about[2], main_id, "about is transient for the main window")
        self.assertEqual([w[0] for w in self.taskbar_entries(shell)], [main_id], "still one taskbar entry")


@unittest.skipUnless(shutil.which("openbox"), "needs the openbox window manager")
class TransientBox(WindowManaged, ViewerTest):
    def test_an_error_box_is_transient_for_the_viewer_window(self):
        folder = self.folder(self.course({}), programs=("viewer",))
        viewer = self.start_viewer(folder, "missing.avi")
        wait_until(lambda: any(w[1] not in (VIEW_SIZE,) for w in self.managed(viewer)), what="the error box")
        windows = self.managed(viewer)
        box = next(w for w in windows if w[1] != VIEW_SIZE)
        owner = self.desktop.x.create_resource_object("window", box[2]) if box[2] else None
        self.assertIsNotNone(owner, "the box is transient")
        self.assertEqual((owner.get_geometry().width, owner.get_geometry().height), VIEW_SIZE,
                         "for the viewer window, not for a hidden leader")
        self.assertEqual(self.taskbar_entries(viewer), [], "no entry of its own while the viewer is not shown")
        self.desktop.key("Return")
        viewer.wait_for_window(*VIEW_SIZE)
        self.assertEqual(len(self.taskbar_entries(viewer)), 1)


@unittest.skipUnless(shutil.which("openbox"), "needs the openbox window manager")
class SmallScreen(WindowManaged, ViewerTest):
    screen_size = (1024, 600)

    def test_the_viewer_is_moved_up_whole_and_its_buttons_work(self):
        folder = self.folder(self.course({"sp1.avi": 2}), programs=("viewer",))
        viewer = self.start_viewer(folder, "sp1.avi")
        window = viewer.wait_for_window(*VIEW_SIZE)
        self.assertEqual(window[1:3], (238, 600 - 523), "the least move: up only")
        # The stop button at the bottom is on the screen and answers.
        x, y = window[1] + 164 + 25, window[2] + 464 + 25
        self.assertLess(y, 600)
        before = self.desktop.screenshot()
        self.desktop.move(x - 1, y - 1)
        self.assertIsNotNone(self.desktop.changed(before, (x - 25, y - 25, x + 25, y + 25)), "the button lights up")

    def test_the_shell_fits_as_laid_out(self):
        shell = self.start(self.folder(shell_course()))
        self.assertEqual(shell.wait_for_window(*MAIN_SIZE)[1:3], MAIN)

    def test_a_scaled_shell_stays_whole_across_the_screen(self):
        for way in ("QT_SCALE_FACTOR=1.5", "Xft.dpi: 144"):
            with self.subTest(way=way):
                if way.startswith("Xft"):
                    self.desktop.root.change_property(Xatom.RESOURCE_MANAGER, Xatom.STRING, 8, b"Xft.dpi:\t144\n")
                    self.desktop.x.sync()
                shell = self.start(self.folder(shell_course()), env=dict([way.split("=")]) if "=" in way else None)
                # At 150 % the shell (815 x 825) cannot lie whole in 1024 x 600, nor at 125 %: it is
                # shown at 100 %, whole.
                _, left, top, width, height = shell.wait_for_window(*MAIN_SIZE)
                self.assertTrue(left >= 0 and top >= 0 and left + width <= 1024 and top + height <= 600,
                                f"whole: {width}x{height}+{left}+{top}")
                shell.stop()


@unittest.skipUnless(shutil.which("openbox"), "needs the openbox window manager")
class TwoScreens(WindowManaged, ViewerTest):
    """A desktop of two screens: each window takes its places on the screen the pointer is on."""

    screen_size = (2304, 1024)
    monitors = [(0, 0, 1280, 1024), (1280, 0, 1024, 600)]

    def test_windows_open_on_the_pointers_screen(self):
        for pointer, shell_place, viewer_place in (((1700, 300), (1280 + MAIN[0], MAIN[1]), (1280 + 238, 600 - 523)),
                                                   ((300, 300), MAIN, (238, 129))):
            with self.subTest(pointer=pointer):
                self.desktop.move(*pointer)
                shell = self.start(self.folder(shell_course()))
                self.assertEqual(shell.wait_for_window(*MAIN_SIZE)[1:3], shell_place, "as laid out, on that screen")
                viewer = self.start_viewer(self.folder(self.course({"sp1.avi": 2}), programs=("viewer",)), "sp1.avi")
                self.assertEqual(viewer.wait_for_window(*VIEW_SIZE)[1:3], viewer_place, "moved up into the small screen")
                shell.stop()
                viewer.stop()


class Pointer(DesktopTest):
    """Without a window manager the root's pointer is the X-shaped one, so the arrow over the
    skin is seen only when the program sets it."""

    def cursor(self):
        x = self.desktop.x
        x.xfixes_query_version()
        image = x.xfixes_get_cursor_image(None)
        pixels = hashlib.sha1(bytes(str(list(image.cursor_image)), "ascii")).hexdigest()[:12]
        return image.width, image.height, image.xhot, image.yhot, pixels

    def settle_cursor(self):
        time.sleep(0.3)
        return self.cursor()

    def test_the_arrow_comes_back_over_the_skin_after_the_link(self):
        shell = self.start(self.folder(shell_course()))
        shell.wait_for_window(*MAIN_SIZE)
        wait_until(lambda: shell.cell() == 1, what="the start page")
        self.desktop.move(50, 700)
        outside = self.settle_cursor()
        self.desktop.move(MAIN[0] + 300, MAIN[1] + 20)  # the title strip
        arrow = self.settle_cursor()
        self.assertNotEqual(arrow, outside, "the arrow, not the root's pointer")
        self.assertLess(arrow[2], arrow[0] // 2, "its hot spot is at the tip")
        self.desktop.move(MAIN[0] + 250, MAIN[1] + 300)  # the page is one link
        hand = self.settle_cursor()
        self.assertNotEqual(hand, arrow, "the hand over the link")
        for place, what in [((MAIN[0] + 300, MAIN[1] + 20), "background"), ((MAIN[0] + 16 + 25, MAIN[1] + 48 + 25), "round button")]:
            self.desktop.move(MAIN[0] + 250, MAIN[1] + 300)
            self.settle_cursor()
            self.desktop.move(*place)
            self.assertEqual(self.settle_cursor(), arrow, what)
        # Out of the window from the link and in again over the background.
        self.desktop.move(MAIN[0] + 250, MAIN[1] + 300)
        self.settle_cursor()
        self.desktop.move(50, 700)
        self.settle_cursor()
        self.desktop.move(MAIN[0] + 300, MAIN[1] + 20)
        self.assertEqual(self.settle_cursor(), arrow, "after leaving and coming back")


@unittest.skipUnless(shutil.which("openbox"), "needs the openbox window manager")
class Signals(WindowManaged, ViewerTest):
    def shell_with(self, modal):
        if modal == "box":  # without its emblem clip the shell's start stops at a box
            shell = self.start(self.folder(shell_course(), emblem=False))
            wait_until(lambda: self.message_boxes(shell, "Open Error"), what="the emblem's box")
            return shell
        shell = self.start(self.folder(shell_course()))
        main = shell.wait_for_window(*MAIN_SIZE)
        wait_until(lambda: shell.cell() == 1, what="the start page")
        open_help(self.desktop, main[1:3])
        help_window = shell.wait_for_window(*HELP_SIZE)
        if modal == "about":
            self.desktop.click(help_window[1] + 116, help_window[2] + 360)
            shell.wait_for_window(*ABOUT_SIZE)
        return shell

    def viewer_with(self, modal):
        if modal == "prompt":
            self.set_variant("min")
            folder = self.folder(self.course({"sp1.avi": 1}), programs=("viewer",))
            viewer = self.start_viewer(folder, "sp1.avi")
            wait_until(lambda: self.message_boxes(viewer, "Вставьте диск."), what="the disc prompt")
        else:
            self.set_variant("full")
            folder = self.folder(self.course({}), programs=("viewer",))
            viewer = self.start_viewer(folder, "missing.avi")
            wait_until(lambda: self.message_boxes(viewer, "Видео"), what="the error box")
        return viewer

    def test_each_signal_ends_each_program_with_a_modal_window_open(self):
        cases = [
            ("shell", "help", signal.SIGTERM), ("shell", "help", signal.SIGINT), ("shell", "about", signal.SIGHUP),
            ("shell", "box", signal.SIGTERM),
            ("viewer", "prompt", signal.SIGTERM), ("viewer", "prompt", signal.SIGHUP), ("viewer", "error", signal.SIGINT),
        ]
        for program, modal, number in cases:
            with self.subTest(program=program, modal=modal, signal=number.name):
                started = self.shell_with(modal) if program == "shell" else self.viewer_with(modal)
                started.process.send_signal(number)
                self.assertTrue(started.ended(5), "ended")
                self.assertEqual(started.process.returncode, 0)
                if program == "shell":
                    self.assertIsNone(started.cell(), "the shared cell released")


class ViewerDrag(ViewerTest):
    def test_a_press_in_the_video_after_a_drag_does_not_jump(self):
        folder = self.folder(self.course({"sp1.avi": 2}), programs=("viewer",))
        viewer = self.start_viewer(folder, "sp1.avi")
        _, left, top, _, _ = viewer.wait_for_window(*VIEW_SIZE)
        self.desktop.drag((left + 150, top + 25), (left + 170, top + 35))
        _, left, top, _, _ = wait_until(lambda: next((w for w in viewer.windows() if w[1:3] == (left + 20, top + 10)), None),
                                        what="the title drag")
        self.desktop.drag((left + 463, top + 102), (left + 463, top + 22), steps=8)
        time.sleep(0.3)
        self.assertEqual(viewer.wait_for_window(*VIEW_SIZE)[1:3], (left, top), "no jump to the earlier grab point")


class Starting(unittest.TestCase):
    """Starting from a terminal: the conventions, no display, too little memory."""

    def run_program(self, name, *args, env=None, limit_kib=None):
        def limit():
            if limit_kib:
                resource.setrlimit(resource.RLIMIT_AS, (limit_kib * 1024, limit_kib * 1024))
        return subprocess.run([os.path.join(BUILD_DIR, name), *args], env=env or os.environ, capture_output=True,
                              text=True, timeout=30, preexec_fn=limit)

    def test_help_and_version_print_to_standard_output(self):
        for name in ("ulix", "viewer", "q7"):
            with self.subTest(program=name):
                shown = self.run_program(name, "--help", env={k: v for k, v in os.environ.items() if k != "DISPLAY"})
                self.assertEqual(shown.returncode, 0)
                self.assertTrue(shown.stdout.startswith(f"Использование: {name}"), shown.stdout)
                self.assertIn("--version", shown.stdout)
                self.assertEqual(shown.stderr, "")
                version = self.run_program(name, "--version")
                self.assertEqual(version.returncode, 0)
                self.assertRegex(version.stdout, rf"^{name} \(Вельмора\) \d+\.\d+")

    def test_without_a_display_one_line_and_status_1(self):
        for name, args in (("ulix", ()), ("viewer", ("sp1.avi",)), ("q7", ("s_",))):
            for display in (None, ":999"):
                with self.subTest(program=name, display=display):
                    env = {k: v for k, v in os.environ.items() if k != "DISPLAY"}
                    if display:
                        env["DISPLAY"] = display
                    ended = self.run_program(name, *args, env=env)
                    self.assertEqual(ended.returncode, 1)
                    self.assertEqual(ended.stderr.count("\n"), 1, ended.stderr)
                    self.assertIn("графический рабочий стол", ended.stderr)
                    self.assertIn("(a graphical desktop is needed", ended.stderr)


def autolaunched_buses():
    """The session buses that the bus library started for a display, by their launchers."""
    listing = subprocess.run(["pgrep", "-f", "dbus-launch --autolaunch"], capture_output=True, text=True).stdout
    return set(listing.split())


class WithoutASessionBus(DesktopTest):
    def test_the_programs_start_no_bus_of_their_own(self):
        """Started without a session bus, the shell once left a bus launcher and its daemon running."""
        before = autolaunched_buses()
        env = {k: v for k, v in self.desktop.env.items() if k != "DBUS_SESSION_BUS_ADDRESS"}
        folder = self.folder(programs=("ulix", "viewer"))
        for name, args in (("ulix", ()), ("viewer", ("sp1.avi",))):
            with self.subTest(program=name):
                process = subprocess.Popen([os.path.join(folder.path, name), *args], env=env, cwd=folder.path,
                                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                try:
                    wait_until(lambda: self.desktop.windows_of(process.pid), what="its window")
                    time.sleep(2)
                finally:
                    process.terminate()
                    process.wait(timeout=20)
                self.assertEqual(autolaunched_buses() - before, set(), "a bus launched for the display")


def private_shm_possible():
    """A /dev/shm of the test's own needs root and a system that lets it make a mount namespace."""
    if os.geteuid() != 0 or not shutil.which("unshare"):
        return False
    probe = subprocess.run(["unshare", "-m", "sh", "-c", "mount -t tmpfs -o size=64k tmpfs /dev/shm"],
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return probe.returncode == 0


class ShortOfMemory(DesktopTest):
    """Limits under which the programs crashed or stayed on without a window: each says why
    in a line and a box, and ends with status 1 once the box is answered."""

    def refused(self, name, args=(), wrapper=(), limit_kib=None, open_files=None):
        def limit():
            if limit_kib:
                resource.setrlimit(resource.RLIMIT_AS, (limit_kib * 1024, limit_kib * 1024))
            if open_files:
                resource.setrlimit(resource.RLIMIT_NOFILE, (open_files, open_files))
        folder = self.folder(programs=("ulix", "viewer", "q7"))
        process = subprocess.Popen([*wrapper, os.path.join(folder.path, name), *args], env=self.desktop.env,
                                   cwd=folder.path, stderr=subprocess.PIPE, text=True, preexec_fn=limit)
        try:
            box = wait_until(lambda: self.desktop.windows_of_any(), what="the box")
            self.assertLess(box[0][3], 800, "a box, not the program's window")
            self.desktop.click(box[0][1] + box[0][3] // 2, box[0][2] + box[0][4] // 2)
            self.desktop.key("Return")
            process.wait(timeout=20)
        finally:
            if process.poll() is None:
                process.kill()
                process.wait()
        said = process.stderr.read()
        process.stderr.close()
        self.assertEqual(process.returncode, 1)
        return said

    def test_small_address_space_limits(self):
        for name, args, limit in (("viewer", ("sp1.avi",), 1_000_000), ("ulix", (), 3_000_000), ("q7", ("s_",), 400_000)):
            with self.subTest(program=name, limit=limit):
                said = self.refused(name, args, limit_kib=limit)
                self.assertEqual(said.count("\n"), 1, said)
                self.assertIn(f"ограничение (ulimit -v) — {limit} КБ", said)

    def test_too_few_open_files(self):
        """As `ulimit -n 20` leaves them: the shell once ended with a trap and no word."""
        for name, args, files in (("ulix", (), 20), ("ulix", (), 30), ("q7", ("s_",), 16)):
            with self.subTest(program=name, files=files):
                said = self.refused(name, args, open_files=files)
                self.assertEqual(said.count("\n"), 1, said)
                self.assertIn(f"ограничение (ulimit -n) — {files},", said)

    def test_a_low_soft_open_file_limit_is_raised_to_the_hard_one(self):
        folder = self.folder()
        process = subprocess.Popen([os.path.join(folder.path, "ulix")], env=dict(self.desktop.env, ULIX_PAGE_CELL="nofile"),
                                   cwd=folder.path, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                   preexec_fn=lambda: resource.setrlimit(resource.RLIMIT_NOFILE, (30, 4096)))
        try:
            wait_until(lambda: [w for w in self.desktop.windows_of(process.pid) if (w[3], w[4]) == (543, 550)],
                       what="the shell's window")
            with open(f"/proc/{process.pid}/limits") as limits:
                soft = next(line.split()[3] for line in limits if line.startswith("Max open files"))
            self.assertEqual(soft, "4096")
        finally:
            process.terminate()
            process.wait(timeout=20)

    def test_the_box_goes_with_its_program(self):
        # Ended by a signal while its refusal is on the screen (logout, `kill`): nothing stays.
        folder = self.folder(programs=("viewer",))
        process = subprocess.Popen([os.path.join(folder.path, "viewer"), "sp1.avi"], env=self.desktop.env,
                                   stderr=subprocess.DEVNULL,
                                   preexec_fn=lambda: resource.setrlimit(resource.RLIMIT_AS, (1_000_000 * 1024,) * 2))
        try:
            wait_until(lambda: self.desktop.windows_of_any(), what="the box")
            process.send_signal(signal.SIGTERM)
            process.wait(timeout=10)
            wait_until(lambda: not self.desktop.windows_of_any(), timeout=5, what="the box to go")
        finally:
            if process.poll() is None:
                process.kill()
                process.wait()

    @unittest.skipUnless(private_shm_possible(), "a private /dev/shm needs root and mount namespaces")
    def test_a_full_dev_shm(self):
        # A tiny /dev/shm of this process's own, full at once; the machine's is not touched.
        wrapper = ("unshare", "-m", "sh", "-c",
                   'mount -t tmpfs -o size=64k tmpfs /dev/shm && cat /dev/zero > /dev/shm/fill 2>/dev/null; exec "$0" "$@"')
        said = self.refused("ulix", wrapper=wrapper)
        self.assertIn("в /dev/shm свободно 0 КБ", said)


if __name__ == "__main__":
    unittest.main()
