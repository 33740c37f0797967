"""The shell at two device pixels per pixel (QT_SCALE_FACTOR=2): the skin drawn from its
double-size pictures, the window and the round buttons' hot zones where they are in the
window's own pixels."""
import os
import tempfile
import time
import unittest

from PIL import Image, ImageChops, ImageStat

from course import write_page
from harness import Desktop, DesktopTest, XServer, differs, wait_until

REPOSITORY = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
PICTURES = os.path.join(REPOSITORY, "shell", "pictures")


def mean_difference(first, second):
    return sum(ImageStat.Stat(ImageChops.difference(first, second)).mean) / 3


class DoubleSize(DesktopTest):
    def setUp(self):
        super().setUp()
        # A screen large enough for the main window at twice its size.
        self.desktop.close()
        self.server.stop()
        self.server = XServer(2560, 1600)
        self.desktop = Desktop(self.server.display)

    def test_buttons_drawn_from_the_double_size_pictures_with_hot_zones_unchanged(self):
        root = tempfile.mkdtemp(prefix="ulix-course-")
        write_page(root, "html/001f.htm", "001 Начало", link="#")
        shell = self.start(self.folder(root), env={"QT_SCALE_FACTOR": "2"})
        window = shell.wait_for_window(1086, 1100)
        wait_until(lambda: shell.cell() == 1, what="the start page")
        left, top = window[1], window[2]
        self.desktop.move(left + 600, top + 1090)
        time.sleep(0.5)

        def device(x, y):
            return left + 2 * x, top + 2 * y

        tile = (*device(16, 48), *device(66, 98))
        shot = self.desktop.screenshot(tile).crop(tile)
        sharp = Image.open(os.path.join(PICTURES, "ii1@2x.jpg")).convert("RGB")
        soft = Image.open(os.path.join(PICTURES, "ii1.jpg")).convert("RGB").resize((100, 100), Image.Resampling.BILINEAR)
        self.assertEqual(shot.size, sharp.size)
        self.assertLess(mean_difference(shot, sharp), 1.5, "the back button is the 2x picture")
        self.assertGreater(mean_difference(shot, soft), mean_difference(shot, sharp) + 1.0, "not the 1x one enlarged")

        # The hot zone is the circle of radius 21 in the window's own pixels.
        unlit = self.desktop.screenshot(tile)
        for distance, lit in ((22, False), (20, True)):
            self.desktop.move(left + 600, top + 1090)
            time.sleep(0.2)
            self.desktop.move(*device(41 + distance, 73))
            time.sleep(0.4)
            self.assertEqual(differs(unlit, self.desktop.screenshot(tile), tile, tolerance=40), lit,
                             f"lit at distance {distance}: {lit}")


if __name__ == "__main__":
    unittest.main()
