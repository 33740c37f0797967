"""Lesson pages of a course nobody vetted, in the real shell: they cannot read the student's
files or send anything out, cannot leave the course, cannot hold the shell with dialogs or
take memory without end, and a stopped page says so."""
import os
import shutil
import subprocess
import tempfile
import time
import unittest

from harness import DesktopTest, process_tree, recorded_lines, wait_until
from course import write_page
from harness import near
from hostile import (CLEAN, ENGINE_CHECKS, LEAKED, engine_course, luring_course, LOOKUP_NAME, READS, lookup_course, VERDICT_BASE, ListeningSocket, dialog_course, leak_course,
                     leaving_course, link_centre, links_course, recording_opener, recording_program,
                     scripted_action_course, stopping_course)

LEFT, TOP = 393, 41
VIEW_LEFT, VIEW_TOP = LEFT + 35, TOP + 115
MAIN_SIZE = (543, 550)
LINK_COLOUR = (255, 255, 160)
GREEN = (200, 255, 200)
WHITE = (255, 255, 255)
# A point of the view that a page's background fills, away from its heading.
VIEW_SAMPLE = (VIEW_LEFT + 400, VIEW_TOP + 350)
# The same in the help window's view.
HELP_SAMPLE = (304 + 200, 183 + 300)


def rgb(colour):
    return tuple(int(colour[i:i + 2], 16) for i in (1, 3, 5))


def renderers(shell_pid):
    """The page render processes of the shell. The engine's zygote forks them without a new
    program (inside the sandbox through a process of its own), so they are the processes
    forked by a zygote that have no children; they name their kind in their command line
    where the engine's switches change it."""
    tree = process_tree(shell_pid)
    zygotes = {pid for pid, _, cmdline in tree if b"--type=zygote" in cmdline}
    parents = {parent for _, parent, _ in tree}
    return [pid for pid, parent, cmdline in tree
            if parent in zygotes and pid not in parents and (pid in zygotes or b"--type=renderer" in cmdline)]


def resident(pid):
    try:
        with open(f"/proc/{pid}/status") as status:
            return next(int(line.split()[1]) * 1024 for line in status if line.startswith("VmRSS:"))
    except (OSError, StopIteration):
        return 0


def data_cap(pid):
    """The soft limit of the process's data memory, in bytes; None when there is none."""
    with open(f"/proc/{pid}/limits") as limits:
        soft = next(line for line in limits if line.startswith("Max data size")).split()[3]
    return None if soft == "unlimited" else int(soft)


class HostileCourseTest(DesktopTest):
    def setUp(self):
        super().setUp()
        self.listener = ListeningSocket()
        self.home = tempfile.mkdtemp(prefix="ulix-home-")
        self.addCleanup(shutil.rmtree, self.home, True)
        self.addCleanup(self.listener.close)

    def at(self, x, y):
        return LEFT + x, TOP + y

    def dialogs(self, shell):
        """The shell's windows besides its main window: its message boxes and page dialogs."""
        return [w for w in shell.windows() if (w[3], w[4]) != MAIN_SIZE]

    def wait_for_dialog(self, shell):
        return wait_until(lambda: next(iter(self.dialogs(shell)), None), what="a dialog")

    def answer(self, shell, key):
        """Answers the dialog shown, from the keyboard, with the pointer over it."""
        dialog = self.wait_for_dialog(shell)
        self.desktop.move(dialog[1] + dialog[3] // 2, dialog[2] + 5)
        self.desktop.key(key)
        wait_until(lambda: dialog[0] not in [w[0] for w in shell.windows()], what="the dialog to close")

    def click_page(self, x, y):
        self.desktop.click(VIEW_LEFT + x, VIEW_TOP + y)

    def shell_with(self, write, **kwargs):
        folder = self.folder()
        write(folder.path)
        shell = self.start(folder, **kwargs)
        shell.wait_for_window(543, 550)
        return shell


class TheEngineItself(HostileCourseTest):
    def test_no_frame_of_a_page_has_what_the_engine_keeps_from_course_pages(self):
        """No compiler of scripts to machine code (and so no WebAssembly), no graphics interfaces,
        and no real-time connections or media devices, in any frame however it was made."""
        shell = self.shell_with(engine_course)
        verdict = wait_until(lambda: (shell.cell() or 0) >= VERDICT_BASE and shell.cell(), timeout=40,
                             what="the page's verdict")
        failed = verdict - VERDICT_BASE
        self.assertEqual(failed, 0, ENGINE_CHECKS[failed - 1][0] if failed else "")
        # Code a compiler makes lies in executable memory of no file; the renderers have none.
        for renderer in renderers(shell.pid):
            with open(f"/proc/{renderer}/maps") as maps:
                compiled = [line for line in maps if len(line.split()) == 5 and "x" in line.split()[1]]
            self.assertEqual(compiled, [], f"renderer {renderer} runs compiled script code")


class PagesReachNothing(HostileCourseTest):
    def test_a_page_reads_no_file_and_sends_nothing_out(self):
        shell = self.shell_with(lambda root: leak_course(root, self.listener.port, self.home))
        verdict = wait_until(lambda: (shell.cell() or 0) >= VERDICT_BASE and shell.cell(), timeout=40,
                             what="the page's verdict")
        mask = verdict - VERDICT_BASE
        self.assertEqual([name for bit, (name, _) in enumerate(READS) if mask & (1 << bit)], [])
        time.sleep(2)  # anything sent late arrives meanwhile
        self.assertEqual((self.listener.connections, self.listener.bytes), (0, 0))

    def test_a_page_has_no_name_looked_up(self):
        shell = self.shell_with(lookup_course)
        trace_file = os.path.join(self.home, "trace")
        # Every datagram and message the shell's threads send, with enough of each to hold a name.
        trace = subprocess.Popen(["strace", "-f", "-qq", "-p", str(shell.pid), "-e", "trace=sendto,sendmmsg,sendmsg",
                                  "-s", "512", "-o", trace_file], stderr=subprocess.DEVNULL)
        self.addCleanup(trace.wait)
        self.addCleanup(trace.terminate)
        wait_until(lambda: shell.cell() == VERDICT_BASE, timeout=40, what="the page to end its attempts")
        trace.terminate()
        trace.wait()
        with open(trace_file, errors="replace") as traced:
            sent = traced.read()
        self.assertTrue(sent, "the watch saw nothing sent")
        # The name as a query to a name server carries it: labels, each after its length.
        wire = "\\7%s\\7example\\3org" % LOOKUP_NAME
        self.assertNotIn(wire, sent, "a name server was asked for a name the page chose")

    def test_the_help_view_reads_no_file_and_sends_nothing_out(self):
        shell = self.shell_with(lambda root: leak_course(root, self.listener.port, self.home, "html/help.htm"))
        wait_until(lambda: shell.cell() == 1, what="the start page")
        self.desktop.move(LEFT + 148, TOP + 72)
        self.desktop.click(LEFT + 149, TOP + 73)  # the help button
        clean, leaked = (rgb(CLEAN), rgb(LEAKED))
        verdict = wait_until(lambda: next((colour for colour in (clean, leaked)
                                           if near(self.desktop.pixel(*HELP_SAMPLE), colour, 6)), None),
                             timeout=40, what="the help page's verdict")
        self.assertEqual(verdict, clean, "the help page read a file")
        time.sleep(2)
        self.assertEqual((self.listener.connections, self.listener.bytes), (0, 0))


class HugeCourseFile(HostileCourseTest):
    def test_a_page_of_a_file_of_gigabytes_costs_the_shell_no_more_than_its_buffers(self):
        def write(root):
            with open(os.path.join(root, "html/big.txt"), "wb") as big:
                big.truncate(6 << 30)  # sparse: no room taken on the disc
            write_page(root, "html/001f.htm", "001 Начало", background="#ffffff")
            with open(os.path.join(root, "html/001f.htm"), "a", encoding="cp1251") as page:
                page.write('<iframe src="big.txt"></iframe><img src="big.txt">')
        shell = self.shell_with(write)
        peak = 0
        deadline = time.monotonic() + 20
        while time.monotonic() < deadline and shell.process.poll() is None:
            peak = max(peak, resident(shell.pid))
            time.sleep(0.1)
        self.assertIsNone(shell.process.poll(), shell.output()[-2000:])
        self.assertLess(peak, 1 << 30)
        # The shell still answers: its exit button ends it.
        self.desktop.move(LEFT + 178 + 24, TOP + 48 + 24)
        self.desktop.click(LEFT + 178 + 25, TOP + 48 + 25)
        self.assertTrue(shell.ended(15), "the shell is still running")


class LinksLeavingTheCourse(HostileCourseTest):
    WEB = "http://example.invalid/a;touch${IFS}/tmp/x?q=1&r='2'"
    LINKS = [WEB, "mailto:student@example.invalid", "ssh://example.invalid/", "file:///etc/passwd",
             "ulix://shell/watch-video", "ulix://shell/rm-rf", ">http://example.invalid/new", ">002f.htm"]

    def setUp(self):
        super().setUp()
        self.bin = tempfile.mkdtemp(prefix="ulix-bin-")
        self.addCleanup(shutil.rmtree, self.bin, True)
        self.record = recording_opener(self.bin)
        path = f"{self.bin}:{os.environ.get('PATH', '/usr/bin:/bin')}"
        self.shell = self.shell_with(self.write_course, env={"PATH": path})
        wait_until(lambda: self.shell.cell() == 1, what="the links page")
        wait_until(lambda: near(self.desktop.pixel(*self.link(0)), LINK_COLOUR, 6), what="the links to show")

    def write_course(self, root):
        links_course(root, self.LINKS)
        write_page(root, "html/002f.htm", "002 Дальше")
        self.viewer_record = recording_program(root, "viewer")

    def started(self):
        return recorded_lines(self.viewer_record)

    def link(self, index):
        x, y = link_centre(index)
        return VIEW_LEFT + x, VIEW_TOP + y

    def opened(self):
        return recorded_lines(self.record)

    def still_on_the_links_page(self):
        time.sleep(0.5)
        self.assertTrue(near(self.desktop.pixel(*self.link(0)), LINK_COLOUR, 6))
        self.assertEqual(self.shell.cell(), 1)

    def test_web_and_mail_links_open_in_the_desktop_after_the_student_agrees(self):
        self.desktop.click(*self.link(0))
        self.answer(self.shell, "Escape")
        time.sleep(0.5)
        self.assertEqual(self.opened(), [])
        for index in (0, 1):
            self.desktop.click(*self.link(index))
            self.answer(self.shell, "Return")
        wait_until(lambda: len(self.opened()) == 2, what="the opener to run twice")
        self.assertEqual(self.opened(), [
            "http://example.invalid/a;touch$%7BIFS%7D/tmp/x?q=1&r=%272%27", "mailto:student@example.invalid"])
        self.still_on_the_links_page()

    def test_links_for_a_new_window_are_followed_as_in_the_view(self):
        self.desktop.click(*self.link(6))
        self.answer(self.shell, "Return")
        wait_until(lambda: self.opened() == ["http://example.invalid/new"], what="the opener to run")
        self.desktop.click(*self.link(7))
        wait_until(lambda: self.shell.cell() == 2, what="the course page in the view")

    def test_other_schemes_are_refused_with_a_notice(self):
        for index in (2, 3):
            self.desktop.click(*self.link(index))
            self.answer(self.shell, "Return")
            self.still_on_the_links_page()
        self.assertEqual(self.opened(), [])

    def test_the_watch_video_link_starts_the_viewer_and_no_other_shell_address_starts_anything(self):
        self.desktop.click(*self.link(4))
        wait_until(lambda: self.started() == ["viewer 0"], what=lambda: f"the viewer without a clip: {self.started()}")
        self.still_on_the_links_page()
        self.assertEqual(self.dialogs(self.shell), [], "the shell's own link asks nothing")
        time.sleep(1.2)  # past the least time between two actions
        # An unknown shell action is refused like any foreign address.
        self.desktop.click(*self.link(5))
        self.answer(self.shell, "Return")
        self.still_on_the_links_page()
        time.sleep(1)
        self.assertEqual(self.started(), ["viewer 0"])
        self.assertEqual(self.opened(), [])


class ScriptedShellActions(HostileCourseTest):
    def test_a_script_starts_nothing_and_raises_no_question(self):
        folder = self.folder()
        scripted_action_course(folder.path)
        record = recording_program(folder.path, "viewer")
        shell = self.start(folder)
        shell.wait_for_window(543, 550)
        wait_until(lambda: shell.cell() == VERDICT_BASE, timeout=30, what="the page to end its attempts")
        time.sleep(1.5)
        self.assertFalse(os.path.exists(record), "a script started the viewer")
        self.assertEqual(self.dialogs(shell), [])


    def test_a_script_acting_on_the_students_key_or_click_raises_no_question(self):
        """Only the link the student chose leads out: not a page's handler of a key pressed on
        plain text or of a click, and not a link whose click the page cancels."""
        bin_folder = tempfile.mkdtemp(prefix="ulix-bin-")
        self.addCleanup(shutil.rmtree, bin_folder, True)
        record = recording_opener(bin_folder)
        shell = self.shell_with(luring_course, env={"PATH": f"{bin_folder}:{os.environ.get('PATH', '/usr/bin:/bin')}"})
        wait_until(lambda: shell.cell() == 1, what="the page")
        self.click_page(100, 50)  # plain text
        self.desktop.key("a")
        self.desktop.key("Return")
        self.click_page(100, 230)  # the cancelled link
        time.sleep(2)
        self.assertEqual(self.dialogs(shell), [], "no question")
        self.assertEqual(recorded_lines(record), [])
        self.assertEqual(shell.cell(), 1, "still on the page")


class PageDialogsTest(HostileCourseTest):
    def test_the_exit_glyph_and_button_end_the_shell_while_a_page_dialog_is_open(self):
        for name, (x, y) in {"glyph": (503, 21), "round button": (178 + 25, 48 + 25)}.items():
            with self.subTest(exit=name):
                shell = self.shell_with(lambda root: dialog_course(root, "alert"))
                self.wait_for_dialog(shell)
                self.desktop.move(LEFT + x - 1, TOP + y - 1)  # into the hot zone, which lights a button
                self.desktop.click(LEFT + x, TOP + y)
                self.assertTrue(shell.ended(15), "the shell is still running")

    def test_the_back_button_leaves_a_page_whose_dialog_is_open(self):
        shell = self.shell_with(leaving_course)
        wait_until(lambda: near(self.desktop.pixel(*VIEW_SAMPLE), GREEN, 6), what="the start page")
        self.desktop.click(*VIEW_SAMPLE)
        self.wait_for_dialog(shell)
        self.desktop.move(LEFT + 16 + 24, TOP + 48 + 24)
        self.desktop.click(LEFT + 16 + 25, TOP + 48 + 25)
        wait_until(lambda: shell.cell() == 1 and not self.dialogs(shell), what="the start page without dialogs")
        time.sleep(1)
        self.assertEqual(self.dialogs(shell), [])

    def test_every_dialog_is_shown_and_after_three_in_a_row_escape_forbids_the_rest(self):
        for kind in ("alert", "confirm", "prompt"):
            with self.subTest(kind=kind, answer="all"):
                shell = self.shell_with(lambda root: dialog_course(root, kind))
                for _ in range(20):
                    self.answer(shell, "Return")
                wait_until(lambda: shell.cell() == 2, what="the page after the dialogs")
                self.assertEqual(self.dialogs(shell), [])
                shell.stop()
            with self.subTest(kind=kind, answer="forbidden"):
                shell = self.shell_with(lambda root: dialog_course(root, kind))
                for _ in range(3):
                    self.answer(shell, "Return")
                self.answer(shell, "Escape")  # «Запретить этой странице открывать окна»
                # The page's script runs on past the forbidden dialogs to its next page.
                wait_until(lambda: shell.cell() == 2, what="the page after the dialogs")
                self.assertEqual(self.dialogs(shell), [])
                shell.stop()


class StoppedPages(HostileCourseTest):
    def setUp(self):
        super().setUp()
        self.shell = self.shell_with(stopping_course)
        wait_until(lambda: near(self.desktop.pixel(*VIEW_SAMPLE), GREEN, 6), what="the start page")

    def notice_shown(self):
        """The notice covers the view in white, with its reload link in blue."""
        shot = self.desktop.screenshot((VIEW_LEFT, VIEW_TOP, VIEW_LEFT + 470, VIEW_TOP + 390))
        blue = [(x, y) for y in range(VIEW_TOP, VIEW_TOP + 390, 2) for x in range(VIEW_LEFT, VIEW_LEFT + 470, 2)
                if shot.getpixel((x, y))[2] > 180 and shot.getpixel((x, y))[0] < 80]
        if not near(shot.getpixel(VIEW_SAMPLE), WHITE, 6) or not blue:
            return None
        return sum(x for x, _ in blue) // len(blue), sum(y for _, y in blue) // len(blue)

    def test_a_page_that_takes_memory_without_end_is_stopped_with_a_notice(self):
        # The kernel holds every renderer to twice the watch's limit, however late it checks.
        for pid in renderers(self.shell.pid):
            self.assertLessEqual(data_cap(pid) or float("inf"), 2 << 30)
        self.desktop.click(*VIEW_SAMPLE)
        peak = 0
        deadline = time.monotonic() + 60
        while time.monotonic() < deadline and not self.notice_shown():
            peak = max([peak] + [resident(pid) for pid in renderers(self.shell.pid)])
            time.sleep(0.05)
        self.assertTrue(self.notice_shown(), "no notice of the stopped page")
        self.assertLess(peak, 1600 << 20)
        # Back to the start page: the view loads again and page tracking goes on.
        self.desktop.move(LEFT + 16 + 24, TOP + 48 + 24)
        self.desktop.click(LEFT + 16 + 25, TOP + 48 + 25)
        wait_until(lambda: near(self.desktop.pixel(*VIEW_SAMPLE), GREEN, 6), what="the start page again")
        wait_until(lambda: self.shell.cell() == 1, what="the start page's number")

    def test_a_killed_renderer_shows_a_notice_whose_link_loads_the_page_again(self):
        for pid in renderers(self.shell.pid):
            os.kill(pid, 9)
        link = wait_until(self.notice_shown, what="the notice of the stopped page")
        self.desktop.click(*link)
        wait_until(lambda: near(self.desktop.pixel(*VIEW_SAMPLE), GREEN, 6), what="the page again")


if __name__ == "__main__":
    unittest.main()
