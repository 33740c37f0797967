"""Turns a Lesson into its page: navigation, heading, text, figures, the video line."""

import html
import re

from .model import ContentsList, Figure
from .page import document

CONTENTS = "001f.htm"
SELF_TEST = "../test/000.htm"

# How the viewer finds a page clip: started without a clip name, it plays the
# clip of the lesson page shown in the main window.
PAGE_CLIP_SENTENCE = (
    "Ролик к этой странице ({about}) показывает окно «Просмотр видео»: открытое без имени ролика, "
    "оно воспроизводит видео той страницы урока, что видна в главном окне. "
    "Кнопки окна: воспроизведение, пауза и стоп."
)


def plain_text(markup):
    return re.sub(r"<[^>]+>", "", markup)


def figure_html(figure, number):
    source = figure.spelled_as or f"img/{figure.file_name}"
    return (
        f'<div class="figure"><img src="{source}" alt="{html.escape(plain_text(figure.caption))}">'
        f'<p class="caption">Рис. {number}. {figure.caption}</p></div>'
    )


def video_html(clip):
    sentences = []
    if clip.panel_button:
        sentences.append(clip.panel_button)
    sentences.append(PAGE_CLIP_SENTENCE.format(about=clip.about))
    return (
        f'<div class="video" data-clip="../animation/{clip.page_clip}">'
        f'<p class="video-title">Видео</p><p>{" ".join(sentences)}</p>'
        f'<p class="clip-file">Файл ролика: animation/{clip.page_clip}</p></div>'
    )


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
        links.append(f'<a href="{SELF_TEST}">Дальше: самопроверка &rarr;</a>')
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
            blocks.append(block.strip("\n"))
    if lesson.clip:
        blocks.append(video_html(lesson.clip))
    if lesson.panel_note:
        blocks.append(f'<div class="video"><p>{lesson.panel_note}</p></div>')
    blocks.append(navigation(lesson, previous, following, "bottom"))
    return document(lesson.page_title, "\n".join(blocks), "course.css", lesson.declares_charset)
