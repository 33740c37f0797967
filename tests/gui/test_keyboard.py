"""The keyboard with real X key input: the shell's keys (back and forward, help, Escape, exit,
Tab through the buttons, the text size kept across pages and runs, printing and saving the
page as PDF), the viewer's and the promotion demonstration's keys."""
import os
import subprocess
import tempfile
import time
import unittest

from course import write_page
from harness import DesktopTest, differs, near, wait_until
from test_q7 import DIAGRAM
from test_viewer import ViewerTest

MAIN = (393, 41)
WHITE, PINK, YELLOW = (255, 255, 255), (255, 208, 208), (255, 255, 160)

# The places Tab stops at in the main window, in its order, as boxes in window coordinates.
# The round buttons' boxes keep clear of the strips beside the panels.
ROUND = {name: (x + 3, y + 3, x + 47, y + 47) for name, (x, y) in {
    "back": (16, 48), "forward": (70, 48), "help": (124, 48), "exit": (178, 48),
    "sp1": (19, 192), "sp2": (19, 242), "sp3": (19, 292), "valence": (19, 342),
    "sulfur": (479, 208), "chlorine": (479, 258), "selfTest": (479, 308)}.items()}
OTHER = {"minimise": (472, 14, 487, 29), "close": (496, 14, 511, 29),
         "leftStrip": (9, 270, 19, 320), "rightStrip": (527, 254, 537, 304)}
STOPS = {**ROUND, **OTHER}
TAB_ORDER = ["back", "forward", "help", "exit", "minimise", "close", "leftStrip", "rightStrip",
             "sp1", "sp2", "sp3", "valence", "sulfur", "chlorine", "selfTest"]

# A page with a black square of 100 CSS pixels: its height on the screen tells the text size.
SIZED_PAGE = """<html><head><title>{title}</title></head><body style="margin:0;background:#fff">
<div style="width:100px;height:100px;background:#000"></div>
<a href="{link}">дальше</a></body></html>"""


def keyboard_course():
    """001 (white) → 002 (pink) → the self-test (yellow); each page one link, so that Tab
    leaves the page after one stop."""
    root = tempfile.mkdtemp(prefix="ulix-course-")
    write_page(root, "html/001f.htm", "001 Начало курса", link="002f.htm", background="#ffffff")
    write_page(root, "html/002f.htm", "002 Атомные орбитали", link="../test/000.htm", background="#ffd0d0")
    write_page(root, "test/000.htm", "test", link="001.htm", background="#ffffa0")
    write_page(root, "html/help.htm", "Помощь", link="#", background="#c8dcff")
    return root


def sized_course():
    root = tempfile.mkdtemp(prefix="ulix-course-")
    os.makedirs(os.path.join(root, "html"))
    for name, title, following in (("001f", "001 Страница", "002f"), ("002f", "002 Страница", "001f"), ("help", "Помощь", "help")):
        with open(os.path.join(root, "html", f"{name}.htm"), "w", encoding="cp1251") as page:
            page.write(SIZED_PAGE.format(title=title, link=f"{following}.htm"))
    return root


class KeyboardTest(DesktopTest):
    def at(self, x, y):
        return MAIN[0] + x, MAIN[1] + y

    def box(self, name):
        left, top, right, bottom = STOPS[name]
        return MAIN[0] + left, MAIN[1] + top, MAIN[0] + right, MAIN[1] + bottom

    def start_shell(self, course, env=None):
        shell = self.start(self.folder(course), env=env)
        shell.wait_for_window(543, 550)
        wait_until(lambda: shell.cell() == 1, what="the start page")
        self.desktop.move(*self.at(300, 545))
        time.sleep(0.5)
        return shell

    def view_colour(self):
        return self.desktop.pixel(*self.at(400, 480))

    def wait_for_page(self, colour, what):
        wait_until(lambda: near(self.view_colour(), colour, 6), what=what)
        time.sleep(0.3)

    def focused_stops(self, reference):
        """The stops whose place differs from the reference screenshot: the focused one shows
        its lit face and its ring."""
        shot = self.desktop.screenshot()
        return [name for name in STOPS if differs(reference, shot, self.box(name), tolerance=40)]

    def tab_until(self, name, limit=6):
        """Tab from the page until the named stop has the focus."""
        reference = self.desktop.screenshot()
        for _ in range(limit):
            self.desktop.key("Tab")
            time.sleep(0.2)
            if self.focused_stops(reference) == [name]:
                return reference
        self.fail(f"Tab never reached {name}")


class ShellKeys(KeyboardTest):
    def test_back_forward_and_backspace_as_the_round_buttons_held_in_the_self_test(self):
        shell = self.start_shell(keyboard_course())
        self.desktop.click(*self.at(400, 480))
        self.wait_for_page(PINK, "the second page")
        # In the find strip's field Backspace deletes, even in an empty field: the page stays.
        self.desktop.chord("Control_L", "f")
        time.sleep(0.5)
        self.desktop.type_text("or")
        for _ in range(3):
            self.desktop.key("BackSpace")
        time.sleep(1.0)
        self.assertTrue(near(self.view_colour(), PINK, 6), "Backspace in the find field stays on the page")
        self.desktop.key("Escape")
        time.sleep(0.3)
        for keys, colour, what in [(("Alt_L", "Left"), WHITE, "Alt+Left back"), (("Alt_L", "Right"), PINK, "Alt+Right forward"),
                                   (("BackSpace",), WHITE, "Backspace back")]:
            self.desktop.chord(*keys)
            self.wait_for_page(colour, what)
        self.desktop.chord("Alt_L", "Right")
        self.wait_for_page(PINK, "forward again")
        self.desktop.click(*self.at(400, 480))
        self.wait_for_page(YELLOW, "the self-test")
        for keys in (("Alt_L", "Left"), ("BackSpace",)):
            self.desktop.chord(*keys)
            time.sleep(1.0)
            self.assertTrue(near(self.view_colour(), YELLOW, 6), f"{keys} is held in the self-test")
        self.assertIsNone(shell.process.poll())

    def test_tab_reaches_every_button_and_enter_and_space_press_it(self):
        self.start_shell(keyboard_course())
        reference = self.tab_until("back")
        seen = ["back"]
        for _ in range(7):
            self.desktop.key("Tab")
            seen += self.focused_stops(reference)
        self.assertEqual(seen, TAB_ORDER[:8], "the panels' buttons join only when folded out")
        # Space and Enter on the strips fold both panels out; Shift+Tab goes back.
        self.desktop.key("space")
        self.desktop.chord("Shift_L", "Tab")
        self.desktop.key("Return")
        time.sleep(0.4)
        self.desktop.move(*self.at(300, 545))
        opened = self.desktop.screenshot()
        self.desktop.chord("Shift_L", "Tab")  # leftStrip → close glyph: nothing on the panels
        time.sleep(0.3)
        panels = self.desktop.screenshot()
        seen = []
        self.desktop.key("Tab")
        for _ in range(8):
            self.desktop.key("Tab")
            seen += self.focused_stops(panels)
        self.assertEqual([s for s in seen if s in ROUND], TAB_ORDER[8:])
        self.assertTrue(differs(opened, self.desktop.screenshot(), self.box("selfTest"), tolerance=40))
        # Past the last button the page takes the focus, and Tab from it returns to the first.
        self.desktop.key("Tab")
        time.sleep(0.3)
        self.assertEqual([s for s in self.focused_stops(panels) if s in ROUND], [])
        for _ in range(3):
            self.desktop.key("Tab")
            if "back" in self.focused_stops(panels):
                break
        self.assertIn("back", self.focused_stops(panels), "Tab out of the page reaches the first button")

    def test_enter_on_a_focused_round_button_acts(self):
        self.start_shell(keyboard_course())
        self.desktop.click(*self.at(400, 480))
        self.wait_for_page(PINK, "the second page")
        self.tab_until("back")
        self.desktop.key("Return")
        self.wait_for_page(WHITE, "Enter on back")
        self.desktop.key("Tab")
        self.desktop.key("space")
        self.wait_for_page(PINK, "Space on forward")

    def test_f1_escape_and_ctrl_q(self):
        shell = self.start_shell(keyboard_course())
        help_window = lambda: [w for w in shell.windows() if (w[3], w[4]) == (412, 391)]
        self.desktop.key("F1")
        wait_until(help_window, what="F1 to open help")
        time.sleep(1.0)
        self.desktop.key("Escape")
        wait_until(lambda: not help_window(), what="Escape to close help")
        # In the main window Escape folds the panels back in.
        strip = self.at(532, 279)
        panel_box = (MAIN[0] + 481, MAIN[1] + 210, MAIN[0] + 527, MAIN[1] + 356)
        folded = self.desktop.screenshot()
        self.desktop.click(*strip)
        self.assertIsNotNone(self.desktop.changed(folded, panel_box), "the right panel folds out")
        self.desktop.move(*self.at(300, 545))
        self.desktop.key("Escape")
        wait_until(lambda: not differs(folded, self.desktop.screenshot(), panel_box, tolerance=30),
                   timeout=5, what="Escape to fold the panel in")
        self.desktop.chord("Control_L", "q")
        self.assertTrue(shell.ended(), "Ctrl+Q ends the shell")

    def test_escape_closes_about_as_its_close_button(self):
        shell = self.start_shell(keyboard_course())
        self.desktop.key("F1")
        wait_until(lambda: [w for w in shell.windows() if (w[3], w[4]) == (412, 391)], what="help")
        time.sleep(0.8)
        self.desktop.click(304 + 116, 183 + 360)  # the about button
        about = lambda: [w for w in shell.windows() if (w[3], w[4]) == (359, 248)]
        wait_until(about, what="the about window")
        time.sleep(0.5)
        self.desktop.key("Escape")
        wait_until(lambda: not about(), what="Escape to close about")
        wait_until(lambda: [w for w in shell.windows() if (w[3], w[4]) == (412, 391)], what="help back")


class TextSize(KeyboardTest):
    def square_height(self, box=None):
        """Rows of the black square in the page's first column of pixels."""
        box = box or self.view_box()
        column = self.desktop.screenshot(box).crop(box)
        # The view's frame covers the page's first two rows.
        return 2 + sum(1 for y in range(column.height) if near(column.getpixel((20, y)), (0, 0, 0), 40))

    def view_box(self):
        return (MAIN[0] + 37, MAIN[1] + 117, MAIN[0] + 500, MAIN[1] + 514)

    def test_zoom_keys_kept_across_pages_and_runs(self):
        config = tempfile.mkdtemp(prefix="ulix-config-")
        course = sized_course()
        shell = self.start_shell(course, env={"XDG_CONFIG_HOME": config})
        wait_until(lambda: self.square_height() == 100, what=lambda: f"the square at 100 %, not {self.square_height()}")
        for keys, height in [(("Control_L", "plus"), 125), (("Control_L", "equal"), 150), (("Control_L", "minus"), 125),
                             (("Control_L", "0"), 100), (("Control_L", "minus"), 75), (("Control_L", "minus"), 50),
                             (("Control_L", "minus"), 50), (("Control_L", "0"), 100), (("Control_L", "plus"), 125)]:
            self.desktop.chord(*keys)
            wait_until(lambda: abs(self.square_height() - height) <= 1, timeout=5, what=f"{keys} to give {height} %")
        # A new page keeps it, and so does the next run.
        self.desktop.click(*self.at(50, 116 + 125 + 8))
        wait_until(lambda: shell.cell() == 2, what="the second page")
        time.sleep(0.5)
        self.assertAlmostEqual(self.square_height(), 125, delta=1)
        with open(os.path.join(config, "ulix", "settings")) as settings:
            self.assertIn("zoom=125", settings.read())
        shell.stop()
        self.start_shell(course, env={"XDG_CONFIG_HOME": config})
        wait_until(lambda: abs(self.square_height() - 125) <= 1, what="125 % after a restart")
        # Ctrl with the wheel over the page takes the same steps.
        self.desktop.move(*self.at(300, 400))
        for button, height in ((4, 150), (5, 125), (5, 100), (4, 125), (4, 150)):
            self.wheel_with_ctrl(button)
            wait_until(lambda: abs(self.square_height() - height) <= 1, timeout=5, what=f"the wheel to give {height} %")
        # The help page, made at the start at 125 %, shows the size now, and its own keys change
        # the lesson's too.
        help_box = (304 + 32, 183 + 48, 304 + 379, 183 + 329)
        self.desktop.key("F1")
        wait_until(lambda: abs(self.square_height(help_box) - 150) <= 1, timeout=10,
                   what=lambda: f"the help page at 150 %, not {self.square_height(help_box)}")
        self.desktop.chord("Control_L", "minus")
        wait_until(lambda: abs(self.square_height(help_box) - 125) <= 1, timeout=5, what="Ctrl+- in the help page")
        self.desktop.key("Escape")
        wait_until(lambda: abs(self.square_height() - 125) <= 1, timeout=5, what="the lesson at 125 % after the help")

    def wheel_with_ctrl(self, button):
        from Xlib import X, XK
        from Xlib.ext import xtest
        x = self.desktop.x
        control = x.keysym_to_keycode(XK.string_to_keysym("Control_L"))
        xtest.fake_input(x, X.KeyPress, control)
        xtest.fake_input(x, X.ButtonPress, button)
        xtest.fake_input(x, X.ButtonRelease, button)
        xtest.fake_input(x, X.KeyRelease, control)
        x.sync()
        time.sleep(0.3)


class Printing(KeyboardTest):
    def test_ctrl_shift_s_saves_the_page_as_pdf_through_the_dialog(self):
        shell = self.start_shell(keyboard_course())
        known = {w[0] for w in shell.windows()}
        self.desktop.chord("Control_L", "Shift_L", "s")
        wait_until(lambda: [w for w in shell.windows() if w[0] not in known], what="the save dialog")
        time.sleep(1.0)
        target = os.path.join(tempfile.mkdtemp(prefix="ulix-pdf-"), "lesson")
        self.desktop.chord("Control_L", "a")
        self.desktop.type_text(target)
        self.desktop.key("Return")
        path = target + ".pdf"
        wait_until(lambda: os.path.exists(path) and os.path.getsize(path) > 0, what="the PDF file")
        time.sleep(0.5)
        text = subprocess.run(["pdftotext", path, "-"], capture_output=True, text=True, check=True).stdout
        self.assertIn("Начало курса", text)

    def test_a_self_test_page_is_saved_under_its_heading(self):
        """Every page of the self-test is titled "test": its PDF is named by its question."""
        root = tempfile.mkdtemp(prefix="ulix-course-")
        write_page(root, "html/001f.htm", "001 Начало курса", link="../test/000.htm")
        write_page(root, "test/000.htm", "test", heading="Вопрос 1 из 26: Почему метан — тетраэдр?", background="#ffffa0")
        home = tempfile.mkdtemp(prefix="ulix-home-")
        shell = self.start_shell(root, env={"HOME": home})
        self.desktop.click(*self.at(200, 300))
        wait_until(lambda: near(self.view_colour(), (255, 255, 160)), timeout=10, what="the test page")
        known = {w[0] for w in shell.windows()}
        self.desktop.chord("Control_L", "Shift_L", "s")
        wait_until(lambda: [w for w in shell.windows() if w[0] not in known], what="the save dialog")
        time.sleep(1.0)
        self.desktop.key("Return")
        path = os.path.join(home, "Вопрос 1 из 26: Почему метан — тетраэдр?.pdf")
        wait_until(lambda: os.path.exists(path) and os.path.getsize(path) > 0, what=f"the PDF file, in {os.listdir(home)}")

    def test_ctrl_p_prints_through_the_dialog_to_its_pdf_printer_and_escape_cancels(self):
        home = tempfile.mkdtemp(prefix="ulix-home-")
        shell = self.start_shell(keyboard_course(), env={"HOME": home})
        known = {w[0] for w in shell.windows()}
        dialogs = lambda: [w for w in shell.windows() if w[0] not in known]
        self.desktop.chord("Control_L", "p")
        wait_until(dialogs, what="the print dialog")
        time.sleep(1.0)
        self.desktop.key("Escape")
        wait_until(lambda: not dialogs(), what="Escape to cancel the dialog")
        # Without a printer the dialog offers printing into a PDF file in the home folder.
        self.desktop.chord("Control_L", "p")
        wait_until(dialogs, what="the print dialog again")
        time.sleep(1.0)
        status = (*self.at(24, 524), *self.at(24 + 300, 524 + 14))
        quiet = self.desktop.screenshot(status)
        self.desktop.key("Return")
        path = os.path.join(home, "print.pdf")
        wait_until(lambda: os.path.exists(path) and os.path.getsize(path) > 0, what="the printed PDF")
        time.sleep(0.5)
        # Printed with its text, which a search finds, and its drawings as they are: a page
        # printed as one picture would be megabytes.
        text = subprocess.run(["pdftotext", path, "-"], capture_output=True, text=True, check=True).stdout
        self.assertIn("Начало курса", text)
        self.assertLess(os.path.getsize(path), 1_000_000)
        self.assertTrue(differs(quiet, self.desktop.screenshot(status), status), "the status line says it is done")
        self.assertIsNone(shell.process.poll())


class ViewerKeys(ViewerTest):
    def test_space_s_home_and_escape(self):
        folder = self.folder(self.course({"clip.avi": 4}), programs=("viewer",))
        viewer = self.start_viewer(folder, "clip.avi")
        viewer.wait_for_window(640, 523)
        time.sleep(0.8)
        self.assertFalse(self.moving(), "waits for a key")
        self.desktop.key("space")
        self.assertTrue(self.moving(0.3), "Space plays")
        self.desktop.key("space")
        time.sleep(0.2)
        self.assertFalse(self.moving(), "Space again pauses")
        self.desktop.key("space")
        self.assertTrue(self.moving(0.3), "and resumes")
        self.desktop.key("s")
        time.sleep(0.2)
        self.assertFalse(self.moving(), "S stops")
        self.desktop.key("Home")
        self.assertTrue(self.moving(0.3), "Home plays")
        self.desktop.key("Escape")
        self.assertTrue(viewer.ended(), "Escape closes the viewer")

    def test_space_plays_and_pauses_wherever_the_focus_is_and_enter_presses_the_focused_button(self):
        folder = self.folder(self.course({"clip.avi": 4}), programs=("viewer",))
        viewer = self.start_viewer(folder, "clip.avi")
        viewer.wait_for_window(640, 523)
        time.sleep(0.8)
        self.desktop.key("Tab")  # the focus on play
        self.desktop.key("space")
        self.assertTrue(self.moving(0.3), "Space plays")
        self.desktop.key("space")
        time.sleep(0.2)
        self.assertFalse(self.moving(), "Space pauses, though play has the focus")
        # Tab takes the buttons as they lie along the bottom: play, pause, stop.
        self.desktop.key("Return")
        self.assertTrue(self.moving(0.3), "Enter presses play")
        self.desktop.key("Tab")
        self.desktop.key("Return")
        time.sleep(0.2)
        self.assertFalse(self.moving(), "then pause")
        self.desktop.key("space")
        self.assertTrue(self.moving(0.3), "Space resumes")
        self.desktop.key("Tab")
        self.desktop.key("Return")
        time.sleep(0.2)
        self.assertFalse(self.moving(), "then stop")
        self.assertIsNone(viewer.process.poll())


class PromotionKeys(DesktopTest):
    def diagram(self):
        time.sleep(1.8)  # the promotion's animation has ended
        return self.desktop.screenshot(DIAGRAM)

    def test_left_right_r_and_escape(self):
        folder = self.folder(None, programs=("q7",))
        program = self.start(folder, "q7", args=["s_"])
        program.wait_for_window(600, 460)
        ground = self.diagram()
        self.desktop.key("Right")
        excited = self.diagram()
        self.assertTrue(differs(ground, excited, DIAGRAM, tolerance=40), "Right steps on")
        self.desktop.key("r")
        time.sleep(0.5)
        self.assertTrue(differs(excited, self.desktop.screenshot(DIAGRAM), DIAGRAM, tolerance=40), "R replays")
        self.desktop.key("Left")
        self.assertFalse(differs(ground, self.diagram(), DIAGRAM, tolerance=40), "Left steps back")
        self.desktop.key("Escape")
        self.assertTrue(program.ended(), "Escape closes the demonstration")


if __name__ == "__main__":
    unittest.main()
