"""Turns a Lesson into its page: navigation, heading, text, figures, the video line."""

import html
import re

from .model import ContentsList, Figure
from .page import document

CONTENTS = "001f.htm"
SELF_TEST = "../test/000.htm"
# The shell answers this address by starting the viewer without a clip name, which then
# plays the clip of the page shown; how the viewer works is told once, in the help.
WATCH_VIDEO = "ulix://shell/watch-video"
CHECK_LETTERS = "абвгд"


# A line must not break after the hyphen of "d-орбитали", "3p-электрон" and the like.
HYPHENATED_TERM = re.compile(r"(?<![\w>-])(\d?[spdf])-((?:орбитал|подуров|электрон)[а-яё]*)")


def keep_terms_whole(markup):
    return HYPHENATED_TERM.sub(r'<span class="nb">\1-\2</span>', markup)


def plain_text(markup):
    return re.sub(r"<[^>]+>", "", markup)


def figure_html(figure, number):
    source = figure.spelled_as or f"img/{figure.file_name}"
    return (
        f'<div class="figure"><img src="{source}" alt="{html.escape(plain_text(figure.caption))}">'
        f'<p class="caption">Рис. {number}. {figure.caption}</p></div>'
    )


def video_html(clip):
    panel = f"<p>{clip.panel_button}</p>" if clip.panel_button else ""
    return (
        f'<div class="video" data-clip="../animation/{clip.page_clip}">'
        f'<p class="video-title">Видео</p>'
        f'<p><a class="watch" href="{WATCH_VIDEO}">Смотреть видео к уроку</a>: {clip.about}.</p>{panel}</div>'
    )


def checks_html(lesson_number, checks):
    """Each option opens its own feedback when clicked; nothing is counted or kept. The right
    option's place follows from the lesson's and the question's numbers: fixed, yet varied."""
    if not checks:
        return ""
    blocks = []
    for number, check in enumerate(checks, 1):
        shown = check.shown_options(lesson_number + number)
        options = "".join(
            f'<details class="{"right" if right else "wrong"}"><summary>{CHECK_LETTERS[index]})&nbsp;{option}'
            f'</summary><p>{"Верно" if right else "Нет"}. {feedback}</p></details>'
            for index, (option, right, feedback) in enumerate(shown)
        )
        blocks.append(f'<div class="check"><p class="check-question">{number}. {check.text}</p>{options}</div>')
    return ('<div class="checks"><h2>Проверьте себя</h2>'
            '<p class="check-note">Щёлкните по ответу, чтобы увидеть пояснение. В счёт самопроверки эти '
            'вопросы не идут.</p>' + "".join(blocks) + "</div>")


def navigation(lesson, previous, following, position):
    links = []
    if lesson.number != 1:
        links.append(f'<a href="{CONTENTS}">Содержание</a>')
    if previous:
        links.append(f'<a href="{previous.file_name}" title="{html.escape(previous.title)}">&larr; Назад</a>')
    if following:
        target = lesson.next_spelled_as or following.file_name
        links.append(f'<a href="{target}">Дальше: {html.escape(following.title)} &rarr;</a>')
    else:
        links.append(f'<a href="{SELF_TEST}">Дальше: Самопроверка &rarr;</a>')
    return f'<p class="nav nav-{position}">' + ' <span class="sep">|</span> '.join(links) + "</p>"


def contents_html(lessons):
    items = "".join(
        f'<li><a href="{lesson.file_name}">{lesson.number:03d}. {html.escape(lesson.title)}</a></li>'
        for lesson in lessons if lesson.number != 1
    )
    return f'<ul class="contents">{items}<li class="test-item"><a href="{SELF_TEST}">Самопроверка</a></li></ul>'


def lesson_document(lesson, previous, following, lessons):
    blocks = [navigation(lesson, previous, following, "top"), f"<h1>{html.escape(lesson.title)}</h1>"]
    figure_number = 0
    for block in lesson.body:
        if isinstance(block, ContentsList):
            blocks.append(contents_html(lessons))
        elif isinstance(block, Figure):
            figure_number += 1
            blocks.append(figure_html(block, figure_number))
        else:
            blocks.append(keep_terms_whole(block.strip("\n")))
    if lesson.clip:
        blocks.append(video_html(lesson.clip))
    if lesson.panel_note:
        blocks.append(f'<div class="video"><p>{lesson.panel_note}</p></div>')
    blocks.append(checks_html(lesson.number, lesson.checks))
    blocks.append(navigation(lesson, previous, following, "bottom"))
    return document(lesson.page_title, "\n".join(blocks), "course.css", lesson.declares_charset)
