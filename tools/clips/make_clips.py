#!/usr/bin/env python3
"""Renders the tutorial's animation clips and encodes them with ffmpeg.

Run from the repository root as `python3 tools/clips/make_clips.py [--only NAME ...]`.
The clips go to content/animation/ (sp1.avi, sp2.avi, sp3.avi and the lesson clips such
as 009a.avi) and content/emblema.avi. Every frame is a pure function of its time, so
the same program writes the same files on every run.
"""

import argparse
import multiprocessing
import os
import sys
import time

SYSTEM_PYTHON = "/usr/bin/python3"

try:
    import numpy  # noqa: F401  (checked here so the message below can say what is missing)
    from PIL import Image  # noqa: F401
except ImportError:
    # Debian's python3-pil and python3-numpy serve only Debian's interpreter; a python3 of
    # its own found first on PATH (pyenv, a virtualenv) lacks them, so run again under Debian's.
    if __name__ == "__main__" and os.path.realpath(sys.executable) != os.path.realpath(SYSTEM_PYTHON) \
            and os.access(SYSTEM_PYTHON, os.X_OK):
        os.execv(SYSTEM_PYTHON, [SYSTEM_PYTHON, *sys.argv])
    raise ImportError("PIL or numpy is missing: install Debian's python3-pil and python3-numpy "
                      f"and run this with {SYSTEM_PYTHON}")

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from clipkit.encoder import ClipEncoder, EncodeError  # noqa: E402
from scenes.catalogue import all_clips, clip_named  # noqa: E402

REPOSITORY_ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))


def _render(job):
    """Worker: one frame of one clip, as raw RGB bytes (the clip is found again by name,
    which is cheaper to send than the clip)."""
    name, index = job
    return clip_named(name).frame_at(index).tobytes()


def make_clip(clip, root, pool):
    path = os.path.join(root, clip.output)
    count = clip.frame_count()
    started = time.monotonic()
    with ClipEncoder(path, clip.size, clip.fps) as encoder:
        for frame_bytes in pool.imap(_render, [(clip.name, index) for index in range(count)], chunksize=4):
            encoder.write_bytes(frame_bytes)
    seconds = time.monotonic() - started
    print(f"{clip.output}: {count} frames, {count / clip.fps:.1f} s, {os.path.getsize(path) / 1024:.0f} KiB, "
          f"made in {seconds:.1f} s", flush=True)


def parse_arguments(arguments):
    names = [clip.name for clip in all_clips()]
    parser = argparse.ArgumentParser(description="Render the tutorial's animation clips into the course folder.")
    parser.add_argument("--only", action="append", choices=names, metavar="NAME",
                        help="make only this clip (may be given more than once): " + ", ".join(names))
    parser.add_argument("--root", default=REPOSITORY_ROOT, help="repository root to write into (default: %(default)s)")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1, help="frames rendered at once")
    return parser.parse_args(arguments)


def main(arguments):
    options = parse_arguments(arguments)
    clips = [clip for clip in all_clips() if not options.only or clip.name in options.only]
    with multiprocessing.Pool(max(1, options.jobs)) as pool:
        try:
            for clip in clips:
                make_clip(clip, options.root, pool)
        except EncodeError as error:
            print(f"make_clips: {error}", file=sys.stderr)
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
