#!/usr/bin/env python3
"""Builds the sample course on chemical bonding into content/html and content/test.

Run from anywhere: python3 tools/course/build_course.py [--content DIR] [--skin-pictures DIR]
Pages are written in Windows-1251, diagrams as SVG; the output is the same on every run
for the same skin pictures.
"""

import argparse
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

from coursegen.build import build_course  # noqa: E402

REPOSITORY = Path(__file__).resolve().parents[2]


def main():
    parser = argparse.ArgumentParser(description="Builds the lesson pages, diagrams, help and self-test.")
    parser.add_argument("--content", type=Path, default=REPOSITORY / "content",
                        help="content root to write into (default: the repository's content/)")
    parser.add_argument("--skin-pictures", type=Path, default=REPOSITORY / "shell" / "pictures",
                        help="folder of the shell's button faces to copy for the help pages")
    arguments = parser.parse_args()
    missing = build_course(arguments.content, arguments.skin_pictures)
    if missing:
        print("help pages use drawn stand-ins for missing button faces: " + ", ".join(missing))
    print(f"course written below {arguments.content}")


if __name__ == "__main__":
    main()
