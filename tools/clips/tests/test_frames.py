"""What a student sees in the frames: text inside the picture and in the font, lit lobes
without rings, the nearer shape in front, and the emblem's seamless loop."""

import unittest

import numpy as np

from clipkit.camera import Camera
from clipkit.frame import Frame, Layer
from clipkit.overlay import font, parse_markup
from clipkit.palette import WHITE
from clipkit.shapes import Ball, Lobe
from scenes.catalogue import all_clips, clip_named
from scenes.hybridization import GATHER_END, MIX_END, HybridizationClip

MISSING_GLYPH = "\U0010FFFD"   # a code point no font has: it draws as the font's empty box
SAMPLE_SECONDS = 0.5


def sampled_frames(clip):
    """Drawn frames every SAMPLE_SECONDS, and the last one."""
    count = clip.frame_count()
    step = max(1, int(SAMPLE_SECONDS * clip.fps))
    for index in sorted(set(range(0, count, step)) | {count - 1}):
        yield index, clip.drawn_frame(index)


class TextInFrames(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.texts = {clip.name: [(index, text, box) for index, frame in sampled_frames(clip)
                                 for text, box in frame.overlay.texts]
                     for clip in all_clips()}

    def test_every_text_lies_inside_the_frame(self):
        for clip in all_clips():
            width, height = clip.size
            for index, text, (left, top, right, bottom) in self.texts[clip.name]:
                with self.subTest(clip=clip.name, frame=index, text=text):
                    self.assertGreaterEqual(left, 2)
                    self.assertGreaterEqual(top, 0)
                    self.assertLessEqual(right, width - 2)
                    self.assertLessEqual(bottom, height)

    def test_the_font_has_every_character_shown(self):
        characters = {c for entries in self.texts.values() for _, text, _ in entries for c in text if not c.isspace()}
        for bold in (False, True):
            face = font(20, bold)
            missing = bytes(face.getmask(MISSING_GLYPH))
            for character in sorted(characters):
                with self.subTest(character=character, bold=bold):
                    self.assertNotEqual(bytes(face.getmask(character)), missing)


class Markup(unittest.TestCase):
    def test_sub_and_superscripts(self):
        cases = [("BeCl₂", [("BeCl₂", "normal")]),
                 ("p_{x}", [("p", "normal"), ("x", "sub")]),
                 ("d_{xy}-орбиталь", [("d", "normal"), ("xy", "sub"), ("-орбиталь", "normal")]),
                 ("3s^2", [("3s", "normal"), ("2", "sup")]),
                 ("a_", [("a_", "normal")])]
        for text, runs in cases:
            with self.subTest(text):
                self.assertEqual(parse_markup(text), runs)

    def test_unclosed_brace_is_reported(self):
        with self.assertRaisesRegex(ValueError, "unclosed"):
            parse_markup("p_{x")


class Shading(unittest.TestCase):
    def render(self, shapes, camera=None):
        frame = Frame((200, 120), WHITE, supersample=1)
        frame.render(camera or Camera(scale=50.0, centre=(100.0, 60.0)), [Layer(shapes)])
        return np.asarray(frame.image(), dtype=int)

    def test_a_lobe_is_lit_smoothly_along_its_length(self):
        """Spheres strung along a lobe must not show as rings. Along lines parallel to the
        axis the brightness rises to the highlight and falls once; rings would make it
        rise and fall at every sphere."""
        pixels = self.render([Lobe((-1.6, 0.0, 0.0), (1.0, 0.0, 0.0), 3.2, 1.6, (50, 100, 220))])
        for row_number in (40, 50, 60, 70, 80):
            row = pixels[row_number, :, 2]
            inside = np.flatnonzero(row < 250 if row_number < 60 else row < 255)
            steps = np.diff(row[inside[0] + 4:inside[-1] - 4])
            signs = np.sign(steps[np.abs(steps) >= 2])
            turns = np.count_nonzero(signs[1:] != signs[:-1])
            with self.subTest(row=row_number):
                self.assertLessEqual(turns, 1, f"brightness turns {turns} times along the lobe")

    def test_the_nearer_shape_hides_the_farther(self):
        red, blue = (220, 40, 40), (40, 40, 220)
        for distance in (None, 8.0):
            with self.subTest(perspective=distance is not None):
                near = Ball((0.0, 0.0, 1.0), 0.6, red)
                far = Ball((0.0, 0.0, -1.0), 0.9, blue)
                for order in ([near, far], [far, near]):
                    pixels = self.render(order, Camera(scale=50.0, centre=(100.0, 60.0), distance=distance))
                    centre = pixels[60, 100]
                    self.assertGreater(centre[0], centre[2], "the near red ball must be in front")


class Emblem(unittest.TestCase):
    def test_the_loop_has_no_seam(self):
        clip = clip_named("emblema")
        first = np.asarray(clip.frame_at(0), dtype=int)
        after_last = np.asarray(clip.frame_at(clip.frame_count()), dtype=int)
        self.assertEqual(np.abs(first - after_last).max(), 0, "the frame after the last must be the first")
        second = np.asarray(clip.frame_at(1), dtype=int)
        last = np.asarray(clip.frame_at(clip.frame_count() - 1), dtype=int)
        step_in = np.abs(second - first).mean()
        step_across = np.abs(first - last).mean()
        self.assertGreater(step_in, 0.0, "the electrons must move")
        self.assertLess(abs(step_across - step_in), 0.5 * step_in, "last to first must be an ordinary step")

    def test_it_keeps_to_the_skin_colours(self):
        pixels = np.asarray(clip_named("emblema").frame_at(7), dtype=int).reshape(-1, 3)
        light, dark = np.array([193, 212, 255]), np.array([68, 89, 172])
        # Every pixel is a blend of the two: its distance from the line between them is small.
        along = np.clip((pixels - dark) @ (light - dark) / np.dot(light - dark, light - dark), 0.0, 1.0)
        off_line = np.linalg.norm(pixels - (dark + along[:, None] * (light - dark)), axis=1)
        self.assertLess(off_line.max(), 4.0)


if __name__ == "__main__":
    unittest.main()


class CaptionsOverTheirScene(unittest.TestCase):
    """A caption that can be read must stand over what it names, not over empty axes between two
    scenes: lobes are the only strongly coloured things below the title and above the captions."""

    SCENE_ROWS = slice(60, 340)
    COLOURED = 90        # the spread of a pixel's channels that only a lit lobe reaches
    SHAPE_PIXELS = 1000  # a shape grown to about half its size; a molecule at full size has many times more
    STEP = 0.2           # seconds between the moments looked at
    DRAWN_IN_CELLS = {"009a"}  # sulfur's cells and arrows: no lobes to look for

    def coloured_pixels(self, clip, seconds):
        pixels = np.asarray(clip.frame_at(int(round(seconds * clip.fps))), dtype=int)[self.SCENE_ROWS]
        return int(((pixels.max(axis=2) - pixels.min(axis=2)) > self.COLOURED).sum())

    @staticmethod
    def between_descriptions(clip, seconds):
        """The hybridization clips leave the atom bare for a moment on purpose: the atomic
        orbitals are gone before the hybrid set comes in, so that nothing seems to turn into it."""
        return isinstance(clip, HybridizationClip) and GATHER_END < seconds < MIX_END

    def test_every_caption_that_can_be_read_has_its_shapes_under_it(self):
        for clip in all_clips():
            captions = getattr(clip, "captions", None)
            if captions is None or clip.name in self.DRAWN_IN_CELLS:
                continue
            for start, end, text in captions.entries:
                # from when the caption has half faded in until it has half faded out
                readable_from, readable_to = start + captions.fade / 2, min(end, clip.duration) - captions.fade / 2
                moments = int((readable_to - readable_from) / self.STEP) + 1
                for seconds in np.linspace(readable_from, readable_to, moments):
                    if self.between_descriptions(clip, seconds):
                        continue
                    with self.subTest(clip=clip.name, caption=text, seconds=round(seconds, 2)):
                        self.assertGreater(self.coloured_pixels(clip, seconds), self.SHAPE_PIXELS)
