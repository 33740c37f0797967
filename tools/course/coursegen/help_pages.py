"""The help pages shown in the help window (a view 347 pixels wide)."""

import html
from pathlib import Path

from .page import document, write_windows_1251
from .pictures import HANDLE, LEFT_PANEL, RIGHT_PANEL, TOP_ROW

HELP_TITLE = "Помощь"


def button_rows(rows):
    """A table: the button's face, then its name and what it does."""
    cells = "".join(
        f'<tr><td class="face"><img src="img/{picture.shown_as}" width="40" height="40" alt="{html.escape(name)}"></td>'
        f"<td><b>{html.escape(name)}</b> — {duty}</td></tr>"
        for picture, name, duty in rows
    )
    return f'<table class="buttons">{cells}</table>'


def help_navigation(previous, following, following_label="Дальше &rarr;"):
    links = []
    if previous:
        links.append(f'<a href="{previous}">&larr; Назад</a>')
    if following:
        links.append(f'<a href="{following}">{following_label}</a>')
    return '<p class="nav">' + ' <span class="sep">|</span> '.join(links) + "</p>"


def window_page():
    body = f"""
<h1>Главное окно</h1>
<p>Слева вверху — четыре круглые кнопки. Кнопка подсвечивается, когда над ней указатель мыши.</p>
{button_rows([
    (TOP_ROW["back"], "Предыдущая страница", "вернуться на страницу, прочитанную перед этой"),
    (TOP_ROW["forward"], "Последующая страница", "снова пройти вперёд после возврата"),
    (TOP_ROW["help"], "Помощь", "открыть это окно"),
    (TOP_ROW["exit"], "Выход", "закрыть программу"),
])}
<p>В середине окна — страница урока. Ссылки на ней ведут к содержанию и к следующему уроку.</p>
<h2>Чтение с клавиатуры и вслух</h2>
<p><b>Читать вслух</b> — клавиши Ctrl+Shift+R: страница читается голосом компьютера от отмеченного
места до конца, читаемый абзац обведён рамкой; любая клавиша останавливает чтение. Нужны пакеты
speech-dispatcher и speech-dispatcher-espeak-ng.</p>
<p>На странице урока стрелки вниз и вверх переходят к следующему и предыдущему абзацу, H (с Shift —
назад) — к заголовкам, цифры 1–6 — к заголовкам этого уровня, K — к ссылкам, G — к рисункам,
T — к таблицам, L — к спискам, Home и End — к началу и концу страницы. Программа чтения с экрана
(Orca) произносит то, до чего дошли; Tab по-прежнему переходит по ссылкам и кнопкам.</p>
{help_navigation(None, "help2.htm")}
"""
    return document(HELP_TITLE, body, "course.css", body_attributes={"class": "help"})


def panels_page():
    body = f"""
<h1>Боковые панели</h1>
<p><img class="handle" src="img/{HANDLE.shown_as}" width="8" height="40" alt="полоска">
Точечная полоска у края окна открывает панель. Левая панель — «Гибридизация и валентные возможности»:</p>
{button_rows([
    (LEFT_PANEL["sp1"], "sp1-гибридизация", "ролик о sp-гибридизации"),
    (LEFT_PANEL["sp2"], "sp2-гибридизация", "ролик о sp<sup>2</sup>-гибридизации"),
    (LEFT_PANEL["sp3"], "sp3-гибридизация", "ролик о sp<sup>3</sup>-гибридизации"),
    (LEFT_PANEL["valence"], "Валентные возможности", "урок 9 о валентности"),
])}
<p>Правая панель — «Промотирование; Тестирование»:</p>
{button_rows([
    (RIGHT_PANEL["sulfur"], "Промотирование серы", "переходы электронов серы: валентность II, IV, VI"),
    (RIGHT_PANEL["chlorine"], "Промотирование хлора", "переходы электронов хлора: I, III, V, VII"),
    (RIGHT_PANEL["test"], "Тестирование", "самопроверка; на её странице — возврат к содержанию"),
])}
{help_navigation("help.htm", "help3.htm")}
"""
    return document(HELP_TITLE, body, "course.css", body_attributes={"class": "help"})


def video_and_test_page():
    body = f"""
<h1>Видео и самопроверка</h1>
<p>Ролики открываются в окне «Просмотр видео». Его кнопки: воспроизведение, пауза (повторное нажатие
продолжает показ) и стоп. Ссылка «Смотреть видео к уроку» на странице урока открывает это окно
без имени ролика, и оно показывает видео той страницы урока, что видна в главном окне.
Кнопки sp1-, sp2- и sp3-гибридизация левой панели открывают его со своими роликами.</p>
<p>В самопроверке щёлкните по ответу: появится пояснение и ссылка на урок. Ответ даётся один раз;
после перехода к уроку кнопка «Предыдущая страница» возвращает к вопросу с тем же ответом.
Пока открыт тест, кнопки «Предыдущая страница» и «Последующая страница» не действуют, переходите
по ссылкам на странице. Счёт виден на каждой странице и в конце теста, там же — вопросы с ошибками
и ссылки на их уроки.</p>
<p>В конце уроков есть короткие вопросы «Проверьте себя»: щёлкните по ответу, чтобы увидеть
пояснение. В счёт самопроверки они не идут.</p>
<p>Внизу окна помощи: «О программе» — сведения о программе, «Закрыть» — закрыть окно помощи.</p>
{help_navigation("help2.htm", "help.htm", "В начало помощи")}
"""
    return document(HELP_TITLE, body, "course.css", body_attributes={"class": "help"})


def write_help_pages(content_root):
    folder = Path(content_root) / "html"
    write_windows_1251(folder / "help.htm", window_page())
    write_windows_1251(folder / "help2.htm", panels_page())
    write_windows_1251(folder / "help3.htm", video_and_test_page())
