"""The clips in the course folder: where the viewer looks for them, how long and how big
they are, and that each decodes to its last frame."""

import json
import os
import subprocess
import unittest

from scenes.catalogue import all_clips

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..", ".."))
LARGEST_CLIP = 1_500_000


class ClipCatalogue(unittest.TestCase):
    def test_names_and_places(self):
        for clip in all_clips():
            with self.subTest(clip.name):
                if clip.name == "emblema":
                    self.assertEqual(clip.output, "content/emblema.avi")
                    self.assertTrue(2.0 <= clip.duration <= 3.0)
                    self.assertEqual(clip.size[0], clip.size[1])
                    self.assertEqual(clip.size[0] % 75, 0, "the about window scales it into 75 x 75")
                    continue
                self.assertRegex(clip.name, r"^(sp[123]|\d{3}a)$")
                self.assertEqual(clip.output, f"content/animation/{clip.name}.avi")
                self.assertEqual(clip.size, (600, 400))
                if clip.name.startswith("sp"):
                    self.assertTrue(5.0 <= clip.duration <= 20.0)
        names = [clip.name for clip in all_clips()]
        self.assertEqual(len(names), len(set(names)))


def probe(path):
    result = subprocess.run(["ffprobe", "-v", "error", "-count_frames", "-select_streams", "v:0", "-show_entries",
                             "stream=codec_name,width,height,nb_read_frames", "-of", "json", path],
                            check=True, capture_output=True, text=True)
    return json.loads(result.stdout)["streams"][0]


class GeneratedClips(unittest.TestCase):
    """Checks the files make_clips.py wrote; a clip not generated yet is skipped."""

    def test_each_clip_decodes_whole_and_is_small(self):
        for clip in all_clips():
            path = os.path.join(ROOT, clip.output)
            with self.subTest(clip.name):
                if not os.path.exists(path):
                    self.skipTest(f"{clip.output} not generated; run tools/clips/make_clips.py")
                decoding = subprocess.run(["ffmpeg", "-v", "error", "-i", path, "-f", "null", "-"],
                                          capture_output=True, text=True)
                self.assertEqual(decoding.returncode, 0)
                self.assertEqual(decoding.stderr.strip(), "")
                stream = probe(path)
                self.assertEqual(stream["codec_name"], "mpeg4")
                self.assertEqual((stream["width"], stream["height"]), clip.size)
                self.assertEqual(int(stream["nb_read_frames"]), clip.frame_count(),
                                 "the file is older than its generator: run make_clips.py again")
                self.assertLess(os.path.getsize(path), LARGEST_CLIP)


if __name__ == "__main__":
    unittest.main()
