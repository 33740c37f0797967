#!/usr/bin/env python3
"""Tests of the course content checker (tools/course/check_course.py).

    test_checker.py [TestClass ...]

BrokenFixtureTest runs the checker on data/broken/, a small course with one
fault of each kind, and requires exactly those faults, each with file and line.
RulesTest builds tiny courses in a temporary folder for the rules a fixture
file would not show as clearly. BundledCaseVariantsTest makes sure the bundled
course keeps its links that differ from their files in letter case: they are
there on purpose, so that reading the course exercises the shell's
case-insensitive resolution.
"""

import os
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

HERE = Path(__file__).resolve().parent
REPOSITORY = HERE.parents[1]
CHECKER = REPOSITORY / "tools" / "course" / "check_course.py"
BROKEN = HERE / "data" / "broken"
BUNDLED = Path(os.environ.get("COURSE_CONTENT", REPOSITORY / "content"))

sys.path.insert(0, str(CHECKER.parent))
import check_course  # noqa: E402


def run_checker(root, *options):
    finished = subprocess.run([sys.executable, str(CHECKER), str(root), *options],
                              capture_output=True, text=True, encoding="utf-8")
    reports = [line for line in finished.stdout.splitlines() if ": error: " in line or ": note: " in line]
    return finished.returncode, reports


def reports_of(reports, severity):
    """(file, line, message) of each report of the given severity."""
    found = []
    for report in reports:
        place, kind, message = report.split(": ", 2)
        file, line = place.rsplit(":", 1)
        if kind == severity:
            found.append((file, int(line), message))
    return found


class BrokenFixtureTest(unittest.TestCase):
    EXPECTED_ERRORS = [  # file, line, words the message must contain
        ("html/001f.htm", 5, "dead link: '003f.htm'"),
        ("html/002f.htm", 2, "must begin with the page number 002"),
        ("html/002f.htm", 5, "missing clip: animation/002a.avi"),
        ("html/004f.htm", 1, "UTF-8 but declares no charset"),
        ("html/orphan.htm", 1, "nothing leads here"),
        ("test/000.htm", 2, "it must be exactly 'test'"),
    ]

    def test_reports_each_fault_with_file_and_line_and_nothing_else(self):
        status, reports = run_checker(BROKEN)
        self.assertEqual(status, 1, "the checker must fail on a broken course")
        errors = reports_of(reports, "error")
        for file, line, words in self.EXPECTED_ERRORS:
            with self.subTest(file=file, line=line):
                self.assertTrue(any(e[0] == file and e[1] == line and words in e[2] for e in errors),
                                f"expected '{file}:{line}: ... {words}' among:\n" + "\n".join(reports))
        self.assertEqual(len(errors), len(self.EXPECTED_ERRORS), "unexpected reports:\n" + "\n".join(reports))

    def test_link_in_other_letter_case_with_query_and_anchor_is_only_a_note(self):
        _, reports = run_checker(BROKEN)
        self.assertEqual([(file, line) for file, line, _ in reports_of(reports, "note")], [("html/001f.htm", 6)])


class RulesTest(unittest.TestCase):
    """Each case is a tiny course: its files, and the report expected (None: no error)."""

    START = "<html><head><title>001 Начало</title></head><body>{}</body></html>"

    def check(self, files, probe=None):
        with tempfile.TemporaryDirectory() as root:
            for name, content in files.items():
                path = Path(root) / name
                path.parent.mkdir(parents=True, exist_ok=True)
                path.write_bytes(content if isinstance(content, bytes) else content.encode("cp1251"))
            return [str(problem) for problem in check_course.CourseChecker(root, probe).run()
                    if problem.severity == "error"]

    def assert_cases(self, cases):
        for name, files, expected in cases:
            with self.subTest(name):
                errors = self.check(files)
                if expected is None:
                    self.assertEqual(errors, [])
                else:
                    self.assertTrue(any(expected in error for error in errors), f"'{expected}' not in {errors}")

    def test_references(self):
        page = lambda body: {"html/001f.htm": self.START.format(body), "html/a b.htm": "<title>x</title>",
                             "html/img/p.svg": "<svg xmlns='http://www.w3.org/2000/svg'/>"}
        self.assert_cases([
            ("percent-encoded space", page('<a href="a%20b.htm">x</a><img src="img/p.svg" alt="рисунок">'), None),
            ("backslash as on the disc", page('<a href="a%20b.htm">x</a><img src="img\\p.svg" alt="рисунок">'), None),
            ("link within the page", page('<a href="#x" id="x">x</a><a href="a%20b.htm">y</a><img src="img/p.svg" alt="рисунок">'), None),
            ("script address is no file", page('<a href="javascript:void(0)">x</a><a href="a%20b.htm">y</a><img src="img/p.svg" alt="рисунок">'), None),
            ("out of the content root", page('<a href="../../etc/passwd">x</a>'), "leads outside the content root"),
            ("absolute path", page('<img src="/usr/share/p.svg">'), "is an absolute path"),
            ("drive letter", page('<img src="C:\\course\\p.svg">'), "absolute path on a disc"),
            ("network", page('<script src="http://cdn.example/x.js"></script>'), "needs the network"),
            ("protocol-relative", page('<link rel="stylesheet" href="//cdn.example/x.css">'), "needs the network"),
            ("missing picture", page('<img src="img/q.svg">'), "missing picture: 'img/q.svg'"),
            ("missing frame", page('<iframe src="f.htm"></iframe>'), "missing frame"),
            ("missing anchor", page('<a href="a%20b.htm#nowhere">x</a>'), "has no such anchor"),
            ("picture in a style sheet", {**page('<link rel="stylesheet" href="s.css"><img src="img/p.svg" alt="рисунок"><a href="a%20b.htm">x</a>'),
                                          "html/s.css": "body { background: url('img/none.png') }"}, "missing picture: 'img/none.png'"),
            ("broken SVG", {**page('<img src="img/p.svg" alt="рисунок"><a href="a%20b.htm">x</a>'), "html/img/p.svg": "<svg><g></svg>"},
             "not well-formed SVG"),
        ])

    def test_case_insensitive_resolution_is_ambiguous_when_two_files_match(self):
        files = {"html/001f.htm": self.START.format('<a href="PAGE.HTM">x</a>'),
                 "html/page.htm": "<title>x</title>", "html/Page.htm": "<title>y</title>"}
        errors = self.check(files)
        self.assertTrue(any("differ only in letter case" in error for error in errors), errors)

    def test_titles(self):
        start = {"html/001f.htm": self.START.format('<a href="002F.htm">x</a> <a href="../test/000.htm">t</a>')}
        self.assert_cases([
            ("white space round 'test' is dropped by the browser",
             {**start, "html/002f.htm": "<title>002 x</title>", "test/000.htm": "<title>\n  test \n</title>"}, None),
            ("'Test' is not 'test'", {**start, "html/002f.htm": "<title>002 x</title>", "test/000.htm": "<title>Test</title>"},
             "must be exactly 'test'"),
            ("lesson without title", {**start, "html/002F.htm": "<p>x</p>", "test/000.htm": "<title>test</title>"},
             "has no <title>"),
            ("number in the middle", {**start, "html/002f.htm": "<title>Урок 002</title>", "test/000.htm": "<title>test</title>"},
             "must begin with the page number 002"),
        ])

    def test_encodings(self):
        russian = "<p>Ковалентная связь образуется общей парой электронов двух атомов.</p>"
        page = lambda data: {"html/001f.htm": data}
        self.assert_cases([
            ("undeclared Windows-1251", page(("<title>001 x</title>" + russian).encode("cp1251")), None),
            ("declared UTF-8", page(('<meta charset="utf-8"><title>001 x</title>' + russian).encode("utf-8")), None),
            ("declared Windows-1251 as the disc does",
             page(('<meta http-equiv="Content-Type" content="text/html; charset=windows-1251"><title>001 x</title>'
                   + russian).encode("cp1251")), None),
            ("KOI8-R without declaration", page(("<title>001 x</title>" + russian).encode("koi8_r")), "probably KOI8-R"),
            ("byte undefined in Windows-1251", page(b"<title>001 x</title>\n<p>\x98</p>"), "not valid cp1251"),
            ("declared UTF-8 but Windows-1251 inside",
             page(('<meta charset="utf-8"><title>001 x</title>' + russian).encode("cp1251")), "not valid utf-8"),
            ("unknown charset", page(b'<meta charset="martian"><title>001 x</title>'), "unknown charset"),
            ("declaration too late",
             page(b"<title>001 x</title><!--" + b" " * 1100 + b'--><meta charset="utf-8">'), "is ignored"),
        ])

    def test_pages_never_move_on_by_themselves(self):
        self.assert_cases([
            ("meta refresh", {"html/001f.htm": self.START.format('<meta http-equiv="refresh" content="0; url=002f.htm">')},
             "meta refresh"),
            ("location set on load", {"html/001f.htm": self.START.format('<body onload="location.href=\'x.htm\'">')},
             "script sets location"),
            ("location replaced in a script", {"html/001f.htm": self.START.format("<script>location.replace('x.htm')</script>")},
             "script sets location"),
            ("reading the query string is fine",
             {"html/001f.htm": self.START.format("<script>var s = location.search; if (location == null) {}</script>")}, None),
        ])

    def test_clips(self):
        files = {"html/001f.htm": self.START.format('<p data-clip="../animation/001a.avi">Ролик 001a.avi '
                                                    '<a href="ulix://shell/watch-video">смотреть</a></p>'),
                 "animation/001a.avi": b"RIFF"}
        self.assertEqual(self.check(files), [])
        self.assertEqual(self.check(files, probe="true"), [])
        failing = self.check(files, probe="false")
        self.assertEqual(len(failing), 1, "a clip named twice on a page is reported once")
        self.assertIn("does not open (exit status 1", failing[0])
        missing = self.check({"html/001f.htm": self.START.format("<p>Ролик к странице: 001a.avi</p>")})
        self.assertTrue(any("missing clip: animation/001a.avi" in error for error in missing), missing)


    def test_pictures_and_the_watch_video_link(self):
        clip = {"animation/001a.avi": b"RIFF"}
        watch = '<a href="ulix://shell/watch-video">Смотреть видео к уроку</a>'
        self.assert_cases([
            ("Russian alternative text", {"html/001f.htm": self.START.format('<img src="p.svg" alt="Атом">'),
                                          "html/p.svg": "<svg/>"}, None),
            ("no alternative text", {"html/001f.htm": self.START.format('<img src="p.svg">'), "html/p.svg": "<svg/>"},
             "picture without Russian alternative text"),
            ("alternative text not Russian", {"html/001f.htm": self.START.format('<img src="p.svg" alt="atom">'),
                                              "html/p.svg": "<svg/>"}, "picture without Russian alternative text"),
            ("picture button without text", {"html/001f.htm": self.START.format('<input type="image" src="p.svg">'),
                                             "html/p.svg": "<svg/>"}, "picture without Russian alternative text"),
            ("lesson with its clip and the link", {**clip, "html/001f.htm": self.START.format(watch)}, None),
            ("lesson with its clip but no link", {**clip, "html/001f.htm": self.START.format("<p>x</p>")},
             "has no link 'ulix://shell/watch-video'"),
            ("link on a page without a clip", {"html/001f.htm": self.START.format(watch)},
             "the viewer would find nothing to play"),
            ("another address of the shell", {"html/001f.htm": self.START.format('<a href="ulix://shell/run?x">x</a>')},
             "not an address the shell answers"),
            ("the watch address with more to it",
             {**clip, "html/001f.htm": self.START.format(watch + '<a href="ulix://shell/watch-video?clip=x">x</a>')},
             "not an address the shell answers"),
        ])

    LESSON_LINK = '<a href="../html/002f.htm">урок</a>'

    def own_feedback(self, key, why=lambda index: f"причина {index}"):
        """The right answer's block and one for each wrong answer, saying what was chosen and why not."""
        return (f'<div id="feedback-right" hidden><p>Верно. {self.LESSON_LINK}</p></div>' + "".join(
            f'<div id="feedback-wrong-{index}" hidden><p>Неверно. Вы выбрали: ответ {index}. {why(index)}. '
            f'{self.LESSON_LINK}</p></div>' for index in range(4) if index != key))

    def question_course(self, keys, feedback=None, question="Вопрос?"):
        """A self-test of one question page per key: the position of its right answer in four."""
        pages = "".join(f'<a href="../test/{n:03d}.htm">{n}</a>' for n in range(1, len(keys) + 1))
        files = {"html/001f.htm": self.START.format(pages), "html/002f.htm": "<title>002 Урок</title>"}
        for number, key in enumerate(keys, 1):
            answers = "".join(f'<button data-correct="{"yes" if i == key else "no"}">ответ {i}</button>'
                              for i in range(4))
            blocks = feedback if feedback is not None else self.own_feedback(key)
            files[f"test/{number:03d}.htm"] = (f'<title>test</title><h1><span class="question">{question}</span></h1>'
                                               f'<div>{answers}</div>{blocks}')
        return files

    def test_the_answer_key(self):
        self.assert_cases([
            ("every position used equally", self.question_course([0, 1, 2, 3, 3, 2, 1, 0]), None),
            ("the second option right too often", self.question_course([1, 1, 1, 1, 0, 2, 3, 0]),
             "the right answer is option 2 in 4 of 8 questions"),
            ("an explanation without a lesson link",
             self.question_course([0, 0, 0, 0], self.own_feedback(0).replace(f"Верно. {self.LESSON_LINK}", "Верно.")),
             "'feedback-right' has no link to the lesson"),
            ("no explanation of a wrong answer",
             self.question_course([0, 1, 2, 3], f'<div id="feedback-right">{self.LESSON_LINK}</div>'),
             "question without 'feedback-wrong-"),
            ("one explanation for every wrong answer, as the old pages had",
             self.question_course([0, 1, 2, 3], f'<div id="feedback-right">{self.LESSON_LINK}</div>'
                                  f'<div id="feedback-wrong">Неверно. {self.LESSON_LINK}</div>'),
             "question without 'feedback-wrong-"),
            ("wrong answers that hear the same words but for their own name",
             self.question_course([1, 1, 1, 1], self.own_feedback(1, why=lambda index: "Подумайте ещё")),
             "wrong answers 1 and 3 get the same feedback"),
        ])
        longest = self.question_course([0, 1, 2, 3])
        longest["test/001.htm"] = longest["test/001.htm"].replace(">ответ 0<", ">самый длинный ответ 0<")
        longest["test/002.htm"] = longest["test/002.htm"].replace(">ответ 1<", ">самый длинный ответ 1<")
        self.assertTrue(any("the longest option in 2 of 4" in error for error in self.check(longest)))
        # One of the two longest: right in 3 of 4 is too often, in 2 of 4 is not.
        for right_ones, expected in ((3, "one of the two longest options in 3 of 4"), (2, None)):
            lengths = self.question_course([0, 1, 2, 3])
            for number in range(1, right_ones + 1):
                page = f"test/{number:03d}.htm"
                lengths[page] = lengths[page].replace(f">ответ {number - 1}<", f">длинный ответ {number - 1}<")
                lengths[page] = lengths[page].replace(f">ответ {number % 4}<", f">длиннейший ответ {number % 4}<")
            errors = [error for error in self.check(lengths) if "two longest" in error]
            self.assertEqual(bool(errors), expected is not None, errors)
        two_right = self.question_course([0, 1, 2, 3])
        two_right["test/001.htm"] = two_right["test/001.htm"].replace('data-correct="no"', 'data-correct="yes"', 1)
        self.assertTrue(any("2 right answers" in error for error in self.check(two_right)))

    def test_the_score_page_keeps_the_formulas_of_the_questions(self):
        def course(listed):
            files = self.question_course([0, 1, 2, 3], question="Форма иона ClO<sub>3</sub><sup>-</sup>?")
            files["test/result.htm"] = (f'<title>test</title><body data-page="result"><ul><li>'
                                        f'<span id="missed-question-2">Вопрос 2: {listed}</span></li></ul></body>')
            files["html/001f.htm"] = files["html/001f.htm"].replace("</body>", '<a href="../test/result.htm">итог</a></body>')
            return files

        self.assert_cases([
            ("listed as asked", course("Форма иона ClO<sub>3</sub><sup>-</sup>?"), None),
            ("listed as plain text", course("Форма иона ClO3-?"),
             "question 2 is listed with 0 sub- and superscripts, its page has 2"),
        ])

    def test_answers_a_screen_reader_would_misread_have_spoken_labels(self):
        def with_first_answer(markup):
            files = self.question_course([0, 1, 2, 3])
            files["test/001.htm"] = files["test/001.htm"].replace(">ответ 0<", markup, 1)
            return files

        boxes = "<span class=\"cells\"><span>&#8593;&#8595;</span><span>&#8593;</span><span>&nbsp;</span></span>"
        self.assert_cases([
            ("box glyphs", with_first_answer(f">{boxes}<"), "written in orbital box glyphs but has no spoken label"),
            ("a superscript", with_first_answer(">3s<sup>2</sup>3p<sup>4</sup><"), "written in superscripts"),
            ("a label of glyphs", with_first_answer(f' aria-label="&#8593;&#8595; &#8593;">{boxes}<'), "is made of box glyphs itself"),
            ("box glyphs with a label", with_first_answer(f' aria-label="два электрона, один вверх, пусто">{boxes}<'), None),
            ("a superscript with a label", with_first_answer(' aria-label="sp3">sp<sup>3</sup><'), None),
            ("subscripts read as they are", with_first_answer(">BF<sub>3</sub><"), None),
        ])


class TeachingTest(unittest.TestCase):
    """What --teaching asks of a course: terms defined before their use, a practice page,
    check questions in every lesson."""

    START = RulesTest.START
    assert_cases = RulesTest.assert_cases
    CHECKS = '<div class="checks"><div class="check">1. Вопрос?</div></div>'

    def lesson(self, number, title, body, checks=True):
        return f"<html><head><title>{number:03d} {title}</title></head><body><h1>{title}</h1>{body}" \
               f"{self.CHECKS if checks else ''}</body></html>"

    def course(self, second, third, exercises=10):
        practice = "".join(f'<details class="exercise"><summary>{n}. Задание</summary><p>Ответ.</p></details>'
                           for n in range(exercises))
        links = '<a href="002f.htm">2</a><a href="003f.htm">3</a><a href="004f.htm">4</a>'
        return {"html/001f.htm": self.START.format(links + " гибридизация — тема курса"),
                "html/002f.htm": second, "html/003f.htm": third,
                "html/004f.htm": self.lesson(4, "Упражнения", practice, checks=False)}

    def check(self, files, probe=None):
        with tempfile.TemporaryDirectory() as root:
            for name, content in files.items():
                path = Path(root) / name
                path.parent.mkdir(parents=True, exist_ok=True)
                path.write_bytes(content.encode("cp1251"))
            return [str(problem) for problem in check_course.CourseChecker(root, teaching=True).run()
                    if problem.severity == "error"]

    def test_terms_practice_and_checks(self):
        defines = self.lesson(2, "Идея гибридизации", "<p><dfn>Гибридизация</dfn> — описание орбиталей.</p>")
        uses = self.lesson(3, "Формы", "<p>Гибридизация объясняет углы.</p>")
        self.assert_cases([
            ("defined, then used; named in headings and the contents first", self.course(defines, uses), None),
            ("used before its lesson", self.course(uses.replace("003", "002"), defines.replace("002", "003")),
             "'гибридизация' is used here before it is defined (<dfn>) on html/003f.htm"),
            ("used earlier on its own page", self.course(
                self.lesson(2, "Идея", "<p>Гибридизация…</p><p><dfn>Гибридизация</dfn> — …</p>"), uses),
             "'гибридизация' is used here before it is defined"),
            ("never defined", self.course(self.lesson(2, "Идея", "<p>Гибридизация…</p>"), uses),
             "'гибридизация' is used but defined (<dfn>) on no lesson page"),
            ("too few exercises", self.course(defines, uses, exercises=9), "9 exercises with an answer to open"),
            ("an exercise without its answer", {**self.course(defines, uses), "html/004f.htm": self.lesson(
                4, "Упражнения", '<details class="exercise"><summary>1. Задание</summary></details>' * 11, checks=False)},
             "exercise without an answer after its summary"),
            ("no practice page", {**self.course(defines, uses), "html/004f.htm": self.lesson(4, "Итоги", "")}, "no practice page"),
            ("a lesson without check questions", self.course(defines, uses.replace(self.CHECKS, "")),
             "lesson without check questions"),
        ])

    def test_numbers_stay_on_the_line_of_their_word(self):
        defines = self.lesson(2, "Идея гибридизации", "<p><dfn>Гибридизация</dfn> — описание орбиталей.</p>")

        def course(text):
            return self.course(defines, self.lesson(3, "Формы", f"<p>{text}</p>"))

        self.assert_cases([
            ("tied by no-break spaces", course("См. урок&nbsp;2 и уроки&nbsp;5–12; 1,08&nbsp;Д, 100&nbsp;°C."), None),
            ("a lesson's number", course("См. уроках 6–11."), "'уроках 6': a line may break between a lesson's number"),
            ("a unit", course("момент 1,08 Д."), "'8 Д': a line may break between a number and its unit"),
            ("degrees Celsius", course("кипит при 60 °C"), "'0 °C': a line may break"),
            ("words that only look alike", course("Выпуклость 5 Дж, урокам? нет: прироком 5"), None),
        ])


class BundledCaseVariantsTest(unittest.TestCase):
    # Links of the bundled course spelled differently from their files, on purpose.
    DELIBERATE = [
        ("html/002f.htm", "'003F.HTM'"),
        ("html/011f.htm", "'IMG/011-electron-pairs.svg'"),
        ("test/000.htm", "'../HTML/001f.htm'"),
    ]

    def test_the_deliberate_case_variants_are_still_there_and_nothing_else_is(self):
        _, reports = run_checker(BUNDLED)
        notes = {(file, message.split(" differs")[0]) for file, _, message in reports_of(reports, "note")}
        self.assertEqual(notes, set(self.DELIBERATE))


if __name__ == "__main__":
    unittest.main()
