"""The shell at two device pixels per pixel (QT_SCALE_FACTOR=2): the skin drawn from its
double-size pictures, the window and the round buttons' hot zones where they are in the
window's own pixels. A desktop at 150 % (Xft.dpi 144) on a laptop's screen: every program's
window at the largest quarter step of scale that lies whole in the screen."""
import os
import tempfile
import time
import unittest

from PIL import Image, ImageChops, ImageStat

from course import write_page
from harness import Desktop, DesktopTest, XServer, differs, wait_until
from test_viewer import ViewerTest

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


# The skin's sizes of the programs' windows.
SHELL, VIEWER, PROMOTION = (543, 550), (640, 523), (600, 460)


class DesktopAt150Percent(ViewerTest):
    def use_screen(self, width, height):
        self.desktop.close()
        self.server.stop()
        self.server = XServer(width, height)
        self.desktop = Desktop(self.server.display)
        # The desktop's font scale, as its settings write it for Qt and every toolkit; the
        # property stays while the test's own connection does.
        x = self.desktop.x
        x.screen().root.change_property(x.intern_atom("RESOURCE_MANAGER"), x.intern_atom("STRING"), 8,
                                        b"Xft.dpi:\t144\n")
        x.sync()

    def window_of(self, program, size, scale):
        shown = (round(size[0] * scale), round(size[1] * scale))
        return wait_until(lambda: next((w for w in program.windows() if (w[3], w[4]) == shown), None),
                          what=lambda: f"a {shown[0]}x{shown[1]} window, not {program.windows()}")

    def check_programs(self, screen, scales):
        self.use_screen(*screen)
        root = tempfile.mkdtemp(prefix="ulix-course-")
        write_page(root, "html/001f.htm", "001 Начало", link="#")
        clips = self.course({"clip.avi": 2})
        runs = [("ulix", self.folder(root), (), {}, SHELL), ("viewer", self.folder(clips, programs=("viewer",)),
                                                              ("clip.avi",), self.viewer_env(), VIEWER),
                ("q7", self.folder(None, programs=("q7",)), ("s_",), {}, PROMOTION)]
        for (name, folder, args, env, size), scale in zip(runs, scales):
            with self.subTest(name):
                program = self.start(folder, name, args=args, env=env)
                _, left, top, width, height = self.window_of(program, size, scale)
                self.assertTrue(left >= 0 and top >= 0 and left + width <= screen[0] and top + height <= screen[1],
                                f"{name} whole in {screen}: {width}x{height}+{left}+{top}")
                program.stop()

    def test_1366_by_768(self):
        # The shell would be 815 x 825 and the viewer 960 x 785; q7's 900 x 690 fits.
        self.check_programs((1366, 768), (1.25, 1.25, 1.5))

    def test_1024_by_600(self):
        self.check_programs((1024, 600), (1.0, 1.0, 1.25))


if __name__ == "__main__":
    unittest.main()
