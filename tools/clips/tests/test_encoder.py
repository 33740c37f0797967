"""Encoding through ffmpeg: clips that decode again, errors a person can act on, and no
broken clip left where a good one was."""

import os
import subprocess
import tempfile
import unittest

from PIL import Image

from clipkit.encoder import ClipEncoder, EncodeError

SIZE = (64, 48)
COLOURS = [(200, 30, 30), (30, 200, 30), (30, 30, 200)]


def decoded_frames(path):
    raw = subprocess.run(["ffmpeg", "-v", "error", "-i", path, "-f", "rawvideo", "-pix_fmt", "rgb24", "-"],
                         check=True, capture_output=True).stdout
    size = SIZE[0] * SIZE[1] * 3
    return [raw[k:k + size] for k in range(0, len(raw), size)]


class Encoding(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.path = os.path.join(self.folder.name, "clip.avi")

    def tearDown(self):
        self.folder.cleanup()

    def encode(self, colours):
        with ClipEncoder(self.path, SIZE, 25) as encoder:
            for colour in colours:
                encoder.write(Image.new("RGB", SIZE, colour))

    def test_frames_come_back_in_order(self):
        self.encode(COLOURS)
        frames = decoded_frames(self.path)
        self.assertEqual(len(frames), len(COLOURS))
        for frame, colour in zip(frames, COLOURS):
            middle = frame[(SIZE[1] // 2 * SIZE[0] + SIZE[0] // 2) * 3:][:3]
            for got, wanted in zip(middle, colour):
                self.assertAlmostEqual(got, wanted, delta=12)

    def test_a_failed_run_keeps_the_clip_that_was_there(self):
        self.encode(COLOURS)
        with open(self.path, "rb") as clip:
            before = clip.read()
        with self.assertRaises(RuntimeError):
            with ClipEncoder(self.path, SIZE, 25) as encoder:
                encoder.write(Image.new("RGB", SIZE, COLOURS[0]))
                raise RuntimeError("drawing failed half way")
        with open(self.path, "rb") as clip:
            self.assertEqual(clip.read(), before)
        self.assertEqual(os.listdir(self.folder.name), ["clip.avi"])

    def test_wrong_frames_are_refused_with_a_reason(self):
        cases = [("odd size", (63, 48), None, "must be even"),
                 ("frame of another size", SIZE, Image.new("RGB", (32, 48)), "needs RGB 64x48"),
                 ("frame with transparency", SIZE, Image.new("RGBA", SIZE), "needs RGB 64x48")]
        for name, size, frame, message in cases:
            with self.subTest(name):
                with self.assertRaisesRegex(EncodeError, message):
                    with ClipEncoder(self.path, size, 25) as encoder:
                        encoder.write(frame)
                self.assertFalse(os.path.exists(self.path + ".partial"))

    def test_an_unwritable_place_is_reported(self):
        blocked = os.path.join(self.folder.name, "file")
        open(blocked, "w").close()
        with self.assertRaisesRegex(EncodeError, "cannot make the folder"):
            with ClipEncoder(os.path.join(blocked, "clip.avi"), SIZE, 25) as encoder:
                encoder.write(Image.new("RGB", SIZE))


class FfmpegFailure(unittest.TestCase):
    def test_ffmpeg_refusing_the_output_is_reported_with_its_words(self):
        """/proc takes no new files: ffmpeg fails on opening the clip, after frames were sent."""
        with self.assertRaisesRegex(EncodeError, r"/proc/clip\.avi: ffmpeg (failed|stopped reading frames)"):
            with ClipEncoder("/proc/clip.avi", SIZE, 25) as encoder:
                for _ in range(50):
                    encoder.write(Image.new("RGB", SIZE))


if __name__ == "__main__":
    unittest.main()
