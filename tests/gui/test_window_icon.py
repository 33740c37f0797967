"""The course's icon on every program's windows (_NET_WM_ICON), which taskbars and window
switchers show, while WM_CLASS keeps naming each program."""
import os
import tempfile
import unittest

from harness import DesktopTest, near

LIGHT = (193, 212, 255)
DARK = (68, 89, 172)


def argb(pixel):
    return (pixel >> 24) & 0xFF, ((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF)


class WindowIcon(DesktopTest):
    def assert_course_icon(self, window_id):
        icons = self.desktop.icons(window_id)
        self.assertTrue({(16, 16), (32, 32), (48, 48)} <= set(icons), f"icon sizes: {sorted(icons)}")
        for (width, height), pixels in icons.items():
            with self.subTest(size=width):
                self.assertEqual(len(pixels), width * height)
                corner_alpha, _ = argb(pixels[0])
                self.assertEqual(corner_alpha, 0, "transparent outside the disc")
                # The upper lobe runs light through the middle column above the nucleus.
                alpha, colour = argb(pixels[(height * 3 // 10) * width + width // 2])
                self.assertEqual(alpha, 255)
                self.assertTrue(near(colour, LIGHT, 40), f"upper lobe {colour}")
                alpha, colour = argb(pixels[(height * 8 // 10) * width + width // 2])
                self.assertTrue(near(colour, DARK, 40), f"dark below the back lobe {colour}")

    def test_each_program_shows_the_course_icon_and_keeps_its_class(self):
        folder = self.folder(programs=("ulix", "viewer", "q7"))
        no_store = {"ULIX_MACHINE_REGISTRY": os.path.join(tempfile.mkdtemp(prefix="ulix-store-"), "none.reg")}
        programs = [
            ("ulix", (), (543, 550)),
            ("viewer", ("sp1.avi",), (640, 523)),
            ("q7", ("s_",), (600, 460)),
        ]
        for name, args, size in programs:
            with self.subTest(name):
                program = self.start(folder, name, args=args, env=no_store)
                window = program.wait_for_window(*size)
                self.assert_course_icon(window[0])
                self.assertEqual(self.desktop.window_class(window[0]), (name, name))


if __name__ == "__main__":
    unittest.main()
