"""«Читать вслух» in the real shell, heard from the desktop's speech (speech-dispatcher with
Debian's Russian espeak-ng voice) through a private sound server: Ctrl+Shift+R reads the lesson
from its start, the block being read is marked in the view, and any key stops the voice."""
import os
import shutil
import subprocess
import tempfile
import time
import unittest

from harness import wait_until
from sound import SoundServer
from test_course import CourseTest, count_colour

MARK = (68, 89, 172)  # the reading mark's outline, the skin's dark blue


class ReadingAloud(CourseTest):
    def setUp(self):
        if not shutil.which("speech-dispatcher"):
            self.skipTest("speech-dispatcher is not installed: run scripts/install-deps.sh --test")
        super().setUp()
        self.sound = SoundServer()
        self.addCleanup(self.sound.stop)
        self.home = tempfile.mkdtemp(prefix="ulix-speech-home-")
        # The speech server the shell starts lives as long as it has clients, and a little more.
        self.addCleanup(lambda: subprocess.run(["pkill", "-f", "speech-dispatcher"], check=False))
        shell = self.start(self.course, env={**self.sound.env, "HOME": self.home})
        shell.wait_for_window(543, 550)
        wait_until(lambda: shell.cell() == 1, what="the start page")
        self.rest_pointer()

    def test_the_lesson_is_read_with_a_mark_and_any_key_stops_it(self):
        before = count_colour(self.view(), MARK)
        self.desktop.chord("Control_L", "Shift_L", "r")
        self.assertGreater(self.sound.loudest(4.0), 2000, "the voice reads the page")
        self.assertGreater(count_colour(self.view(), MARK), before + 100, "the block being read is marked")
        self.desktop.key("Down")
        time.sleep(0.8)
        self.assertLess(self.sound.loudest(2.0), 500, "a key stops the voice")


if __name__ == "__main__":
    unittest.main()
