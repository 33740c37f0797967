#!/usr/bin/env python3
"""Screenshots of every page of the course, and a report of pages wider than their view.

Needs Debian's chromium. Chromium alone does not read undeclared pages as
Windows-1251 the way the shell does, so the pages are converted into a
temporary UTF-8 copy of the course first. A page "overflows" when its content
is wider than the view it is shown in (lessons 481 x 401, help 347 x 281),
scroll bar included. Headless chromium has no windows narrower than 500
pixels, so each page is shown in a frame of the view's size.

    python3 tools/course/preview_pages.py [--content DIR] [--out DIR]
"""

import argparse
import re
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

REPOSITORY = Path(__file__).resolve().parents[2]
LESSON_VIEW = (481, 401)
HELP_VIEW = (347, 281)
MEASURE = ("<script>window.addEventListener('load', function () {"
           "var root = document.documentElement;"
           "parent.postMessage('width=' + root.scrollWidth + ' view=' + root.clientWidth, '*');});</script>")
FRAME = """<!DOCTYPE html><html><head><title>waiting</title>
<script>window.addEventListener('message', function (m) {{ document.title = m.data; }});</script>
<style>body {{ margin: 0; overflow: hidden; background: #4459AC; }} iframe {{ display: block; border: 0; background: #FFFFFF; }}</style></head>
<body><iframe src="{page}" width="{width}" height="{height}"></iframe></body></html>"""
CHARSET = re.compile(rb"<meta[^>]*charset=([\w-]+)[^>]*>", re.IGNORECASE)


def utf8_copy(source_root, target_root):
    shutil.copytree(source_root, target_root, dirs_exist_ok=True)
    for page in Path(target_root).rglob("*.htm"):
        raw = page.read_bytes()
        declared = CHARSET.search(raw)
        text = raw.decode(declared.group(1).decode() if declared else "cp1251")
        text = CHARSET.sub(b"", text.encode("utf-8")).decode("utf-8")
        text = text.replace("<head>", '<head>\n<meta charset="utf-8">', 1)
        page.write_text(text.replace("</body>", MEASURE + "</body>"), encoding="utf-8")


def chromium(*arguments):
    command = ["chromium", "--headless", "--no-sandbox", "--disable-gpu", *arguments]
    return subprocess.run(command, capture_output=True, text=True, timeout=60).stdout


def framed(root, page, width, height):
    frame = Path(root) / f"frame-{page.parent.name}-{page.stem}-{height}.html"
    frame.write_text(FRAME.format(page=page.relative_to(root).as_posix(), width=width, height=height),
                     encoding="utf-8")
    return frame


def measured_widths(root, page, view):
    dom = chromium("--window-size=600,500", "--virtual-time-budget=3000", "--dump-dom",
                   framed(root, page, *view).as_uri())
    found = re.search(r"<title>width=(\d+) view=(\d+)</title>", dom)
    return (int(found.group(1)), int(found.group(2))) if found else (None, None)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--content", type=Path, default=REPOSITORY / "content")
    parser.add_argument("--out", type=Path, default=Path(tempfile.gettempdir()) / "course-preview")
    parser.add_argument("--height", type=int, default=401, help="screenshot height; larger shows whole pages")
    arguments = parser.parse_args()
    if not shutil.which("chromium"):
        sys.exit("chromium is not installed: apt-get install chromium")
    arguments.out.mkdir(parents=True, exist_ok=True)
    overflowing = []
    with tempfile.TemporaryDirectory() as temporary:
        utf8_copy(arguments.content, temporary)
        for page in sorted(Path(temporary).glob("*/*.htm")):
            view = HELP_VIEW if page.name.startswith("help") else LESSON_VIEW
            height = max(view[1], arguments.height)
            shot = arguments.out / f"{page.parent.name}-{page.stem}.png"
            chromium(f"--window-size={view[0]},{height}", "--virtual-time-budget=3000",
                     f"--screenshot={shot}", framed(temporary, page, view[0], height).as_uri())
            content_width, view_width = measured_widths(temporary, page, view)
            state = "ok" if content_width is not None and content_width <= view_width else "OVERFLOWS"
            print(f"{page.parent.name}/{page.name}: content {content_width} px in {view_width} px: {state}")
            if state != "ok":
                overflowing.append(page.name)
    print(f"screenshots in {arguments.out}")
    return 1 if overflowing else 0


if __name__ == "__main__":
    sys.exit(main())
