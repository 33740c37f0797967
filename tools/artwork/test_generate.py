#!/usr/bin/env python3
"""Checks the skin pictures that generate.py draws: names, sizes, file formats, the
lit/unlit difference the screenshot tests rely on, which field each control lands on,
and that the pictures in the repository are the ones the script draws now.

Run as python3 tools/artwork/test_generate.py (it moves to Debian's interpreter, which
has PIL, when the first python3 lacks it).
"""

import os
import re
import struct
import subprocess
import sys
import tempfile
import unittest

from system_python import use_interpreter_with_pil

if __name__ == "__main__":
    use_interpreter_with_pil()

from PIL import Image, ImageChops  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
REPOSITORY = os.path.abspath(os.path.join(HERE, "..", ".."))
GENERATOR = os.path.join(HERE, "generate.py")

LIGHT = (193, 212, 255)
DARK = (68, 89, 172)
WHITE = (255, 255, 255)

FACE = (50, 50)
# (folder, lit, unlit) of every round command face.
FACE_PAIRS = [("shell/pictures", f"i{n}.jpg", f"ii{n}.jpg") for n in range(1, 5)] + [
    ("shell/pictures", "l1.bmp", "li1.bmp"),
    ("shell/pictures", "l2.jpg", "li2.jpg"),
    ("shell/pictures", "l3.jpg", "li3.jpg"),
    ("shell/pictures", "l4.jpg", "li4.jpg"),
    ("shell/pictures", "r1.jpg", "ri1.jpg"),
    ("shell/pictures", "r2.jpg", "ri2.jpg"),
    ("shell/pictures", "r3.jpg", "ri3.jpg"),
] + [("viewer/pictures", f"i{n}.jpg", f"ii{n}.jpg") for n in range(1, 4)] + [
    ("q7/pictures", f"i{n}.jpg", f"ii{n}.jpg") for n in range(1, 4)] + [
    ("q7/pictures", "s.jpg", "si.jpg"),
    ("q7/pictures", "cl.jpg", "cli.jpg"),
]

# Faces that show the same control in two programs and so must look the same; every
# other face differs from every other.
SHARED_FACES = {
    "q7/pictures/s.jpg": "shell/pictures/r1.jpg",
    "q7/pictures/si.jpg": "shell/pictures/ri1.jpg",
    "q7/pictures/cl.jpg": "shell/pictures/r2.jpg",
    "q7/pictures/cli.jpg": "shell/pictures/ri2.jpg",
}

# path -> (size, format) for every other picture; formats: jpeg, bmp24, bmp8.
OTHER_PICTURES = {
    "shell/pictures/fon.jpg": ((542, 550), "jpeg"),
    "shell/pictures/dots.jpg": ((10, 50), "jpeg"),
    "shell/pictures/emblem.bmp": ((50, 50), "bmp24"),
    "shell/pictures/fon2.jpg": ((410, 390), "jpeg"),
    "shell/pictures/sbabout.bmp": ((120, 41), "bmp24"),
    "shell/pictures/sbclose.bmp": ((120, 42), "bmp24"),
    "shell/pictures/about.jpg": ((360, 250), "jpeg"),
    "shell/pictures/silhouette1.bmp": ((360, 447), "bmp8"),
    "shell/pictures/silhouette2.bmp": ((407, 576), "bmp8"),
    "skin/pictures/close.jpg": ((15, 15), "jpeg"),
    "skin/pictures/min.jpg": ((15, 15), "jpeg"),
    "viewer/pictures/fon.jpg": ((640, 523), "jpeg"),
    "q7/pictures/fon.jpg": ((600, 460), "jpeg"),
}
# The application icon: square PNGs with transparency, and the scalable SVG.
ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)
ICON_PICTURES = {f"package/icons/ulix-{size}.png": ((size, size), "png") for size in ICON_SIZES}
ICON_SVG = "package/icons/ulix.svg"


def expected_pictures():
    pictures = dict(OTHER_PICTURES, **ICON_PICTURES)
    for folder, lit, unlit in FACE_PAIRS:
        for name in (lit, unlit):
            pictures[f"{folder}/{name}"] = (FACE, "bmp24" if name.endswith(".bmp") else "jpeg")
    return pictures


def generate_into(root):
    subprocess.run([sys.executable, GENERATOR, "--root", root], check=True, stdout=subprocess.DEVNULL)


def files_under(root):
    found = set()
    for folder, _, names in os.walk(root):
        found.update(os.path.relpath(os.path.join(folder, name), root) for name in names)
    return found


def jpeg_frame_markers(data):
    """The start-of-frame markers of a JPEG, read segment by segment up to the scan."""
    markers = []
    at = 2
    while at + 4 <= len(data) and data[at] == 0xFF:
        marker = data[at + 1]
        if marker == 0xDA:
            break
        if 0xC0 <= marker <= 0xCF and marker not in (0xC4, 0xC8, 0xCC):
            markers.append(marker)
        at += 2 + struct.unpack(">H", data[at + 2:at + 4])[0]
    return markers


def bmp_header(data):
    """(bits per pixel, compression, height, colour table entries) of a BMP file."""
    height = struct.unpack("<i", data[22:26])[0]
    bits, compression = struct.unpack("<HI", data[28:34])
    colours = struct.unpack("<I", data[46:50])[0]
    return bits, compression, height, colours


def distance_to_segment(pixel, start, end):
    """How far a colour lies from the straight blend between two colours."""
    direction = [e - s for s, e in zip(start, end)]
    length_squared = sum(d * d for d in direction)
    t = sum((p - s) * d for p, s, d in zip(pixel, start, direction)) / length_squared
    t = min(1.0, max(0.0, t))
    return max(abs(p - (s + t * d)) for p, s, d in zip(pixel, start, direction))


def near(pixel, colour, tolerance):
    return max(abs(p - c) for p, c in zip(pixel, colour)) <= tolerance


class GeneratedPicturesTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        cls.root = cls.folder.name
        generate_into(cls.root)

    @classmethod
    def tearDownClass(cls):
        cls.folder.cleanup()

    def path(self, relative):
        return os.path.join(self.root, relative)

    def picture(self, relative):
        with Image.open(self.path(relative)) as picture:
            return picture.convert("RGB")

    def test_writes_exactly_the_skin_pictures(self):
        self.assertEqual(files_under(self.root), set(expected_pictures()) | {ICON_SVG})

    def test_sizes_and_formats(self):
        for relative, (size, kind) in expected_pictures().items():
            with self.subTest(relative):
                with open(self.path(relative), "rb") as file:
                    data = file.read()
                with Image.open(self.path(relative)) as picture:
                    self.assertEqual(picture.size, size)
                if kind == "png":
                    self.assertEqual(Image.open(self.path(relative)).mode, "RGBA")
                elif kind == "jpeg":
                    # Progressive (SOF2) only, in three full-resolution components.
                    self.assertEqual(jpeg_frame_markers(data), [0xC2])
                    self.assertEqual(Image.open(self.path(relative)).mode, "RGB")
                else:
                    bits, compression, height, colours = bmp_header(data)
                    self.assertEqual(compression, 0, "BI_RGB, uncompressed")
                    self.assertGreater(height, 0, "stored bottom-up")
                    self.assertEqual(bits, 24 if kind == "bmp24" else 8)
                    if kind == "bmp8":
                        self.assertEqual(colours, 256)

    def test_same_bytes_on_every_run(self):
        with tempfile.TemporaryDirectory() as second:
            generate_into(second)
            for relative in expected_pictures():
                with self.subTest(relative):
                    with open(self.path(relative), "rb") as first:
                        with open(os.path.join(second, relative), "rb") as again:
                            self.assertEqual(first.read(), again.read())

    def test_lit_and_unlit_faces_differ_on_the_rim_and_inside(self):
        for folder, lit_name, unlit_name in FACE_PAIRS:
            with self.subTest(lit_name, folder=folder):
                lit = self.picture(f"{folder}/{lit_name}")
                unlit = self.picture(f"{folder}/{unlit_name}")
                self.assertTrue(near(lit.getpixel((25, 4)), LIGHT, 16), "lit rim at 25,4")
                self.assertTrue(near(unlit.getpixel((25, 4)), DARK, 16), "unlit ring at 25,4")
                for corner in ((0, 0), (49, 0), (0, 49), (49, 49)):
                    self.assertTrue(near(lit.getpixel(corner), DARK, 16))
                    self.assertTrue(near(unlit.getpixel(corner), DARK, 16))
                # Near the centre each face is the other's negative: wherever one shows the
                # symbol or its background, the other shows the other colour.
                same = share_of_equal_shades(lit, unlit, (13, 13, 37, 37))
                self.assertLess(same, 0.1, "share of central pixels with the same shade")

    def test_every_face_shows_its_own_symbol(self):
        faces = {}
        for folder, lit_name, _ in FACE_PAIRS:
            faces[f"{folder}/{lit_name}"] = self.picture(f"{folder}/{lit_name}")
        shared = {frozenset(pair) for pair in SHARED_FACES.items()}
        names = sorted(faces)
        for index, first in enumerate(names):
            for second in names[index + 1:]:
                if frozenset((first, second)) in shared:
                    continue
                difference = ImageChops.difference(faces[first], faces[second]).getbbox()
                self.assertIsNotNone(difference, f"{first} and {second} are the same picture")

    def test_shared_faces_look_the_same_in_both_programs(self):
        for relative, original in SHARED_FACES.items():
            with self.subTest(relative):
                difference = ImageChops.difference(self.picture(relative), self.picture(original))
                self.assertLessEqual(max(high for _, high in difference.getextrema()), 2,
                                     f"{relative} no longer looks like {original}")

    def test_controls_sit_on_their_fields(self):
        # (picture, box x0, y0, x1, y1 inclusive, colour expected under every pixel)
        places = [
            ("shell/pictures/fon.jpg", (16, 48, 228, 98), DARK, "top buttons"),
            ("shell/pictures/fon.jpg", (472, 48, 529, 97), DARK, "emblem"),
            ("shell/pictures/fon.jpg", (9, 270, 18, 319), DARK, "left handle"),
            ("shell/pictures/fon.jpg", (527, 254, 536, 303), DARK, "right handle"),
            ("shell/pictures/fon.jpg", (24, 524, 300, 540), DARK, "status line"),
            ("shell/pictures/fon.jpg", (35, 115, 515, 515), LIGHT, "lesson view"),
            ("shell/pictures/fon.jpg", (168, 12, 440, 31), LIGHT, "heading"),
            ("shell/pictures/fon.jpg", (472, 14, 510, 28), LIGHT, "window glyphs"),
            ("shell/pictures/fon2.jpg", (32, 48, 378, 328), LIGHT, "help view"),
            ("shell/pictures/fon2.jpg", (168, 12, 374, 27), LIGHT, "help heading and close glyph"),
            ("shell/pictures/fon2.jpg", (56, 340, 351, 380), DARK, "help buttons"),
            ("shell/pictures/about.jpg", (136, 17, 334, 31), LIGHT, "about heading and close glyph"),
            ("shell/pictures/about.jpg", (24, 48, 336, 179), LIGHT, "labels and emblem panel"),
            ("shell/pictures/about.jpg", (216, 191, 335, 231), DARK, "about close button"),
            ("viewer/pictures/fon.jpg", (264, 16, 613, 29), LIGHT, "title and glyphs"),
            ("viewer/pictures/fon.jpg", (14, 52, 18, 456), LIGHT, "frame left of the video"),
            ("viewer/pictures/fon.jpg", (622, 52, 626, 456), LIGHT, "frame right of the video"),
            ("viewer/pictures/fon.jpg", (32, 464, 213, 513), DARK, "player buttons"),
            ("q7/pictures/fon.jpg", (200, 14, 574, 30), LIGHT, "promotion heading and glyphs"),
            ("q7/pictures/fon.jpg", (24, 52, 576, 366), LIGHT, "orbital diagrams, labels, element choice"),
            ("q7/pictures/fon.jpg", (24, 388, 193, 437), DARK, "step buttons"),
            ("q7/pictures/fon.jpg", (214, 404, 580, 422), DARK, "promotion status line"),
        ]
        for relative, box, colour, what in places:
            with self.subTest(what, picture=relative):
                region = self.picture(relative).crop((box[0], box[1], box[2] + 1, box[3] + 1))
                wrong = [pixel for pixel in region.getdata() if not near(pixel, colour, 24)]
                self.assertEqual(wrong[:3], [], f"{len(wrong)} pixels off the field")

    def test_lossless_pictures_use_only_the_skin_colours(self):
        # Pixels are the two colours or blends of them; the dialog buttons' captions add white.
        blends = {
            "shell/pictures/emblem.bmp": [(DARK, LIGHT)],
            "shell/pictures/l1.bmp": [(DARK, LIGHT)],
            "shell/pictures/li1.bmp": [(DARK, LIGHT)],
            "shell/pictures/silhouette1.bmp": [(DARK, LIGHT)],
            "shell/pictures/silhouette2.bmp": [(DARK, LIGHT)],
            "shell/pictures/sbabout.bmp": [(DARK, LIGHT), (DARK, WHITE)],
            "shell/pictures/sbclose.bmp": [(DARK, LIGHT), (DARK, WHITE)],
        }
        for relative, allowed in blends.items():
            with self.subTest(relative):
                colours = {colour for _, colour in self.picture(relative).getcolors(1 << 16)}
                stray = [c for c in colours if min(distance_to_segment(c, *pair) for pair in allowed) > 2]
                self.assertEqual(stray, [])

    def test_icon_is_a_dark_disc_on_transparency_at_every_size(self):
        for relative, ((size, _), _) in ICON_PICTURES.items():
            with self.subTest(relative):
                with Image.open(self.path(relative)) as icon:
                    icon = icon.convert("RGBA")
                    self.assertEqual(icon.getpixel((0, 0))[3], 0, "transparent corner")
                    inside_ring = icon.getpixel((size // 2, round(size * 0.8)))
                    self.assertTrue(near(inside_ring, DARK + (255,), 40),
                                    f"dark between the back lobe and the ring: {inside_ring}")

    def test_scalable_icon_is_svg_in_the_skin_colours(self):
        with open(self.path(ICON_SVG), encoding="ascii") as svg:
            text = svg.read()
        self.assertTrue(text.startswith("<svg xmlns=\"http://www.w3.org/2000/svg\""))
        self.assertEqual(set(re.findall(r"#[0-9a-f]{6}", text)), {"#4459ac", "#c1d4ff"})
        with open(os.path.join(REPOSITORY, ICON_SVG), encoding="ascii") as committed:
            self.assertEqual(committed.read(), text, "stale: run python3 tools/artwork/generate.py")

    def test_window_glyphs_stay_inside_the_area_the_viewer_shows(self):
        # The viewer shows only the top-left 14 x 14, so the last row and column must be
        # plain background.
        for relative in ("skin/pictures/close.jpg", "skin/pictures/min.jpg"):
            with self.subTest(relative):
                glyph = self.picture(relative)
                edge = [glyph.getpixel((14, y)) for y in range(15)]
                edge += [glyph.getpixel((x, 14)) for x in range(15)]
                self.assertTrue(all(near(pixel, LIGHT, 20) for pixel in edge), edge)

    def test_repository_holds_the_current_pictures(self):
        for relative in expected_pictures():
            with self.subTest(relative):
                committed_path = os.path.join(REPOSITORY, relative)
                self.assertTrue(os.path.exists(committed_path),
                                f"{relative} is missing: run python3 tools/artwork/generate.py")
                committed = Image.open(committed_path).convert("RGB")
                # Decoded pixels, not bytes, so another JPEG library version still agrees.
                difference = ImageChops.difference(committed, self.picture(relative))
                self.assertLessEqual(max(high for _, high in difference.getextrema()), 2,
                                     f"{relative} is stale: run python3 tools/artwork/generate.py")


def share_of_equal_shades(first, second, box):
    """Share of pixels in box that are on the same side of the light/dark midpoint in both."""
    threshold = (sum(LIGHT) + sum(DARK)) / 2
    pairs = list(zip(first.crop(box).getdata(), second.crop(box).getdata()))
    same = sum(1 for a, b in pairs if (sum(a) > threshold) == (sum(b) > threshold))
    return same / len(pairs)


if __name__ == "__main__":
    unittest.main()
