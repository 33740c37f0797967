"""A course folder nobody vetted: credits and photographs that are links to devices or out of
the course, FIFOs, folders and huge files. The shell must show its window at once, with no
message, take little memory, and show the neutral texts and the silhouettes instead."""
import os
import time
import unittest

from harness import differs, wait_until
from test_help_about import ABOUT, HELP, ChainTest, help_course

LABELS = (ABOUT[0] + 100, ABOUT[1] + 80, ABOUT[0] + 340, ABOUT[1] + 182)
SQUARE = (ABOUT[0] + 24, ABOUT[1] + 80, ABOUT[0] + 97, ABOUT[1] + 161)
PEAK_MEMORY_KB = 1_000_000


def plant_link(target):
    return lambda path: os.symlink(target, path)


def plant_fifo(path):
    os.mkfifo(path, 0o600)


def plant_folder(path):
    os.mkdir(path)


def plant_credits(text):
    def plant(path):
        with open(path, "w", encoding="utf-8") as credits:
            credits.write(text)
    return plant


def plant_sparse_photograph(path, size=1 << 30):
    """A gigabyte that starts like a bitmap and costs no disk."""
    with open(path, "wb") as photo:
        photo.write(b"BM")
        photo.truncate(size)


class HostileCredits(ChainTest):
    def open_about(self, folder_plant):
        folder = self.folder(help_course())
        folder_plant(folder.path)
        shell = self.start(folder)
        self.wait_for_main(shell)
        self.assertEqual([w for w in shell.windows() if (w[3], w[4]) != (543, 550)], [], "no message before the window")
        self.open_help()
        wait_until(lambda: self.window_at(shell, (412, 391)), what="help")
        self.desktop.click(HELP[0] + 116, HELP[1] + 360)
        wait_until(lambda: self.window_at(shell, (359, 248)), what="about")
        time.sleep(0.5)
        return shell

    def photographs(self):
        """The picture square with the first author's photograph, then with the second's."""
        shots = []
        for label in ((240, 90), (200, 131)):
            self.desktop.click(ABOUT[0] + label[0], ABOUT[1] + label[1])
            time.sleep(0.3)
            shots.append(self.desktop.screenshot(SQUARE))
        return shots

    def peak_memory_kb(self, shell):
        with open(f"/proc/{shell.pid}/status") as status:
            return next(int(line.split()[1]) for line in status if line.startswith("VmHWM:"))

    def close(self, shell):
        memory = self.peak_memory_kb(shell)
        shell.stop()
        self.assertLess(memory, PEAK_MEMORY_KB, "the shell's peak memory")

    def test_unusable_credits_leave_the_neutral_texts(self):
        baseline = self.open_about(lambda root: None)
        neutral = self.desktop.screenshot(LABELS)
        self.close(baseline)
        cases = {
            "a link to /dev/zero": plant_link("/dev/zero"),
            "a link out of the course": plant_link("/etc/passwd"),
            "a FIFO": plant_fifo,
            "a folder": plant_folder,
        }
        for what, plant in cases.items():
            with self.subTest(what):
                shell = self.open_about(lambda root: plant(os.path.join(root, "credits.txt")))
                self.assertFalse(differs(neutral, self.desktop.screenshot(LABELS), LABELS, tolerance=4), "neutral texts")
                self.close(shell)

    def test_unusable_photographs_leave_the_silhouettes(self):
        baseline = self.open_about(plant_credits_and(""))
        silhouettes = self.photographs()
        self.close(baseline)
        cases = {
            "links to /dev/zero": ("first-author-photo: ../../../../../../../../dev/zero\n"
                                   "second-author-photo: zero.bmp\n", lambda root: os.symlink("/dev/zero", os.path.join(root, "zero.bmp"))),
            "a FIFO and a folder": ("first-author-photo: fifo.bmp\nsecond-author-photo: html\n",
                                    lambda root: plant_fifo(os.path.join(root, "fifo.bmp"))),
            "a gigabyte": ("first-author-photo: big.bmp\nsecond-author-photo: big.bmp\n",
                           lambda root: plant_sparse_photograph(os.path.join(root, "big.bmp"))),
        }
        for what, (lines, plant) in cases.items():
            with self.subTest(what):
                shell = self.open_about(plant_credits_and(lines, plant))
                for shown, silhouette in zip(self.photographs(), silhouettes):
                    self.assertFalse(differs(silhouette, shown, SQUARE, tolerance=4), "the silhouette")
                self.close(shell)


def plant_credits_and(lines, plant=lambda root: None):
    def plant_all(root):
        plant_credits("first-author: Первый\nsecond-author: Второй\n" + lines)(os.path.join(root, "credits.txt"))
        plant(root)
    return plant_all


if __name__ == "__main__":
    unittest.main()
