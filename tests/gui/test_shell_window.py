"""The shell's main window, driven by real X input: its place and shape, the round buttons
and the status line, dragging, and the close glyph."""
import os
import shutil
import pwd
import subprocess
import tempfile
import time
import unittest

from course import write_course
from harness import DesktopTest, differs, near, region_colours, uniform, wait_until

LEFT, TOP = 393, 41
DARK = (68, 89, 172)


def course_dir():
    root = tempfile.mkdtemp(prefix="ulix-course-")
    write_course(root, {
        "html/001f.htm": ("001 Начало курса", "002f.htm", "#ffffff"),
        "html/002f.htm": ("002 Атомные орбитали", "001f.htm", "#ffe0e0"),
    })
    return root


class MainWindow(DesktopTest):
    def setUp(self):
        super().setUp()
        self.empty = self.desktop.screenshot()
        self.shell = self.start(self.folder(course_dir()))
        window = self.shell.wait_for_window(543, 550)
        self.assertEqual(window[1:3], (LEFT, TOP), "the window maps at its layout position")
        wait_until(lambda: self.shell.cell() == 1, what="the start page to complete")
        self.desktop.move(LEFT + 300, TOP + 545)  # on the background, away from every button

    def at(self, x, y):
        return LEFT + x, TOP + y

    def status_box(self):
        return (LEFT + 24, TOP + 524, LEFT + 300, TOP + 540)

    def test_shape_cuts_corners_and_the_last_column(self):
        shot = self.desktop.screenshot()
        for x, y in [(0, 0), (2, 1), (541, 1), (2, 549), (541, 549), (542, 300), (1, 300), (300, 0)]:
            self.assertEqual(shot.getpixel(self.at(x, y)), self.empty.getpixel(self.at(x, y)), f"{x},{y} is cut away")
        for x, y in [(2, 300), (541, 300), (300, 1), (300, 549)]:
            self.assertNotEqual(shot.getpixel(self.at(x, y)), self.empty.getpixel(self.at(x, y)), f"{x},{y} is drawn")
        frame = shot.getpixel(self.at(10, 420))
        self.assertTrue(near(frame, DARK), f"dark frame, got {frame}")

    def test_start_page_is_shown_in_the_view(self):
        shot = self.desktop.screenshot()
        view = (LEFT + 40, TOP + 120, LEFT + 510, TOP + 510)
        self.assertIn((255, 255, 255), region_colours(shot, view))
        self.assertGreater(len(region_colours(shot, view)), 2, "the heading is drawn")

    def test_hot_zone_lights_the_button_and_writes_its_hint(self):
        before = self.desktop.screenshot()
        self.assertTrue(uniform(before, self.status_box(), DARK), "the status line starts empty")
        button = (LEFT + 16, TOP + 48, LEFT + 66, TOP + 98)
        self.desktop.move(*self.at(16 + 25, 48 + 25))
        self.assertIsNotNone(self.desktop.changed(before, button, tolerance=40), "the lit face shows")
        self.assertIsNotNone(self.desktop.changed(before, self.status_box()), "the hint is written")
        lit = self.desktop.screenshot()
        # The pointer moves onto the HTML view: the hint stays, the button stays lit.
        self.desktop.move(*self.at(250, 300))
        over_view = self.desktop.screenshot()
        self.assertFalse(differs(lit, over_view, self.status_box()))
        self.assertFalse(differs(lit, over_view, button))
        # Onto the background: unlit again, the status line empty.
        self.desktop.move(*self.at(16 + 25, 30))
        back = self.desktop.screenshot()
        self.assertFalse(differs(before, back, button, tolerance=8))
        self.assertTrue(uniform(back, self.status_box(), DARK))

    def test_corner_of_a_tile_does_not_light(self):
        before = self.desktop.screenshot()
        self.desktop.move(*self.at(16 + 3, 48 + 3))
        after = self.desktop.screenshot()
        self.assertFalse(differs(before, after, (LEFT + 16, TOP + 48, LEFT + 66, TOP + 98), tolerance=8))

    def test_fold_out_handle_writes_its_hint_only(self):
        before = self.desktop.screenshot()
        self.desktop.move(*self.at(14, 295))
        self.assertIsNotNone(self.desktop.changed(before, self.status_box()), "the hint is written")
        after = self.desktop.screenshot()
        top_row = (LEFT + 16, TOP + 48, LEFT + 228, TOP + 98)
        self.assertFalse(differs(before, after, top_row, tolerance=8), "no button changes")

    def test_left_drag_moves_the_window_right_drag_does_not(self):
        self.desktop.drag(self.at(100, 5), self.at(110, 3))
        wait_until(lambda: self.shell.windows()[0][1:3] == (LEFT + 10, TOP - 2), what="the window to move")
        self.desktop.drag((LEFT + 10 + 100, TOP - 2 + 5), (LEFT + 10 + 160, TOP - 2 + 60), button=3)
        self.assertEqual(self.shell.windows()[0][1:3], (LEFT + 10, TOP - 2))

    def test_press_in_a_cut_corner_does_not_reach_the_window(self):
        self.desktop.drag(self.at(3, 2), self.at(60, 60))
        self.assertEqual(self.shell.windows()[0][1:3], (LEFT, TOP))

    def test_press_on_a_button_does_not_drag(self):
        self.desktop.move(*self.at(16 + 25, 48 + 25))
        self.desktop.drag(self.at(16 + 25, 48 + 25), self.at(200, 300))
        self.assertEqual(self.shell.windows()[0][1:3], (LEFT, TOP))

    def test_close_glyph_ends_the_shell_and_its_cell(self):
        self.desktop.click(*self.at(496 + 7, 14 + 7))
        self.assertTrue(self.shell.ended(), "the shell ended")
        self.assertEqual(self.shell.process.returncode, 0)
        self.assertFalse(os.path.exists(self.shell.cell_path()), "the cell went with it")


class CellRefused(DesktopTest):
    def expect_map_file_error(self, shell, foreign):
        box = wait_until(lambda: [w for w in shell.windows() if (w[3], w[4]) != (543, 550)], what="MapFileError")
        self.assertEqual(self.desktop.title(box[0][0]), "Вельмора")
        self.assertEqual([w for w in shell.windows() if (w[3], w[4]) == (543, 550)], [], "before the main window")
        self.assertIn(foreign, shell.output(), "the object is named on stderr")
        self.desktop.key("Return")
        shell.wait_for_window(543, 550)
        view = (LEFT + 40, TOP + 120, LEFT + 510, TOP + 510)
        wait_until(lambda: (255, 255, 255) in region_colours(self.desktop.screenshot(view), view),
                   what="the start page")

    def test_map_file_error_before_the_main_window_then_the_start_page(self):
        suffix = f"refused-{os.getpid()}"
        foreign = os.path.join(self.desktop.runtime, f"ulix-sm-{os.geteuid()}-{suffix}")
        with open(foreign, "wb") as cell:  # readable by others: not the shell's own cell
            cell.write(b"\x07\x00\x00\x00")
        os.chmod(foreign, 0o644)
        shell = self.start(self.folder(course_dir()), cell=suffix)
        self.expect_map_file_error(shell, foreign)
        time.sleep(1.0)
        self.assertEqual(shell.cell(), 7, "the foreign object is left alone")

    def test_another_account_cannot_lock_the_student_out(self):
        if os.geteuid() != 0:
            self.skipTest("a second account needs root")
        rival = other_account()
        suffix = f"rival-{os.getpid()}"
        old_place = f"/dev/shm/ulix-sm-{os.geteuid()}-{suffix}"
        plant_as(rival, old_place)
        try:
            shell = self.start(self.folder(course_dir()), cell=suffix)
            shell.wait_for_window(543, 550)
            wait_until(lambda: shell.cell() == 1, what="the start page's number in the cell")
            self.assertEqual([w for w in shell.windows() if (w[3], w[4]) != (543, 550)], [], "no MapFileError")
            shell.stop()
            # Without a fit runtime folder the cell once fell back to /dev/shm, where it was
            # taken; it lives in a folder of the student's own in the cache folder now.
            cache = tempfile.mkdtemp(prefix="ulix-cache-")
            self.addCleanup(shutil.rmtree, cache, True)
            shell = self.start(self.folder(course_dir()), cell=suffix, env={"XDG_RUNTIME_DIR": "", "XDG_CACHE_HOME": cache})
            shell.wait_for_window(543, 550)
            wait_until(lambda: shell.cell() == 1, what="the start page's number in the cell")
            self.assertTrue(shell.cell_path().startswith(os.path.join(cache, "ulix")), shell.cell_path())
            self.assertEqual([w for w in shell.windows() if (w[3], w[4]) != (543, 550)], [], "no MapFileError")
            self.assertEqual(os.lstat(old_place).st_uid, rival, "the rival's object is left alone")
        finally:
            os.unlink(old_place)
            subprocess.run(["userdel", RIVAL], check=False, stderr=subprocess.DEVNULL)


RIVAL = "ulix-rival-gui"


def other_account():
    """A second local account made for the test (needs root)."""
    subprocess.run(["useradd", "--system", "--no-create-home", "--shell", "/usr/sbin/nologin", RIVAL],
                   check=False, stderr=subprocess.DEVNULL)
    return pwd.getpwnam(RIVAL).pw_uid


def plant_as(uid, path):
    """The other account creates the old name of the cell, open to everybody."""
    subprocess.run(["setpriv", f"--reuid={uid}", f"--regid={uid}", "--clear-groups", "/bin/sh", "-c",
                    f"umask 0; printf '\\007\\000\\000\\000' > {path}"], check=True)


if __name__ == "__main__":
    unittest.main()
