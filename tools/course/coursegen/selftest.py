"""The self-test pages below test/: the first page, one page per question, the score page.

Every page is titled exactly "test": while such a page is shown, the shell
disables its back and forward buttons. The answers of the current attempt are
kept by the page script for the session, so a question left for its lesson and
come back to shows its answer and cannot be answered again.

The pages are written for a screen reader as much as for the eye: each page's
document is named by its heading, which has the focus when the page opens, so a
reader announces "Вопрос 4 из 26: …" rather than the title every page shares;
answers whose text does not read aloud as it looks carry a spoken label.
"""

import html
from pathlib import Path

from . import molecule_figures
from .lesson_page import plain_text
from .page import document, write_ascii, write_windows_1251
from .lessons.practice import PRACTICE
from .questions import QUESTIONS
from .spoken import spoken_text

# Pictures only the self-test shows: they must not give the answer away.
TEST_PICTURES = {"q09-bf3": molecule_figures.boron_trifluoride_bare}

TEST_TITLE = "test"
STYLESHEET = "../html/course.css"
SCRIPT = "selftest.js"
RESULT_PAGE = "result.htm"
# spelled in upper case on purpose: the shell resolves links without regard to letter case
CONTENTS_SPELLED_AS = "../HTML/001f.htm"


def question_page_name(index):
    return f"{index + 1:03d}.htm"


HEADING = "page-heading"


def test_document(body, page_kind, declares_charset=False):
    attributes = {"class": "test", "data-page": page_kind, "data-total": str(len(QUESTIONS)),
                  "aria-labelledby": HEADING}
    return document(TEST_TITLE, body, STYLESHEET, declares_charset, body_attributes=attributes, scripts=[SCRIPT])


def first_page():
    body = f"""
<h1 id="{HEADING}" tabindex="-1" aria-describedby="rules rules-buttons">Самопроверка</h1>
<p id="rules">{len(QUESTIONS)} вопросов по урокам курса; многие из них просят применить уроки
к молекулам и ионам, которых в уроках не было. На каждый вопрос щёлкните по ответу, который считаете верным: сразу
появится пояснение и ссылка на урок, где об этом рассказано. Ответ на вопрос даётся один раз.
Счёт верных ответов виден вверху страницы и в конце теста.</p>
<p id="rules-buttons">На страницах теста кнопки «Предыдущая страница» и «Последующая страница» не действуют:
переходите по ссылке «Следующий вопрос». Со страницы урока, открытой по ссылке из пояснения,
кнопка «Предыдущая страница» возвращает к вопросу, и ваш ответ на нём сохранён. Кнопка
«Тестирование» в правой панели возвращает к содержанию курса.</p>
<p class="start"><a class="onward" id="begin" href="{question_page_name(0)}">Начать самопроверку &rarr;</a></p>
<p>Новая попытка начинается только с этой ссылки: прежние ответы при этом забываются.</p>
<p class="nav"><a href="{CONTENTS_SPELLED_AS}">Содержание курса</a></p>
"""
    return test_document(body, "start", declares_charset=True)


def spoken_label(fragment):
    spoken = spoken_text(fragment)
    return f' aria-label="{html.escape(spoken)}"' if spoken else ""


def readable(fragment):
    """The fragment as the eye sees it, with what a reader should say in its place for the ear."""
    spoken = spoken_text(fragment)
    if not spoken:
        return fragment
    return f'<span aria-hidden="true">{fragment}</span><span class="spoken">{html.escape(spoken)}</span>'


def answer_buttons(question):
    return "\n".join(
        f'<button type="button" class="answer" data-correct="{"yes" if index == question.correct else "no"}" '
        f'data-position="{index}"{spoken_label(answer)}>{answer}</button>'
        for index, answer in enumerate(question.answers)
    )


def lesson_link(lesson):
    return (f'<p class="lesson-link">Об этом — урок&nbsp;{lesson.number}: '
            f'<a href="../html/{lesson.file_name}">{html.escape(lesson.title)}</a></p>')


def feedback(question, lessons):
    """The explanation of a right answer, and one for each wrong answer, which the script shows as chosen.

    Each wrong answer's block says what was chosen and why it is wrong in that answer's own terms,
    then gives the right answer and the explanation everyone hears.
    """
    lesson = lessons[question.lesson]
    link = lesson_link(lesson)
    right_answer = readable(question.answers[question.correct])
    # The block shown takes the focus from the answer (see selftest_script.js) and is named by
    # its verdict and explanation, so that a reader says them at once; it is a polite live
    # region as well, for readers that follow those.
    blocks = [
        '<div class="feedback feedback-right" id="feedback-right" role="group" tabindex="-1" '
        'aria-labelledby="verdict-right tally" '
        f'hidden><p id="verdict-right"><b>Верно!</b> {question.explanation}</p>{link}</div>'
    ]
    for position, (answer, why) in enumerate(zip(question.answers, question.option_feedback)):
        if why is None:
            continue
        verdict = f"verdict-wrong-{position}"
        blocks.append(
            f'<div class="feedback feedback-wrong" id="feedback-wrong-{position}" role="group" tabindex="-1" '
            f'aria-labelledby="{verdict} tally" hidden><p id="{verdict}"><b>Неверно.</b> '
            f'Вы выбрали: {readable(answer)}. {why} Правильный ответ: {right_answer}. {question.explanation}</p>'
            f'{link}</div>'
        )
    return '<div class="feedbacks" role="status" aria-live="polite">\n' + "\n".join(blocks) + "\n</div>"


def question_page(index, lessons):
    question = QUESTIONS[index]
    following = question_page_name(index + 1) if index + 1 < len(QUESTIONS) else RESULT_PAGE
    picture = ""
    if question.picture:
        picture = (f'<div class="figure"><img src="../html/img/{question.picture}.svg" '
                   f'alt="{html.escape(plain_text(question.picture_caption))}"></div>')
    # Before any answer there is no score to show; the first question says what to do instead.
    no_answers = "Ответьте на первый вопрос" if index == 0 else "Ответов пока нет"
    body = f"""
<p class="progress" aria-live="polite"><span id="no-answers">{no_answers}</span><span id="tally" hidden>Верных
ответов: <span id="score">0</span> из <span id="answered">0</span></span></p>
<h1 id="{HEADING}" tabindex="-1"><span class="number">Вопрос {index + 1} из {len(QUESTIONS)}:</span>
<span class="question">{question.text}</span></h1>
{picture}
<div class="answers" data-question="{index + 1}">
{answer_buttons(question)}
</div>
{feedback(question, lessons)}
<p class="nav"><a class="onward" href="{following}">{"Следующий вопрос" if index + 1 < len(QUESTIONS) else "Итог"} &rarr;</a></p>
"""
    return test_document(body, "question")


def missed_list(lessons):
    """One hidden item per question; the script shows those answered wrongly or not at all."""
    # Each lesson link is described by its question, so that a reader who tabs through the links
    # hears which question sends there; the question keeps its sub- and superscripts.
    items = "".join(
        f'<li id="missed-{index + 1}" hidden><span id="missed-question-{index + 1}">Вопрос {index + 1}: '
        f'{readable(question.text)}</span> '
        f'<a href="../html/{lessons[question.lesson].file_name}" aria-describedby="missed-question-{index + 1}">'
        f'урок&nbsp;{question.lesson}</a></li>'
        for index, question in enumerate(QUESTIONS)
    )
    return (f'<div id="missed" hidden><h2>Что стоит повторить</h2>'
            f'<ul class="missed">{items}</ul></div>')


def result_page(lessons):
    verdicts = [
        ("verdict-excellent", "Отлично! Вы хорошо разобрались в строении атомов и химической связи."),
        ("verdict-good", "Хорошо. Просмотрите уроки, где были ошибки: они перечислены ниже."),
        ("verdict-fair", "Удовлетворительно. Стоит ещё раз прочитать уроки о гибридизации и валентности."),
        ("verdict-poor", "Пока слабо. Пройдите курс ещё раз с первого урока и повторите тест."),
    ]
    body = f"""
<h1 id="{HEADING}" tabindex="-1">Итог самопроверки</h1>
<p class="score-line" id="score-line">Верных ответов: <b><span id="score">0</span></b> из <span id="total">{len(QUESTIONS)}</span>.</p>
<p id="verdict-unanswered" hidden>Вы ответили не на все вопросы: на <span id="answered">0</span>.</p>
{"".join(f'<p class="verdict" id="{identifier}" hidden>{text}</p>' for identifier, text in verdicts)}
{missed_list(lessons)}
<p class="nav"><a href="../html/001f.htm">На первую страницу курса</a> <span class="sep">|</span>
<a href="../html/{PRACTICE.file_name}">Упражнения с ответами</a> <span class="sep">|</span>
<a href="000.htm">Пройти самопроверку ещё раз</a></p>
"""
    return test_document(body, "result")


def write_self_test(content_root, lessons_by_number):
    test_folder = Path(content_root) / "test"
    write_windows_1251(test_folder / "000.htm", first_page())
    for index in range(len(QUESTIONS)):
        write_windows_1251(test_folder / question_page_name(index), question_page(index, lessons_by_number))
    write_windows_1251(test_folder / RESULT_PAGE, result_page(lessons_by_number))
    for name, draw in TEST_PICTURES.items():
        (Path(content_root) / "html" / "img" / f"{name}.svg").write_bytes(draw().render())
    write_ascii(test_folder / SCRIPT, (Path(__file__).parent / "selftest_script.js").read_text(encoding="ascii"))
