"""Lesson pages of a course nobody vetted, in the real shell: they cannot read the student's
files or send anything out, cannot leave the course, cannot hold the shell with dialogs or
take memory without end, and a stopped page says so."""
import os
import shutil
import tempfile
import time
import unittest

from harness import DesktopTest, wait_until
from harness import near
from hostile import (READS, VERDICT_BASE, ListeningSocket, leak_course, link_centre, links_course,
                     recording_opener)

LEFT, TOP = 393, 41
VIEW_LEFT, VIEW_TOP = LEFT + 35, TOP + 115
MAIN_SIZE = (543, 550)
LINK_COLOUR = (255, 255, 160)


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


class PagesReachNothing(HostileCourseTest):
    def test_a_page_reads_no_file_and_sends_nothing_out(self):
        shell = self.shell_with(lambda root: leak_course(root, self.listener.port, self.home))
        verdict = wait_until(lambda: (shell.cell() or 0) >= VERDICT_BASE and shell.cell(), timeout=40,
                             what="the page's verdict")
        mask = verdict - VERDICT_BASE
        self.assertEqual([name for bit, (name, _) in enumerate(READS) if mask & (1 << bit)], [])
        time.sleep(2)  # anything sent late arrives meanwhile
        self.assertEqual((self.listener.connections, self.listener.bytes), (0, 0))


class LinksLeavingTheCourse(HostileCourseTest):
    WEB = "http://example.invalid/a;touch${IFS}/tmp/x?q=1&r='2'"
    LINKS = [WEB, "mailto:student@example.invalid", "ssh://example.invalid/", "file:///etc/passwd",
             "ulix://shell/watch-video", "ulix://shell/rm-rf"]

    def setUp(self):
        super().setUp()
        self.bin = tempfile.mkdtemp(prefix="ulix-bin-")
        self.addCleanup(shutil.rmtree, self.bin, True)
        self.record = recording_opener(self.bin)
        path = f"{self.bin}:{os.environ.get('PATH', '/usr/bin:/bin')}"
        self.shell = self.shell_with(lambda root: links_course(root, self.LINKS), env={"PATH": path})
        wait_until(lambda: self.shell.cell() == 1, what="the links page")
        wait_until(lambda: near(self.desktop.pixel(*self.link(0)), LINK_COLOUR, 6), what="the links to show")

    def link(self, index):
        x, y = link_centre(index)
        return VIEW_LEFT + x, VIEW_TOP + y

    def opened(self):
        try:
            with open(self.record) as record:
                return record.read().splitlines()
        except FileNotFoundError:
            return []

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

    def test_other_schemes_are_refused_with_a_notice(self):
        for index in (2, 3):
            self.desktop.click(*self.link(index))
            self.answer(self.shell, "Return")
            self.still_on_the_links_page()
        self.assertEqual(self.opened(), [])

    def test_shell_addresses_load_nothing(self):
        for index in (4, 5):
            self.desktop.click(*self.link(index))
            self.still_on_the_links_page()
        # An unknown shell action is refused like any foreign address; the known one asks nothing.
        self.answer(self.shell, "Return")
        self.assertEqual(self.dialogs(self.shell), [])
        self.assertEqual(self.opened(), [])


if __name__ == "__main__":
    unittest.main()
