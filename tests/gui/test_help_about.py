"""The help and about windows with real X input: the modal chain main → help → about and
back, dragging and reopening, the picture square and the looping emblem."""
import os
import shutil
import subprocess
import tempfile
import time
import unittest

from course import write_page
from harness import BUILD_DIR, DesktopTest, differs, near, wait_until

MAIN = (393, 41)
HELP = (304, 183)
ABOUT = (355, 136)
BLUE, GREEN = (200, 220, 255), (200, 255, 200)


def help_course(emblem=True, emblem_bytes=None):
    root = tempfile.mkdtemp(prefix="ulix-course-")
    write_page(root, "html/001f.htm", "001 Начало", link="#")
    write_page(root, "html/help.htm", "Помощь", link="help2.htm", background="#c8dcff")
    write_page(root, "html/help2.htm", "Помощь", link="help.htm", background="#c8ffc8")
    if emblem_bytes is not None:
        with open(os.path.join(root, "emblema.avi"), "wb") as clip:
            clip.write(emblem_bytes)
    elif emblem:
        shutil.copy2(os.path.join(BUILD_DIR, "emblema.avi"), root)
    return root


class ChainTest(DesktopTest):
    def start_shell(self, course, emblem=True):
        return self.start(self.folder(course, emblem=emblem))

    def wait_for_main(self, shell):
        shell.wait_for_window(543, 550)
        wait_until(lambda: shell.cell() == 1, what="the start page")
        self.desktop.move(MAIN[0] + 300, MAIN[1] + 545)

    def open_help(self):
        self.desktop.move(MAIN[0] + 148, MAIN[1] + 72)
        self.desktop.click(MAIN[0] + 149, MAIN[1] + 73)

    def window_at(self, shell, size):
        return next((w for w in shell.windows() if (w[3], w[4]) == size), None)

    def help_colour(self, place=HELP):
        return self.desktop.pixel(place[0] + 200, place[1] + 300)

    def right_panel_folds_out(self):
        """Presses the right handle, which no other window covers, and tells whether the
        panel folded out (then folds it back in)."""
        box = (MAIN[0] + 517, MAIN[1] + 208, MAIN[0] + 529, MAIN[1] + 358)
        before = self.desktop.screenshot(box)
        self.desktop.click(MAIN[0] + 532, MAIN[1] + 279)
        time.sleep(0.3)
        shown = differs(before, self.desktop.screenshot(box), box, tolerance=30)
        if shown:
            self.desktop.click(MAIN[0] + 532, MAIN[1] + 279)
        return shown


class HelpAndAbout(ChainTest):
    def test_the_modal_chain(self):
        shell = self.start_shell(help_course())
        self.wait_for_main(shell)
        self.open_help()
        help_window = wait_until(lambda: self.window_at(shell, (412, 391)), what="the help window")
        self.assertEqual(help_window[1:3], HELP)
        wait_until(lambda: near(self.help_colour(), BLUE, 8), what="the help page")
        self.assertFalse(self.right_panel_folds_out(), "the main window takes no input under help")
        # A link followed, then closed by the glyph and opened again: the help page itself.
        self.desktop.click(HELP[0] + 200, HELP[1] + 300)
        wait_until(lambda: near(self.help_colour(), GREEN, 8), what="the second help page")
        self.desktop.click(HELP[0] + 367, HELP[1] + 20)
        wait_until(lambda: not self.window_at(shell, (412, 391)), what="help to close")
        self.open_help()
        wait_until(lambda: self.window_at(shell, (412, 391)), what="help again")
        wait_until(lambda: near(self.help_colour(), BLUE, 8), what="the help page again")
        # About: help hides, about shows; closing about by its button brings help back.
        self.desktop.click(HELP[0] + 116, HELP[1] + 360)
        about = wait_until(lambda: self.window_at(shell, (359, 248)), what="the about window")
        self.assertEqual(about[1:3], ABOUT)
        self.assertIsNone(self.window_at(shell, (412, 391)), "help is hidden meanwhile")
        self.desktop.click(ABOUT[0] + 276, ABOUT[1] + 211)
        wait_until(lambda: self.window_at(shell, (412, 391)), what="help after about")
        self.assertIsNone(self.window_at(shell, (359, 248)))
        self.assertFalse(self.right_panel_folds_out(), "help is still modal")
        # Help closed by its button: the main window takes input again.
        self.desktop.click(HELP[0] + 292, HELP[1] + 360)
        wait_until(lambda: not self.window_at(shell, (412, 391)), what="help to close")
        self.assertTrue(self.right_panel_folds_out())

    def test_windows_reopen_where_they_were_dragged(self):
        shell = self.start_shell(help_course())
        self.wait_for_main(shell)
        self.open_help()
        wait_until(lambda: self.window_at(shell, (412, 391)), what="help")
        self.desktop.drag((HELP[0] + 100, HELP[1] + 8), (HELP[0] + 60, HELP[1] + 48))
        moved = (HELP[0] - 40, HELP[1] + 40)
        wait_until(lambda: self.window_at(shell, (412, 391))[1:3] == moved, what="help to move")
        self.desktop.click(moved[0] + 116, moved[1] + 360)  # about
        wait_until(lambda: self.window_at(shell, (359, 248)), what="about")
        self.desktop.drag((ABOUT[0] + 60, ABOUT[1] + 8), (ABOUT[0] + 90, ABOUT[1] + 28))
        about_moved = (ABOUT[0] + 30, ABOUT[1] + 20)
        wait_until(lambda: self.window_at(shell, (359, 248))[1:3] == about_moved, what="about to move")
        self.desktop.click(about_moved[0] + 327, about_moved[1] + 24)  # the close glyph
        help_again = wait_until(lambda: self.window_at(shell, (412, 391)), what="help after about")
        self.assertEqual(help_again[1:3], moved)
        self.desktop.click(moved[0] + 116, moved[1] + 360)
        about_again = wait_until(lambda: self.window_at(shell, (359, 248)), what="about again")
        self.assertEqual(about_again[1:3], about_moved)


class FlatButton(ChainTest):
    def test_raised_on_hover_sunken_while_held_acting_on_release_inside(self):
        shell = self.start_shell(help_course())
        self.wait_for_main(shell)
        self.open_help()
        wait_until(lambda: self.window_at(shell, (412, 391)), what="help")
        button = (HELP[0] + 232, HELP[1] + 340, HELP[0] + 352, HELP[1] + 381)
        self.desktop.move(HELP[0] + 200, HELP[1] + 386)
        plain = self.desktop.screenshot(button)
        top_left, bottom_right = (HELP[0] + 240, HELP[1] + 340), (HELP[0] + 340, HELP[1] + 380)
        self.desktop.move(HELP[0] + 292, HELP[1] + 360)
        raised = self.desktop.screenshot(button)
        self.assertTrue(differs(plain, raised, button, tolerance=30), "an edge shows on hover")
        self.assertEqual(raised.getpixel(top_left), (255, 255, 255), "light above: raised")
        self.desktop.press()
        sunken = self.desktop.screenshot(button)
        self.assertEqual(sunken.getpixel(bottom_right), (255, 255, 255), "light below: sunken")
        self.desktop.move(HELP[0] + 200, HELP[1] + 386)  # released off the button: no action
        self.desktop.release()
        time.sleep(0.3)
        self.assertIsNotNone(self.window_at(shell, (412, 391)))
        self.assertFalse(differs(plain, self.desktop.screenshot(button), button, tolerance=4), "plain again")
        self.desktop.move(HELP[0] + 292, HELP[1] + 360)
        self.desktop.click(HELP[0] + 292, HELP[1] + 360)
        wait_until(lambda: not self.window_at(shell, (412, 391)), what="help to close")


class PictureSquare(ChainTest):
    def square(self):
        box = (ABOUT[0] + 24, ABOUT[1] + 80, ABOUT[0] + 97, ABOUT[1] + 161)
        return self.desktop.screenshot(box), box

    def click_label(self, x, y):
        self.desktop.click(ABOUT[0] + x, ABOUT[1] + y)
        time.sleep(0.2)

    def test_labels_and_photographs(self):
        shell = self.start_shell(help_course())
        self.wait_for_main(shell)
        self.open_help()
        wait_until(lambda: self.window_at(shell, (412, 391)), what="help")
        self.desktop.click(HELP[0] + 116, HELP[1] + 360)
        wait_until(lambda: self.window_at(shell, (359, 248)), what="about")
        time.sleep(0.5)
        # The emblem plays: the panel changes over time.
        first, box = self.square()
        time.sleep(0.7)
        second, _ = self.square()
        self.assertTrue(differs(first, second, box, tolerance=20), "the emblem moves")
        self.click_label(240, 90)   # Label3: the first photograph
        photo_one, _ = self.square()
        self.click_label(240, 90)   # again: still the first
        self.assertFalse(differs(photo_one, self.square()[0], box, tolerance=4))
        self.click_label(200, 131)  # Label7: straight to the second
        photo_two, _ = self.square()
        self.assertTrue(differs(photo_one, photo_two, box, tolerance=20))
        # Closed with the second photograph shown and opened again: still the second.
        self.desktop.click(ABOUT[0] + 327, ABOUT[1] + 24)
        wait_until(lambda: self.window_at(shell, (412, 391)), what="help")
        self.desktop.click(HELP[0] + 116, HELP[1] + 360)
        wait_until(lambda: self.window_at(shell, (359, 248)), what="about again")
        time.sleep(0.3)
        self.assertFalse(differs(photo_two, self.square()[0], box, tolerance=4))
        self.click_label(40, 100)   # a click on the photograph: the emblem again
        back, _ = self.square()
        self.assertTrue(differs(photo_two, back, box, tolerance=20))
        self.assertTrue(differs(photo_one, back, box, tolerance=20))


def maps_media_stack(pid):
    with open(f"/proc/{pid}/maps") as maps:
        return any("libavformat" in line or "ulix-player.so" in line for line in maps)


def forked_children(pid):
    """Children running the shell's own program: the emblem's survey process."""
    own = os.readlink(f"/proc/{pid}/exe")
    children = []
    for entry in os.listdir("/proc"):
        try:
            with open(f"/proc/{entry}/stat") as stat:
                parent = int(stat.read().rpartition(")")[2].split()[1])
            if parent == pid and os.readlink(f"/proc/{entry}/exe") == own:
                children.append(int(entry))
        except (OSError, ValueError, IndexError):
            pass
    return children


class MediaStackOnDemand(ChainTest):
    def open_about_from_help(self, shell):
        self.desktop.click(HELP[0] + 116, HELP[1] + 360)
        wait_until(lambda: self.window_at(shell, (359, 248)), what="about")

    def assert_emblem_moves(self):
        box = (ABOUT[0] + 24, ABOUT[1] + 80, ABOUT[0] + 99, ABOUT[1] + 155)
        time.sleep(0.3)
        first = self.desktop.screenshot(box)
        time.sleep(0.7)
        self.assertTrue(differs(first, self.desktop.screenshot(box), box, tolerance=20), "the emblem moves")

    def test_loaded_when_the_emblem_is_first_seen(self):
        shell = self.start_shell(help_course())
        self.wait_for_main(shell)
        self.assertFalse(maps_media_stack(shell.pid), "the start leaves the media stack out")
        wait_until(lambda: forked_children(shell.pid) == [], what="the survey process gone")
        time.sleep(3)  # the hidden emblem has looped by its clock meanwhile
        self.open_help()
        wait_until(lambda: self.window_at(shell, (412, 391)), what="help")
        self.assertFalse(maps_media_stack(shell.pid), "nor does the help window need it")
        self.open_about_from_help(shell)
        self.assertTrue(maps_media_stack(shell.pid))
        self.assert_emblem_moves()

    def test_an_emblem_with_sound_goes_to_the_player_at_once(self):
        """Sound plays even while the emblem is hidden, so only the player can keep it."""
        course = help_course(emblem=False)
        subprocess.run(["ffmpeg", "-v", "error", "-y", "-f", "lavfi", "-i", "testsrc=size=150x150:rate=25:duration=2",
                        "-f", "lavfi", "-i", "sine=frequency=440:duration=2", "-c:v", "mpeg4", "-c:a", "pcm_s16le",
                        os.path.join(course, "emblema.avi")], check=True)
        shell = self.start_shell(course)
        self.wait_for_main(shell)
        self.assertTrue(maps_media_stack(shell.pid), "the player plays the emblem from the start")
        self.open_help()
        wait_until(lambda: self.window_at(shell, (412, 391)), what="help")
        self.open_about_from_help(shell)
        self.assert_emblem_moves()


class MissingEmblem(ChainTest):
    def check_message_once(self, course):
        shell = self.start_shell(course, emblem=False)
        box = wait_until(lambda: next((w for w in shell.windows() if self.desktop.title(w[0]) == "Open Error"), None),
                         what="the Open Error box")
        self.assertIsNone(self.window_at(shell, (543, 550)), "shown before the main window")
        self.desktop.key("Return")
        self.wait_for_main(shell)
        self.open_help()
        wait_until(lambda: self.window_at(shell, (412, 391)), what="help")
        self.desktop.click(HELP[0] + 116, HELP[1] + 360)
        wait_until(lambda: self.window_at(shell, (359, 248)), what="about")
        time.sleep(0.5)
        self.assertFalse(any(self.desktop.title(w[0]) == "Open Error" for w in shell.windows()), "not again")
        del box

    def test_missing_clip(self):
        self.check_message_once(help_course(emblem=False))

    def test_corrupt_clip(self):
        self.check_message_once(help_course(emblem_bytes=b"RIFF\x00\x00\x00\x00AVI LIST" + os.urandom(2000)))


if __name__ == "__main__":
    unittest.main()
