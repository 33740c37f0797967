"""Writes the whole course below a content root: lessons, diagrams, help, self-test."""

from pathlib import Path

from .help_pages import write_help_pages
from .lesson_page import lesson_document
from .lessons import LESSONS
from .page import write_ascii, write_windows_1251
from .pictures import provide_pictures
from .selftest import write_self_test


def write_lessons(content_root):
    html_folder = Path(content_root) / "html"
    image_folder = html_folder / "img"
    image_folder.mkdir(parents=True, exist_ok=True)
    for index, lesson in enumerate(LESSONS):
        previous = LESSONS[index - 1] if index > 0 else None
        following = LESSONS[index + 1] if index + 1 < len(LESSONS) else None
        write_windows_1251(html_folder / lesson.file_name, lesson_document(lesson, previous, following, LESSONS))
        for figure in lesson.figures:
            (image_folder / figure.file_name).write_bytes(figure.draw().render())


def check_lesson_numbers():
    numbers = [lesson.number for lesson in LESSONS]
    if numbers != list(range(1, len(LESSONS) + 1)):
        raise ValueError(f"lessons must be numbered 1, 2, 3, ... in reading order, found {numbers}")


def build_course(content_root, skin_pictures):
    """Builds everything; returns the skin pictures that were not there and got stand-ins."""
    check_lesson_numbers()
    html_folder = Path(content_root) / "html"
    (html_folder / "img").mkdir(parents=True, exist_ok=True)
    write_ascii(html_folder / "course.css", (Path(__file__).parent / "course.css").read_text(encoding="ascii"))
    write_lessons(content_root)
    missing = provide_pictures(skin_pictures, html_folder / "img")
    write_help_pages(content_root)
    write_self_test(content_root, {lesson.number: lesson for lesson in LESSONS})
    return missing
