"""Pages of the disc's era in the real shell, as a teacher tries them: their scripts find the old
embedded browser's interfaces, their glossary popups and modal dialogs open in windows of their
own, their clips play in their boxes and their sounds reach the desktop's sound server, and their
links to clips, sounds and documents do what the old browser did. Nothing they do widens what a
course page may reach."""
import os
import tempfile
import time
import unittest

import oldpages
import swf
from hostile import VERDICT_BASE, recording_program, write_verdict_pages
from harness import DesktopTest, differs, near, process_tree, recorded_lines, wait_until
from sound import SoundServer

LEFT, TOP = 393, 41
VIEW_LEFT, VIEW_TOP = LEFT + 35, TOP + 115
MAIN_SIZE = (543, 550)
STATUS_LINE = (LEFT + 26, TOP + 526, LEFT + 470, TOP + 538)
SKIN_DARK = (68, 89, 172)


def on_page(place):
    return VIEW_LEFT + place[0], VIEW_TOP + place[1]


class OldPagesTest(DesktopTest):
    def shell_with(self, write, env=None):
        folder = self.folder()
        write(folder.path)
        self.course, self.program_folder = folder.path, folder
        shell = self.start(folder, env=env)
        shell.wait_for_window(*MAIN_SIZE)
        wait_until(lambda: shell.cell() == 1, what="the start page")
        return shell

    def kept_on_the_next_page_and_visit(self, course, revisit, kept, not_kept_between_visits):
        """The course's start page keeps something that its next page finds (002, not 003); once
        the shell has been run again, the revisiting start page finds it too (004, not 005)."""
        shell = self.shell_with(course)
        wait_until(lambda: shell.cell() in (2, 3), what="the next page's verdict")
        self.assertEqual(shell.cell(), 2, f"the next page does not find {kept}")
        shell.stop()
        oldpages.write(self.course, "html/001f.htm", revisit)
        again = self.start(self.program_folder)
        again.wait_for_window(*MAIN_SIZE)
        wait_until(lambda: again.cell() in (4, 5), what="the next visit's verdict")
        self.assertEqual(again.cell(), 4, not_kept_between_visits)

    def click_page(self, place):
        self.desktop.click(*on_page(place))

    def others(self, shell):
        """The shell's windows besides its main window."""
        return [w for w in shell.windows() if (w[3], w[4]) != MAIN_SIZE]

    def wait_for_other(self, shell, size):
        return wait_until(lambda: next((w for w in self.others(shell) if (w[3], w[4]) == size), None),
                          what=f"a window of {size[0]} x {size[1]}")

    def status_line_has_text(self):
        shot = self.desktop.screenshot()
        return len(set(shot.crop(STATUS_LINE).getdata())) > 8

    def players(self, shell):
        return [pid for pid, _, command in process_tree(shell.pid) if b"ulix-page-player" in command]


class TheOldInterfaces(OldPagesTest):
    def test_scripts_of_the_era_find_the_interfaces_they_were_written_for(self):
        shell = self.shell_with(oldpages.interfaces_course)
        wait_until(self.status_line_has_text, what="the notice that the page's VBScript does not run")
        time.sleep(0.5)
        self.click_page(oldpages.TARGET)
        self.click_page(oldpages.NO_LINK)
        self.click_page(oldpages.FIELD)
        self.desktop.key("a")
        verdict = wait_until(lambda: (shell.cell() or 0) >= VERDICT_BASE and shell.cell(), what="the page's verdict")
        failed = verdict - VERDICT_BASE
        self.assertEqual(failed, 0, f"failed: {oldpages.check_names()[failed - 1] if failed else ''}")


class PagesInVbScript(OldPagesTest):
    def test_a_page_in_vbscript_runs_its_procedures_and_its_message_box_answers(self):
        shell = self.shell_with(oldpages.vbscript_course)
        self.click_page(oldpages.OPEN_POPUP)
        # MsgBox with Yes and No is the shell's question; Enter takes its first answer, «Да».
        wait_until(lambda: self.others(shell), what="the message box")
        self.desktop.key("Return")
        wait_until(lambda: shell.cell() in (2, 3), what="the page's verdict")
        self.assertEqual(shell.cell(), 2, "the page's VBScript did not run as written")


class PopupsOfTheirOwn(OldPagesTest):
    def main_window(self, shell):
        return next(w[0] for w in shell.windows() if (w[3], w[4]) == MAIN_SIZE)

    def transient_for(self, window_id):
        window = self.desktop.x.create_resource_object("window", window_id)
        owner = window.get_wm_transient_for()
        return owner.id if owner else None

    def popup_colour(self, popup):
        return self.desktop.pixel(popup[1] + popup[3] - 20, popup[2] + popup[4] - 20)

    def test_a_glossary_popup_opens_beside_the_lesson_follows_its_named_links_and_closes_itself(self):
        shell = self.shell_with(oldpages.popups_course)
        self.click_page(oldpages.OPEN_POPUP)
        popup = self.wait_for_other(shell, oldpages.POPUP_SIZE)
        wait_until(lambda: near(self.popup_colour(popup), (200, 255, 200)), what="the glossary in the popup")
        self.assertEqual(shell.cell(), 1, "the page cell keeps the lesson's number")
        self.assertEqual(len(shell.windows()), 2)
        self.click_page(oldpages.NAMED_LINK)
        wait_until(lambda: near(self.popup_colour(popup), (200, 200, 255)), what="the named link's page in the popup")
        self.assertEqual(shell.cell(), 1)
        self.assertEqual(self.transient_for(popup[0]), self.main_window(shell), "transient for the lesson's window")
        self.desktop.click(popup[1] + oldpages.POPUP_CLOSE[0], popup[2] + oldpages.POPUP_CLOSE[1])
        wait_until(lambda: not self.others(shell), what="the popup to close itself")
        self.assertEqual(shell.process.poll(), None)

    def test_a_page_opens_its_popups_as_it_loads(self):
        shell = self.shell_with(oldpages.popups_at_load_course)
        wait_until(lambda: len([w for w in self.others(shell) if (w[3], w[4]) == oldpages.POPUP_SIZE]) == 2,
                   what="the two popups the page opens as it loads")

    def test_a_page_forbidden_its_windows_in_a_message_box_opens_no_popup(self):
        shell = self.shell_with(oldpages.alerts_then_popup_course)
        self.click_page(oldpages.OPEN_POPUP)
        for key in ("Return", "Return", "Return", "Escape"):  # the fourth box's Escape forbids
            box = wait_until(lambda: next(iter(self.others(shell)), None), what="the page's message box")
            self.desktop.move(box[1] + box[3] // 2, box[2] + 5)
            self.desktop.key(key)
            wait_until(lambda: box not in self.others(shell), what="the box to close")
        time.sleep(2)
        self.assertEqual(self.others(shell), [], "the forbidden page opened its popup")

    def test_a_modeless_dialog_opens_as_a_popup_of_its_size_with_its_arguments(self):
        shell = self.shell_with(oldpages.popups_course)
        self.click_page(oldpages.OPEN_MODELESS)
        dialog = self.wait_for_other(shell, oldpages.MODELESS_SIZE)
        wait_until(lambda: near(self.popup_colour(dialog), (255, 200, 255)), what="the dialog's page with its arguments")
        self.assertEqual(shell.cell(), 1)
        # It closes when the page that opened it is left.
        self.click_page(oldpages.LEAVE_LINK)
        wait_until(lambda: shell.cell() == 2, what="the next page")
        wait_until(lambda: dialog not in self.others(shell), what="the modeless dialog to close with its page")

    def test_escape_closes_a_popup_and_a_page_opens_a_few_at_most(self):
        shell = self.shell_with(oldpages.popups_course)
        for place in (oldpages.OPEN_POPUP, oldpages.OPEN_SECOND, oldpages.OPEN_THIRD, oldpages.OPEN_FOURTH):
            self.desktop.move(*on_page(place))
            self.click_page(place)
            time.sleep(0.5)
        wait_until(lambda: len(self.others(shell)) == 3, what="three popups")
        time.sleep(1)
        self.assertEqual(len(self.others(shell)), 3, "the fourth is refused")
        popup = self.others(shell)[0]
        self.desktop.click(popup[1] + 200, popup[2] + 150)
        self.desktop.key("Escape")
        wait_until(lambda: len(self.others(shell)) == 2, what="Escape to close the popup")


class ModalDialogs(OldPagesTest):
    def test_a_modal_dialog_sees_its_arguments_and_its_return_value_reaches_the_waiting_script(self):
        shell = self.shell_with(oldpages.dialog_course)
        self.click_page(oldpages.OPEN_DIALOG)
        dialog = self.wait_for_other(shell, oldpages.DIALOG_SIZE)
        centre = (dialog[1] + dialog[3] // 2, dialog[2] + dialog[4] - 20)
        wait_until(lambda: near(self.desktop.pixel(*centre), (255, 224, 192)), what="the dialog's page with its arguments")
        self.desktop.click(dialog[1] + oldpages.DIALOG_OK[0], dialog[2] + oldpages.DIALOG_OK[1])
        wait_until(lambda: shell.cell() == VERDICT_BASE + 42, what="the dialog's answer, 42")
        self.assertEqual(self.others(shell), [])

    def test_a_dialog_closed_without_an_answer_returns_nothing(self):
        shell = self.shell_with(oldpages.dialog_course)
        self.click_page(oldpages.OPEN_DIALOG)
        dialog = self.wait_for_other(shell, oldpages.DIALOG_SIZE)
        self.desktop.click(dialog[1] + 200, dialog[2] + 150)
        self.desktop.key("Escape")
        wait_until(lambda: shell.cell() == VERDICT_BASE + 99, what="no answer")


class ClipsInPages(OldPagesTest):
    def box(self):
        left, top, right, bottom = oldpages.CLIP_BOX
        return VIEW_LEFT + left, VIEW_TOP + top, VIEW_LEFT + right, VIEW_TOP + bottom

    def moving(self, box=None):
        """Whether the picture in the box (the clip's unless told) changes within a second."""
        box = box or self.box()
        before = self.desktop.screenshot(box)
        return self.desktop.changed(before, box, tolerance=30, timeout=1.0) is not None

    def test_each_element_of_the_era_plays_its_clip_in_its_box(self):
        for element in ("embed", "activemovie", "media player", "dynsrc"):
            with self.subTest(element=element):
                shell = self.shell_with(lambda root: oldpages.clip_course(root, element))
                wait_until(self.moving, what=f"the clip of the {element} to play")
                bar = self.desktop.pixel(VIEW_LEFT + oldpages.CLIP_BOX[2] - 10, VIEW_TOP + oldpages.CLIP_BOX[3] - 6)
                self.assertEqual(near(bar, SKIN_DARK), element in ("embed", "media player"), f"the player's controls: {bar}")
                self.assertEqual(len(self.players(shell)), 1)
                shell.stop()

    def test_a_dynsrc_clip_started_by_the_pointer_plays_under_it(self):
        shell = self.shell_with(lambda root: oldpages.clip_course(root, "dynsrc on mouseover"))
        wait_until(lambda: len(self.players(shell)) == 1, what="the clip's player")
        time.sleep(1.5)
        self.assertFalse(self.moving(), "the clip waits for the pointer")
        left, top, right, bottom = self.box()
        self.desktop.move((left + right) // 2, (top + bottom) // 2)
        wait_until(self.moving, what="the clip to start under the pointer")
        for dx, dy in ((-30, -20), (30, 20), (0, 0)):  # the pointer moving over the picture
            self.desktop.move((left + right) // 2 + dx, (top + bottom) // 2 + dy)
            time.sleep(0.5)
        self.assertTrue(self.moving(), "the picture goes on being drawn under the pointer")
        self.desktop.move(right + 40, bottom + 40)
        time.sleep(1.0)
        self.assertTrue(self.moving(), "and once the pointer has left it")

    def test_a_clip_reduced_into_a_box_of_any_width_is_drawn(self):
        shell = self.shell_with(oldpages.reduced_clips_course)
        wait_until(lambda: len(self.players(shell)) == len(oldpages.REDUCED_CLIP_BOXES), what="the clips' players")
        time.sleep(3)  # past the first pictures, which are fitted apart from the rest
        for x, y, width, height in oldpages.REDUCED_CLIP_BOXES:
            with self.subTest(width=width):
                left, top = on_page((x, y))
                picture = (left + width // 4, top + height // 4, left + width * 3 // 4, top + height // 2)
                self.assertTrue(self.moving(picture), f"the clip plays in its box of {width} x {height}")

    def test_a_page_plays_eight_clips_and_the_rest_wait_behind_their_names(self):
        shell = self.shell_with(oldpages.many_clips_course)
        wait_until(lambda: len(self.players(shell)) == 8, what="eight players")
        box_of = lambda i: (*on_page(oldpages.MANY_CLIP_BOXES[i]), *on_page((oldpages.MANY_CLIP_BOXES[i][0] + 80,
                                                                          oldpages.MANY_CLIP_BOXES[i][1] + 60)))
        waiting = lambda i: near(self.desktop.pixel(box_of(i)[0] + 2, box_of(i)[1] + 2), SKIN_DARK)
        wait_until(lambda: waiting(8) and waiting(9), what="the placeholders of the two clips beyond eight")
        self.assertTrue(self.moving(box_of(7)), "the eighth clip plays")
        self.desktop.click(box_of(8)[0] + 40, box_of(8)[1] + 40)  # the placeholder's play button
        wait_until(lambda: self.moving(box_of(8)), what="the chosen clip to play")
        self.assertTrue(waiting(0), "the oldest waits in its place")
        self.assertEqual(len(self.players(shell)), 8)

    def test_the_players_events_reach_the_pages_scripts_for_them(self):
        shell = self.shell_with(oldpages.player_events_course)
        wait_until(lambda: len(self.players(shell)) == 2, what="the two players")
        self.click_page((60, 20))
        wait_until(lambda: shell.cell() in (2, 3), timeout=20, what="the page's verdict")
        self.assertEqual(shell.cell(), 2, "the players' events did not come as documented")

    def test_the_players_length_position_and_settings_are_as_documented(self):
        shell = self.shell_with(oldpages.player_properties_course)
        wait_until(lambda: len(self.players(shell)) == 2, what="the two players")
        time.sleep(1.0)  # the players have told the page the clip's length
        self.click_page((60, 20))
        verdict = wait_until(lambda: shell.cell() in range(2, 20) and shell.cell(), timeout=25, what="the page's verdict")
        failed = oldpages.PLAYER_PROPERTY_STEPS[verdict - 11] if verdict > 10 else ""
        self.assertEqual(verdict, 2, f"not as documented: {failed}")

    def test_a_clip_asked_for_the_whole_screen_covers_it_until_escape(self):
        shell = self.shell_with(oldpages.full_screen_course)
        wait_until(self.moving, what="the clip to play in its box")
        back_button = (LEFT + 41, TOP + 72)  # the round button's face, which the whole screen covers
        before = self.desktop.pixel(*back_button)
        self.click_page(oldpages.OPEN_POPUP)
        wait_until(lambda: not near(self.desktop.pixel(*back_button), before, 8), what="the clip over the whole screen")
        self.assertTrue(self.moving((340, 220, 940, 720)), "the clip plays in the middle of the screen")
        self.desktop.key("Escape")
        wait_until(lambda: near(self.desktop.pixel(*back_button), before, 8), what="the shell's window again")
        wait_until(lambda: shell.cell() == 2, what="the page to hear that its player is back in its box")

    def test_a_fold_out_panel_covers_the_clip_as_it_covers_the_page(self):
        shell = self.shell_with(lambda root: oldpages.clip_course(root, "embed"))
        wait_until(self.moving, what="the clip to play")
        self.desktop.click(LEFT + 14, TOP + 295)  # the left panel's strip
        # The panel's first round button (its centre at 44, 217 of the window, 25 pixels round)
        # lies over the clip's left edge, which starts at x 55.
        covered = (LEFT + 57, TOP + 214, LEFT + 65, TOP + 221)
        uncovered = (LEFT + 80, TOP + 180, LEFT + 200, TOP + 280)
        time.sleep(0.5)
        self.assertTrue(self.moving(uncovered), "the clip plays on beside the panel")
        self.assertFalse(self.moving(covered), "the panel is in front of the clip")
        self.assertEqual(len(self.players(shell)), 1)

    def test_a_clip_that_does_not_start_by_itself_plays_when_the_page_asks(self):
        shell = self.shell_with(lambda root: oldpages.clip_course(root, "waiting player"))
        wait_until(lambda: not near(self.desktop.pixel(VIEW_LEFT + 100, VIEW_TOP + 130), (255, 255, 255)),
                   what="the clip's first picture")
        self.assertFalse(self.moving(), "it waits")
        self.click_page(oldpages.OPEN_POPUP)
        wait_until(self.moving, what="the clip to play from the page's script")


@unittest.skipUnless(os.path.exists("/usr/bin/pulseaudio"), "no sound server to play to")
class MoviesInPages(OldPagesTest):
    """A page's Flash movie plays in its box in a movie player of its own."""

    def movie_players(self, shell):
        return [pid for pid, _, command in process_tree(shell.pid) if command.split(b"\0")[0].endswith(b"ulix-movie-player")]

    def colour_at(self, x, y):
        return self.desktop.pixel(*on_page((x, y)))

    def middle(self):
        left, top, right, bottom = oldpages.MOVIE_BOX
        return self.colour_at((left + right) // 2, (top + bottom) // 2)

    def frames_follow(self, seconds=6):
        """Whether both frames of the movie show in the middle of its box within `seconds`."""
        seen, ends = set(), time.monotonic() + seconds
        while len(seen) < len(oldpages.MOVIE_FRAMES) and time.monotonic() < ends:
            seen.update(index for index, colour in enumerate(oldpages.MOVIE_FRAMES) if near(self.middle(), colour))
            time.sleep(0.1)
        return len(seen) == len(oldpages.MOVIE_FRAMES)

    def test_a_movie_of_the_era_plays_in_its_box_until_its_page_is_left(self):
        left, top, _, _ = oldpages.MOVIE_BOX
        for embed_only in (False, True):
            with self.subTest(element="embed" if embed_only else "object with an embed inside"):
                shell = self.shell_with(lambda root: oldpages.movie_course(root, embed_only=embed_only))
                wait_until(lambda: near(self.colour_at(left + 5, top + 5), oldpages.MOVIE_STAGE), timeout=30,
                           what="the movie's stage in its box")
                self.assertTrue(self.frames_follow(), "the movie's frames follow one another in the box")
                self.assertEqual(len(self.movie_players(shell)), 1)
                self.click_page(oldpages.OPEN_POPUP)
                wait_until(lambda: shell.cell() == 2, what="the next page")
                wait_until(lambda: not self.movie_players(shell), what="the movie's player to end with its page")
                shell.stop()

    def test_a_click_on_a_movies_button_reaches_the_movie(self):
        left, top, right, bottom = oldpages.MOVIE_BOX
        before, after = oldpages.MOVIE_FRAMES
        movie = swf.button_movie(right - left, bottom - top, oldpages.MOVIE_STAGE, before, after)
        self.shell_with(lambda root: oldpages.movie_course(root, movie=movie))
        wait_until(lambda: near(self.middle(), before), timeout=30, what="the movie's button")
        self.click_page(((left + right) // 2, (top + bottom) // 2))
        wait_until(lambda: near(self.middle(), after), what="the movie to go on to its next frame")

    def test_a_fold_out_panel_covers_the_movie_as_it_covers_the_page(self):
        left, top, _, _ = oldpages.MOVIE_BOX
        self.shell_with(oldpages.movie_course)
        wait_until(lambda: near(self.colour_at(left + 5, top + 5), oldpages.MOVIE_STAGE), timeout=30,
                   what="the movie's stage in its box")
        edge = (LEFT + 55, TOP + 217)
        self.assertTrue(near(self.desktop.pixel(*edge), oldpages.MOVIE_STAGE), "the movie's left edge")
        self.desktop.click(LEFT + 14, TOP + 295)  # the left panel's strip
        # The panel's first round button (its centre at 44, 217 of the window, 25 pixels round)
        # lies over the movie's left edge, which starts at x 55.
        time.sleep(0.5)
        self.assertFalse(near(self.desktop.pixel(*edge), oldpages.MOVIE_STAGE), "the panel is in front")
        self.assertTrue(near(self.desktop.pixel(LEFT + 80, TOP + 190), oldpages.MOVIE_STAGE), "the rest is seen")

    def test_a_movie_that_does_not_play_by_itself_waits_for_the_students_click(self):
        left, top, right, bottom = oldpages.MOVIE_BOX
        shell = self.shell_with(lambda root: oldpages.movie_course(root, play=False))
        wait_until(lambda: len(self.movie_players(shell)) == 1, what="the movie's player")
        time.sleep(4)
        box = on_page((left, top)) + on_page((right, bottom))
        before = self.desktop.screenshot(box)
        self.assertIsNone(self.desktop.changed(before, box, timeout=1.5), "the movie waits")
        self.click_page(((left + right) // 2, (top + bottom) // 2))
        self.assertTrue(self.frames_follow(), "a click starts it")

    def test_a_movie_that_lies_outside_the_course_is_not_played(self):
        left, top, right, bottom = oldpages.MOVIE_BOX
        outside = tempfile.NamedTemporaryFile(suffix=".swf", delete=False)
        outside.write(swf.movie(right - left, bottom - top, oldpages.MOVIE_STAGE, oldpages.MOVIE_FRAMES))
        outside.close()
        self.addCleanup(os.remove, outside.name)

        def course(root):
            oldpages.movie_course(root)
            movie = os.path.join(root, "html", "intro.swf")
            os.remove(movie)
            os.symlink(outside.name, movie)  # a link inside the course to a file outside it
        shell = self.shell_with(course)
        wait_until(self.status_line_has_text, what="the notice that the movie is not in the course")
        time.sleep(1)
        self.assertEqual(self.movie_players(shell), [])
        self.assertTrue(near(self.colour_at(left + 3, top + 3), SKIN_DARK), "its box says it does not play")

    def test_a_page_plays_two_movies_and_the_next_waits_behind_its_name(self):
        shell = self.shell_with(oldpages.movies_course)
        corner = lambda i: self.colour_at(oldpages.MOVIE_BOXES[i][0] + 3, oldpages.MOVIE_BOXES[i][1] + 3)
        wait_until(lambda: near(corner(0), oldpages.MOVIE_STAGE) and near(corner(1), oldpages.MOVIE_STAGE), timeout=30,
                   what="the first two movies")
        wait_until(lambda: near(corner(2), SKIN_DARK), what="the third movie's placeholder")
        self.assertEqual(len(self.movie_players(shell)), 2)
        x, y = oldpages.MOVIE_BOXES[2]
        self.click_page((x + oldpages.SMALL_MOVIE[0] // 2, y + oldpages.SMALL_MOVIE[1] // 2 + 8))  # its play button
        wait_until(lambda: near(corner(2), oldpages.MOVIE_STAGE), timeout=30, what="the chosen movie to play")
        self.assertTrue(near(corner(0), SKIN_DARK), "the oldest movie waits in its place")
        self.assertEqual(len(self.movie_players(shell)), 2)

    def test_a_damaged_movie_has_its_box_say_that_it_does_not_play(self):
        left, top, _, _ = oldpages.MOVIE_BOX
        shell = self.shell_with(lambda root: oldpages.movie_course(root, movie=b"<html>not a movie</html>"))
        wait_until(self.status_line_has_text, timeout=30, what="the notice that the movie does not play")
        wait_until(lambda: not self.movie_players(shell), what="the movie's player to give up")
        self.assertTrue(near(self.colour_at(left + 3, top + 3), SKIN_DARK), "the box in the skin's colour")


class SoundsInPages(OldPagesTest):
    def setUp(self):
        super().setUp()
        self.sound = SoundServer()
        self.addCleanup(self.sound.stop)

    def test_background_music_and_a_hidden_sound_play_without_a_click_and_stop_with_the_page(self):
        shell = self.shell_with(oldpages.sound_course, env=self.sound.env)
        wait_until(lambda: self.sound.streams() == 2, what="the song and the sound to play")
        self.assertGreater(self.sound.loudest(), 300, "something is heard")
        self.click_page(oldpages.LEAVE_LINK)
        wait_until(lambda: shell.cell() == 2, what="the next page")
        wait_until(lambda: self.sound.streams() == 0, timeout=5, what="the sound to stop with its page")
        self.assertEqual(self.players(shell), [])

    def test_a_flash_movies_sound_is_heard_until_its_page_is_left(self):
        shell = self.shell_with(lambda root: oldpages.movie_course(root, sound=True), env=self.sound.env)
        wait_until(lambda: self.sound.streams() == 1, timeout=30, what="the movie's sound to play")
        self.assertGreater(self.sound.loudest(), 300, "the tone is heard")
        self.click_page(oldpages.OPEN_POPUP)
        wait_until(lambda: shell.cell() == 2, what="the next page")
        wait_until(lambda: self.sound.streams() == 0, timeout=5, what="the sound to stop with its page")

    def test_a_scripts_sound_plays_through_a_background_sounds_src(self):
        shell = self.shell_with(oldpages.click_sound_course, env=self.sound.env)
        self.click_page(oldpages.OPEN_POPUP)
        wait_until(lambda: self.sound.streams() == 1, what="the click's sound to play")
        self.assertEqual(shell.cell(), 1, "src did not read back what was set")

    def test_a_watch_button_plays_its_clip_in_the_viewer_and_a_page_alone_starts_nothing(self):
        def course(root):
            oldpages.watch_button_course(root)
            self.viewer_record = recording_program(root, "viewer")
        self.shell_with(course, env=self.sound.env)
        time.sleep(1.5)
        self.assertEqual(recorded_lines(self.viewer_record), [], "the page started the viewer by itself")
        self.click_page(oldpages.OPEN_POPUP)
        wait_until(lambda: recorded_lines(self.viewer_record), what="the viewer")
        time.sleep(1)
        self.assertEqual(recorded_lines(self.viewer_record), ["viewer 1 ../video/intro.avi"])

    def test_links_to_a_clip_a_sound_and_a_document(self):
        def course(root):
            oldpages.links_course(root)
            self.viewer_record = recording_program(root, "viewer")
        shell = self.shell_with(course, env=self.sound.env)
        self.click_page(oldpages.CLIP_LINK)
        wait_until(lambda: recorded_lines(self.viewer_record), what="the viewer")
        self.assertEqual(recorded_lines(self.viewer_record), ["viewer 1 ../video/intro.avi"])
        self.click_page(oldpages.SOUND_LINK)
        wait_until(lambda: self.sound.streams() == 1, what="the linked sound to play")
        self.click_page(oldpages.FILE_LINK)
        notice = wait_until(lambda: next(iter(self.others(shell)), None), what="the notice that the document is not opened")
        self.desktop.move(notice[1] + notice[3] // 2, notice[2] + 5)
        self.desktop.key("Return")
        wait_until(lambda: not self.others(shell), what="the notice to close")
        self.assertEqual(len(recorded_lines(self.viewer_record)), 1, "nothing else started")


class PlayersEndWithTheirDocument(OldPagesTest):
    """The shell ends a page's players when the document that opened them is gone, whatever the
    page's script does to keep them."""

    def test_no_player_outlives_its_document(self):
        for kind in oldpages.LINGERING_PLAYERS:
            with self.subTest(kind):
                shell = self.shell_with(lambda root: oldpages.lingering_players_course(root, kind))
                if kind == "a link's sound":
                    self.click_page(oldpages.SOUND_LINK)
                wait_until(lambda: len(self.players(shell)) == 1, what="the sound's player")
                if kind == "a removed frame":
                    self.click_page(oldpages.OPEN_POPUP)
                else:
                    self.click_page(oldpages.LEAVE_LINK)
                    wait_until(lambda: shell.cell() == 2, what="the next page")
                wait_until(lambda: self.players(shell) == [], timeout=8, what="the player to end with its document")
                shell.stop()

    def test_what_a_page_does_in_place_keeps_its_players(self):
        # A move to an anchor of the same page, and a stop of its loading, which ends the
        # requests the page has open.
        doings = {"a move to an anchor": oldpages.link("down", oldpages.LEAVE_LINK, "#end", "вниз"),
                  "window.stop()": oldpages.button("stop", oldpages.LEAVE_LINK, "window.stop()", "стоп")}
        for doing, control in doings.items():
            with self.subTest(doing):
                def course(root):
                    oldpages.lingering_players_course(root, "a page that stops pagehide")
                    oldpages.write(root, "html/001f.htm", oldpages.page(
                        "001 Урок со звуком", '<embed src="../sound/long.wav" hidden="true" loop="true">'
                        + control + '<div style="height: 2000px"></div><a name="end">конец</a>'))
                shell = self.shell_with(course)
                player = wait_until(lambda: self.players(shell), what="the sound's player")
                self.click_page(oldpages.LEAVE_LINK)
                time.sleep(6)
                self.assertEqual(self.players(shell), player)
                shell.stop()


class PagesThatOpenWindowsWithoutEnd(OldPagesTest):
    SCREEN = (1280, 1024)
    MARGIN = 64

    def next_dialog(self, shell):
        return wait_until(lambda: next((w for w in self.others(shell) if w[3] > 1000), None), what="the page's next dialog")

    def test_a_dialog_loop_is_ended_by_the_students_choice(self):
        shell = self.shell_with(oldpages.dialog_loop_course)
        self.click_page(oldpages.OPEN_DIALOG)
        for _ in range(3):
            dialog = self.next_dialog(shell)
            self.assertLessEqual(dialog[3], self.SCREEN[0] - 2 * self.MARGIN)
            self.assertLessEqual(dialog[4], self.SCREEN[1] - 2 * self.MARGIN)
            self.assertGreaterEqual(min(dialog[1], dialog[2]), self.MARGIN, "the dialog keeps a margin of the screen")
            self.desktop.click(dialog[1] + 100, dialog[2] + 100)
            self.desktop.key("Escape")
            wait_until(lambda: dialog not in self.others(shell), what="the dialog to close")
        question = wait_until(lambda: next((w for w in self.others(shell) if w[3] < 1000), None),
                              what="the question whether the page may go on")
        self.desktop.click(question[1] + 20, question[2] + 10)
        self.desktop.key("Return")  # forbids, the default
        wait_until(lambda: self.others(shell) == [], what="no window of the page left")
        stopped = (VIEW_LEFT + 200, VIEW_TOP + 250)
        wait_until(lambda: near(self.desktop.pixel(*stopped), (255, 255, 255)), what="the notice of the stopped page")
        time.sleep(2)
        self.assertEqual(self.others(shell), [], "the page opens no window once forbidden")
        self.assertIsNone(shell.process.poll(), "the shell runs on")

    def test_ctrl_q_in_a_dialog_ends_the_shell(self):
        shell = self.shell_with(oldpages.dialog_loop_course)
        self.click_page(oldpages.OPEN_DIALOG)
        dialog = self.next_dialog(shell)
        self.desktop.click(dialog[1] + 100, dialog[2] + 100)
        self.desktop.chord("Control_L", "q")
        self.assertTrue(shell.ended(10), "Ctrl+Q in the dialog ends the shell")


class CookiesOfTheCourse(OldPagesTest):
    def test_cookies_are_kept_between_pages_and_the_lasting_ones_between_visits(self):
        self.kept_on_the_next_page_and_visit(oldpages.cookie_course, oldpages.COOKIE_REVISIT, "the cookies",
                                             "the lasting cookie is not kept, or the run's one is")


class UserDataOfTheCourse(OldPagesTest):
    def test_a_userdata_store_is_had_back_on_the_next_page_and_the_next_visit(self):
        self.kept_on_the_next_page_and_visit(oldpages.userdata_course, oldpages.USERDATA_REVISIT, "the stores",
                                             "the store is not kept between visits")


class PrintAndClose(OldPagesTest):
    def test_window_print_opens_the_print_window_and_window_close_asks_first(self):
        shell = self.shell_with(oldpages.print_and_close_course)
        self.click_page(oldpages.OPEN_POPUP)
        printing = wait_until(lambda: next(iter(self.others(shell)), None), what="the print window")
        time.sleep(1.0)
        self.desktop.click(printing[1] + 20, printing[2] + 10)
        self.desktop.key("Escape")
        wait_until(lambda: not self.others(shell), what="Escape to cancel printing")
        self.click_page(oldpages.OPEN_SECOND)
        question = wait_until(lambda: next(iter(self.others(shell)), None), what="the question whether to close")
        self.desktop.click(question[1] + 20, question[2] + 10)
        self.desktop.key("Escape")
        wait_until(lambda: not self.others(shell), what="the question to go")
        self.assertIsNone(shell.process.poll(), "the page did not close the course by itself")
        self.click_page(oldpages.OPEN_SECOND)
        question = wait_until(lambda: next(iter(self.others(shell)), None), what="the question again")
        self.desktop.click(question[1] + 20, question[2] + 10)
        self.desktop.key("Tab")  # from «Остаться» to «Закрыть»
        self.desktop.key("space")
        self.assertTrue(shell.ended(10), "the student's «Закрыть» ends the course")


class PagesOfToday(OldPagesTest):
    def test_a_page_of_today_sees_the_engines_own_browser(self):
        shell = self.shell_with(oldpages.modern_browser_course)
        wait_until(lambda: shell.cell() in (2, 3), what="the page's verdict")
        self.assertEqual(shell.cell(), 2, "the page of today saw the old browser")


class AddressesTheEngineRefuses(OldPagesTest):
    def test_a_link_no_file_can_have_keeps_the_lesson_and_says_the_page_is_not_found(self):
        def course(root):
            oldpages.write(root, "html/001f.htm", oldpages.page(
                "001 Урок", oldpages.link("nul", oldpages.LEAVE_LINK, "nothere%00.htm", "дальше"), background="#e0e0e0"))
        shell = self.shell_with(course)
        lesson = lambda: near(self.desktop.pixel(*on_page((200, 100))), (224, 224, 224))
        wait_until(lesson, what="the lesson")
        self.click_page(oldpages.LEAVE_LINK)
        wait_until(self.status_line_has_text, what="the notice")
        # The engine's blank page may show for a moment before the lesson is back.
        wait_until(lesson, timeout=5, what="the lesson shown again")
        time.sleep(1)
        self.assertTrue(lesson(), "the lesson is no longer shown")
        self.assertEqual(shell.cell(), 1)


class PagesOfOtherCourses(OldPagesTest):
    def test_a_page_stored_as_utf8_without_a_declared_character_set_is_read_as_utf8(self):
        """Its Cyrillic heading has its six letters, not the twelve of its bytes read as Windows-1251."""
        def course(root):
            page = ('<html><head><title>001 Урок</title></head><body><h1>Привет</h1><script>'
                    'var ok = document.characterSet === "UTF-8" && document.querySelector("h1").textContent.length === 6;'
                    'location.href = "verdict-" + (ok ? 100 : 101) + ".htm";</script></body></html>')
            os.makedirs(os.path.join(root, "html"), exist_ok=True)
            with open(os.path.join(root, "html/001f.htm"), "w", encoding="utf-8") as out:
                out.write(page)
            write_verdict_pages(root, 2)
        folder = self.folder()
        course(folder.path)
        shell = self.start(folder)
        shell.wait_for_window(*MAIN_SIZE)
        self.assertEqual(wait_until(lambda: (shell.cell() or 0) >= VERDICT_BASE and shell.cell()), VERDICT_BASE)


class UntrustedClips(OldPagesTest):
    def test_a_clip_from_outside_the_course_is_not_played_and_a_damaged_one_ends_only_its_player(self):
        outside = tempfile.NamedTemporaryFile(suffix=".avi", delete=False)
        outside.close()
        self.addCleanup(os.remove, outside.name)
        oldpages.make_clip(outside.name, seconds=1, sound=False)
        shell = self.shell_with(lambda root: oldpages.hostile_clips_course(root, outside.name))
        wait_until(lambda: near(self.desktop.pixel(VIEW_LEFT + 400, VIEW_TOP + 350), (200, 255, 200)),
                   what="dialogs of other addresses to be refused at once")
        wait_until(self.status_line_has_text, what="the notice of the clips")
        wait_until(lambda: self.players(shell) == [], what="the damaged clip's player to end")
        left, top, right, bottom = oldpages.CLIP_BOX
        self.assertFalse(differs(self.desktop.screenshot(), self.desktop.screenshot(),
                                 (VIEW_LEFT + left, VIEW_TOP + top, VIEW_LEFT + right, VIEW_TOP + bottom)))
        self.click_page(oldpages.LEAVE_LINK)
        wait_until(lambda: shell.cell() == 2, what="the shell to go on")


if __name__ == "__main__":
    unittest.main()
