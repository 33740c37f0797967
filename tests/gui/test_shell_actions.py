"""The main window's actions with real X input: the fold-out panels, the programs its buttons
start, page tracking into the shared cell, the self-test and back and forward."""
import os
import stat
import tempfile
import time
import unittest

from course import write_course, write_page
from harness import DesktopTest, differs, near, wait_until

LEFT, TOP = 393, 41
COLOURS = {
    "white": (255, 255, 255), "pink": (255, 208, 208), "yellow": (255, 255, 160), "green": (200, 255, 200),
    "grey": (224, 224, 224), "cyan": (200, 240, 255), "orange": (255, 224, 176), "violet": (232, 208, 255),
    "olive": (220, 220, 160), "sand": (240, 230, 200), "mint": (176, 240, 224), "rose": (255, 176, 208),
    "sky": (176, 208, 255),
}


def hex_colour(name):
    return "#%02x%02x%02x" % COLOURS[name]


def tracking_course():
    """A chain of pages, each one link to the next, each in a colour of its own."""
    root = tempfile.mkdtemp(prefix="ulix-course-")
    chain = [
        ("html/001f.htm", "001 Начало курса", "009f.htm", "white"),
        ("html/009f.htm", "009 Валентные возможности", "../test/000.htm", "pink"),
        ("test/000.htm", "test", "001.htm", "yellow"),
        ("test/001.htm", "test", "../html/t1.htm", "green"),
        ("html/t1.htm", "Test", "t2.htm", "grey"),
        ("html/t2.htm", "12 x", "t3.htm", "cyan"),
        ("html/t3.htm", "7", "t4.htm", "orange"),
        ("html/t4.htm", "42", "t5.htm", "violet"),
        ("html/t5.htm", None, "t6.htm", "olive"),
        ("html/t6.htm", "Cl и его валентности", "t7.htm", "sand"),
        ("html/t7.htm", "TEST", "t8.htm", "mint"),
        ("html/t8.htm", "Валентность", "003F.HTM", "rose"),
        ("html/003f.htm", "003 Электронная конфигурация", "001f.htm", "sky"),
    ]
    # The test pages' headings stand in for their title while they are shown, as the
    # self-test's do for a screen reader: the shell must still see «test».
    headings = {"test/000.htm": "Самопроверка", "test/001.htm": "Вопрос 1 из 1: Форма молекулы?"}
    for path, title, link, colour in chain:
        write_page(root, path, title, link=link, heading=headings.get(path), background=hex_colour(colour))
    return root


class ShellTest(DesktopTest):
    def at(self, x, y, left=LEFT, top=TOP):
        return left + x, top + y

    def start_shell(self, folder, **kwargs):
        shell = self.start(folder, **kwargs)
        shell.wait_for_window(543, 550)
        wait_until(lambda: shell.cell() == 1, what="the start page to complete")
        self.desktop.move(*self.at(300, 545))
        return shell

    def view_colour(self, left=LEFT, top=TOP):
        return self.desktop.pixel(*self.at(400, 480, left, top))

    def wait_for_page(self, colour, left=LEFT, top=TOP):
        wait_until(lambda: near(self.view_colour(left, top), COLOURS[colour], 6), what=f"the {colour} page")
        time.sleep(0.3)

    def click_view(self, left=LEFT, top=TOP):
        self.desktop.click(*self.at(400, 480, left, top))

    def press_round(self, x, y, origin=(LEFT, TOP)):
        """Into the hot zone (which lights the button), then a click there. The pointer comes
        from a pixel aside, so that the move is reported even when it already stands there."""
        self.desktop.move(origin[0] + x + 24, origin[1] + y + 24)
        self.desktop.move(origin[0] + x + 25, origin[1] + y + 25)
        self.desktop.click(origin[0] + x + 25, origin[1] + y + 25)

    def back(self):
        self.desktop.move(*self.at(300, 545))
        self.press_round(16, 48)
        self.desktop.move(*self.at(300, 545))

    def forward(self):
        self.desktop.move(*self.at(300, 545))
        self.press_round(70, 48)
        self.desktop.move(*self.at(300, 545))

    def fold_left(self):
        self.desktop.click(*self.at(14, 295))

    def fold_right(self):
        self.desktop.click(*self.at(532, 279))

    def panel_shown(self, box, reference):
        """Whether the panel shows in the box; a panel that should show gets a moment to paint."""
        return self.desktop.changed(reference, box, timeout=1.5) is not None


class PageTracking(ShellTest):
    def test_titles_go_into_the_cell_and_the_self_test_holds_back_and_forward(self):
        shell = self.start_shell(self.folder(tracking_course()))
        self.wait_for_page("white")
        self.click_view()
        self.wait_for_page("pink")
        self.assertEqual(shell.cell(), 9)
        self.click_view()
        self.wait_for_page("yellow")
        self.assertEqual(shell.cell(), 9, "a test page leaves the cell")
        self.back()
        time.sleep(1.0)
        self.assertTrue(near(self.view_colour(), COLOURS["yellow"], 6), "back does nothing in the self-test")
        self.click_view()
        self.wait_for_page("green")
        self.click_view()
        self.wait_for_page("grey")  # "Test" is no test page
        self.assertEqual(shell.cell(), 9)
        self.back()
        self.wait_for_page("green")  # back works again
        self.forward()
        time.sleep(1.0)
        self.assertTrue(near(self.view_colour(), COLOURS["green"], 6), "forward is held on a test page")
        self.click_view()
        self.wait_for_page("grey")
        expected = [("cyan", 9), ("orange", 7), ("violet", 42), ("olive", 42), ("sand", 42), ("mint", 42),
                    ("rose", 42), ("sky", 3)]
        for colour, number in expected:
            self.click_view()
            self.wait_for_page(colour)
            self.assertEqual(shell.cell(), number, f"after the {colour} page")


FRAMED_PAGE = """<html><head><title>001 Начало</title>
<script>
// Once the page has loaded, its title changes and a frame is given its document: the frame's
// completion is the only event after the change.
window.addEventListener("load", function () {
  setTimeout(function () {
    document.title = "042 Рамка";
    document.getElementById("frame").src = "frame.htm";
  }, 300);
});
</script></head><body><iframe id="frame" width="200" height="100"></iframe></body></html>"""


class Frames(ShellTest):
    def test_a_frame_completing_classifies_the_page_again(self):
        root = tempfile.mkdtemp(prefix="ulix-course-")
        os.makedirs(os.path.join(root, "html"))
        with open(os.path.join(root, "html", "001f.htm"), "wb") as page:
            page.write(FRAMED_PAGE.encode("cp1251"))
        write_page(root, "html/frame.htm", "Рамка", link="#")
        shell = self.start(self.folder(root))
        shell.wait_for_window(543, 550)
        wait_until(lambda: shell.cell() == 42, what=lambda: f"the frame's completion (cell {shell.cell()})")


class SelfTest(ShellTest):
    def test_testing_button_enters_and_leaves_the_self_test(self):
        shell = self.start_shell(self.folder(tracking_course()))
        reference = self.desktop.screenshot()
        panel = (LEFT + 517, TOP + 208, LEFT + 529, TOP + 358)  # the part off the view
        self.fold_right()
        self.assertTrue(self.panel_shown(panel, reference))
        self.press_round(479, 208 + 100)   # r3: into the self-test
        self.wait_for_page("yellow")
        self.assertFalse(self.panel_shown(panel, reference), "the testing action folds the panel in")
        self.assertEqual(shell.cell(), 1)
        # Its flag was left at 0: the next press of the handle leaves the panel hidden...
        self.fold_right()
        self.assertFalse(self.panel_shown(panel, reference))
        # ...and the press after that folds it out.
        self.fold_right()
        self.assertTrue(self.panel_shown(panel, reference))
        self.press_round(479, 208 + 100)   # r3 on a test page: back to the start page
        self.wait_for_page("white")
        self.click_view()
        self.wait_for_page("pink")
        self.back()
        self.wait_for_page("white")

    def test_valence_button_leads_out_of_the_self_test(self):
        shell = self.start_shell(self.folder(tracking_course()))
        self.click_view()
        self.wait_for_page("pink")
        self.click_view()
        self.wait_for_page("yellow")
        self.fold_left()
        self.press_round(19, 192 + 150)   # l4
        self.wait_for_page("pink")
        self.assertEqual(shell.cell(), 9)
        self.back()
        self.wait_for_page("yellow")  # the flag was cleared, so back worked


class FoldOutPanels(ShellTest):
    def test_two_presses_fold_out_and_back_in(self):
        write_dir = tempfile.mkdtemp(prefix="ulix-course-")
        write_course(write_dir, {"html/001f.htm": ("001 Начало", "#", "#ffffff")})
        self.start_shell(self.folder(write_dir))
        reference = self.desktop.screenshot()
        panel = (LEFT + 19, TOP + 192, LEFT + 35, TOP + 392)  # the part off the view
        self.fold_left()
        self.assertTrue(self.panel_shown(panel, reference))
        self.fold_left()
        self.assertFalse(self.panel_shown(panel, reference))


STAND_IN = """#!/bin/sh
echo "$(basename "$0") $1 $(pwd)" >> "{log}"
"""


class StartingPrograms(ShellTest):
    def setUp(self):
        super().setUp()
        self.course = tempfile.mkdtemp(prefix="ulix-course-")
        write_course(self.course, {"html/001f.htm": ("001 Начало", "#", "#ffffff")})
        self.log = os.path.join(tempfile.mkdtemp(prefix="ulix-log-"), "started")
        self.elsewhere = tempfile.mkdtemp(prefix="ulix-cwd-")

    def plant(self, folder, name):
        path = os.path.join(folder, name)
        with open(path, "w") as script:
            script.write(STAND_IN.format(log=self.log))
        os.chmod(path, stat.S_IRWXU)

    def started(self):
        try:
            with open(self.log) as log:
                return [line.strip() for line in log]
        except FileNotFoundError:
            return []

    def test_buttons_start_the_viewer_and_the_demonstrations(self):
        folder = self.folder(self.course)
        self.plant(folder.path, "viewer")
        self.plant(folder.path, "q7")
        self.start_shell(folder, cwd=self.elsewhere, env={"PATH": "/usr/bin:/bin"})
        self.fold_left()
        before = self.desktop.screenshot()
        for _ in range(3):
            self.press_round(19, 192)  # l1
        # The unlit face is back at once although the pointer stays in the hot zone.
        after = self.desktop.screenshot()
        self.assertFalse(differs(before, after, (LEFT + 19, TOP + 192, LEFT + 69, TOP + 242), tolerance=30))
        self.fold_right()
        self.press_round(479, 208)       # r1
        lit = self.desktop.screenshot()
        self.press_round(479, 208 + 50)  # r2
        wait_until(lambda: len(self.started()) == 5, what=lambda: f"five programs, started: {self.started()}")
        self.assertEqual(sorted(self.started()), sorted(
            [f"viewer sp1.avi {self.elsewhere}"] * 3 + [f"q7 s_ {self.elsewhere}", f"q7 cl {self.elsewhere}"]))
        self.assertTrue(differs(before, lit, (LEFT + 479, TOP + 208, LEFT + 529, TOP + 258), tolerance=30),
                        "r1 keeps its lit face while the pointer stays")

    def test_missing_programs_show_nothing_and_one_in_the_current_directory_is_not_run(self):
        self.plant(self.elsewhere, "viewer")
        self.plant(self.elsewhere, "q7")
        shell = self.start_shell(self.folder(self.course), cwd=self.elsewhere, env={"PATH": "/usr/bin:/bin:."})
        self.fold_left()
        self.press_round(19, 192)
        self.fold_right()
        self.press_round(479, 208)
        time.sleep(1.0)
        self.assertEqual(self.started(), [])
        self.assertIsNone(shell.process.poll(), "the shell goes on")
        self.assertEqual(len(shell.windows()), 1, "no message box")


class SharedCell(ShellTest):
    def test_two_shells_share_one_cell_and_it_ends_with_them(self):
        first_course = tempfile.mkdtemp(prefix="ulix-course-")
        write_course(first_course, {"html/001f.htm": ("001 Начало", "009f.htm", "#ffffff"),
                                    "html/009f.htm": ("009 Валентность", "001f.htm", "#ffd0d0")})
        second_course = tempfile.mkdtemp(prefix="ulix-course-")
        write_course(second_course, {"html/001f.htm": ("001 Начало", "005f.htm", "#ffffff"),
                                     "html/005f.htm": ("005 Гибридизация", "001f.htm", "#c8ffc8")})
        first = self.start_shell(self.folder(first_course), cell="shared-" + str(os.getpid()))
        # Both windows open at the same place: move the first one aside, partly off the screen.
        self.desktop.drag(self.at(400, 5), self.at(400 - 543, 5))
        wait_until(lambda: first.windows()[0][1] == LEFT - 543, what="the first shell to move")
        second = self.start(self.folder(second_course), cell=first.cell_suffix)
        second.wait_for_window(543, 550)
        time.sleep(2)
        self.click_view(LEFT - 543, TOP)
        self.wait_for_page("pink", LEFT - 543, TOP)
        self.assertEqual(second.cell(), 9)
        self.click_view()
        self.wait_for_page("green")
        self.assertEqual(first.cell(), 5, "the last completed lesson page of either wins")
        for shell in (first, second):
            shell.stop()
        self.assertIsNone(first.cell(), "no cell is left after both")


if __name__ == "__main__":
    unittest.main()
