#!/usr/bin/env python3
"""Draws the skin's pictures at twice their size for screens of device pixel ratio 2.

Run as `python3 tools/artwork/double_size.py [--root DIR]`. Every picture that
generate.py draws, except the photograph stand-ins (which are photographs' places, shown
scaled anyway), is drawn again from the same shapes at 2 device pixels per picture pixel
and written beside it as NAME@2x.EXT: i1.jpg gets i1@2x.jpg. The windows keep their
outlines and hot zones in picture pixels and draw these on a 2x screen.
"""

import argparse
import os

from system_python import use_interpreter_with_pil

if __name__ == "__main__":
    use_interpreter_with_pil()

import generate  # noqa: E402

RATIO = 2
# Photograph stand-ins are shown scaled into their square, so a larger one adds nothing.
SINGLE_SIZE_ONLY = {"shell/pictures/silhouette1.bmp", "shell/pictures/silhouette2.bmp"}


def double_size_name(relative_path):
    stem, extension = os.path.splitext(relative_path)
    return f"{stem}@{RATIO}x{extension}"


def double_size_pictures():
    """Every 2x picture as (path relative to the repository root, image)."""
    generate.PIXEL_RATIO = RATIO
    try:
        for relative_path, picture in generate.all_pictures():
            if relative_path not in SINGLE_SIZE_ONLY:
                yield double_size_name(relative_path), picture
    finally:
        generate.PIXEL_RATIO = 1


def main():
    default_root = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=default_root, help="folder that receives shell/, skin/, viewer/ and q7/")
    root = parser.parse_args().root
    for relative_path, picture in double_size_pictures():
        generate.save(picture, os.path.join(root, relative_path))
        print(relative_path)


if __name__ == "__main__":
    main()
