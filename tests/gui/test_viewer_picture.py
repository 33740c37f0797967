"""Where the viewer puts a clip's picture in its 600 x 400 panel, judged from screenshots:
reduced to fit with its aspect kept when larger, at its natural size when it fits, widened
when its pixels are wider than high, always centred."""
import os
import subprocess
import tempfile

from harness import DesktopTest, near, wait_until

VIEW = (238, 129)
PANEL = (VIEW[0] + 20, VIEW[1] + 54, VIEW[0] + 620, VIEW[1] + 454)
RED = (255, 0, 0)
# The panel's outline: a rounded rectangle from 3, 3 to 598, 398 of the panel, which hides
# the outermost pixels of a picture as large as the panel.
OUTLINE = (3, 3, 598, 398)


def make_red_clip(path, size, codec, aspect=None):
    picture = f"color=c=red:s={size}:r=25:d=1" + (f",setsar={aspect}" if aspect else "")
    subprocess.run(["ffmpeg", "-v", "error", "-y", "-f", "lavfi", "-i", picture, "-c:v", codec, "-q:v", "2", path],
                   check=True)


def red_box(shot):
    """The rectangle of red pixels in the panel, in panel coordinates: left, top, width, height."""
    panel = shot.crop(PANEL)
    found = [(x, y) for y in range(0, panel.height, 1) for x in range(panel.width)
             if near(panel.getpixel((x, y)), RED, tolerance=60)]
    if not found:
        return None
    xs, ys = [x for x, _ in found], [y for _, y in found]
    return min(xs), min(ys), max(xs) - min(xs) + 1, max(ys) - min(ys) + 1


class PicturePlacement(DesktopTest):
    def setUp(self):
        super().setUp()
        self.work = tempfile.mkdtemp(prefix="ulix-picture-")
        self.store = os.path.join(self.work, "registry.reg")
        with open(self.store, "w") as store:
            store.write('REGEDIT4\n\n[SOFTWARE\\Tindrel\\Ulix]\n"variant"="full"\n')

    def placement(self, size, codec, aspect=None):
        course = os.path.join(self.work, f"course-{size}-{aspect}")
        os.makedirs(os.path.join(course, "animation"))
        make_red_clip(os.path.join(course, "animation", "clip.avi"), size, codec, aspect)
        folder = self.folder(course, programs=("viewer",))
        viewer = self.start(folder, "viewer", args=["clip.avi"], env={"ULIX_MACHINE_REGISTRY": self.store})
        viewer.wait_for_window(640, 523)
        # The first picture is shown after Open, before any button is pressed.
        wait_until(lambda: red_box(self.desktop.screenshot(PANEL)) is not None, what="the first picture")
        shot = self.desktop.screenshot(PANEL)
        if os.environ.get("ULIX_SHOTS"):
            shot.save(os.path.join(os.environ["ULIX_SHOTS"], f"picture-{size}-{aspect}.png"))
        viewer.stop()
        return red_box(shot), shot

    def assert_box(self, box, placed):
        """The red seen is the picture placed at `placed`, within the panel's outline."""
        left, top = max(placed[0], OUTLINE[0]), max(placed[1], OUTLINE[1])
        right = min(placed[0] + placed[2], OUTLINE[2])
        bottom = min(placed[1] + placed[3], OUTLINE[3])
        expected = (left, top, right - left, bottom - top)
        for got, want, name in zip(box, expected, ("left", "top", "width", "height")):
            self.assertLessEqual(abs(got - want), 2, f"{name}: {box} against {expected}")

    def test_a_larger_picture_is_reduced_to_fit_keeping_its_aspect(self):
        box, shot = self.placement("1024x768", "mpeg4")
        self.assert_box(box, (33, 0, 533, 400))
        # Beside it the panel keeps its own colour.
        self.assertEqual(shot.getpixel((PANEL[0] + 10, PANEL[1] + 200)), shot.getpixel((PANEL[0] + 590, PANEL[1] + 200)))
        self.assertFalse(near(shot.getpixel((PANEL[0] + 10, PANEL[1] + 200)), RED, tolerance=60))

    def test_placement_by_size_and_pixel_aspect(self):
        # size, codec, pixel aspect, where the picture lies in the panel
        cases = [
            ("97x61", "mjpeg", None, (251, 169, 97, 61)),  # fits: natural size, centred
            ("1280x200", "mpeg4", None, (0, 153, 600, 94)),  # wide: the width fills the panel
            ("200x200", "mpeg4", "2", (100, 100, 400, 200)),  # pixels twice as wide: widened
            ("600x400", "mpeg4", "2", (0, 100, 600, 200)),  # widened past the panel: reduced
        ]
        for size, codec, aspect, placed in cases:
            with self.subTest(size=size, aspect=aspect):
                box, _ = self.placement(size, codec, aspect)
                self.assert_box(box, placed)
