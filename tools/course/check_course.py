#!/usr/bin/env python3
"""Checks a course folder the way the shell will read it.

    check_course.py CONTENT_ROOT [--probe PROGRAM]

Every link, picture, frame, style sheet and script of every page must resolve
below the content root, with letter case ignored as the shell ignores it;
lesson pages (NNNf.htm) must have titles starting with their number and
self-test pages (test/) the title "test"; every page must decode as
Windows-1251 or as the charset it declares; every clip a lesson names must
exist below animation/ (and, with --probe, PROGRAM CLIP must exit with 0);
nothing in the page folders may be unreachable from the shell's entry pages;
no page may move on by script or need the network; every picture has Russian
alternative text; a lesson page whose clip animation/NNNa.avi exists links to
the shell's address that plays it, and only such a page does.

The self-test is checked as the pages present it: a question page holds its
answers as <button data-correct="yes|no"> in the order shown, a block with the
id "feedback-right" and, for the wrong answer shown at place N (counted from 0),
a block "feedback-wrong-N", each linking to a lesson page. Each question has
exactly one right answer, every answer has its feedback with a lesson link,
each wrong answer its own (two wrong answers that would hear the same words
are an error), the score page lists each question with the sub- and
superscripts of its formulas, and across the questions no position holds the
right answer more than 40 % of the time, nor is the right answer the longest
option that often: a reader must not score by position or by length. An answer
drawn in orbital box glyphs or written with superscripts carries a spoken label
(aria-label) free of those glyphs: a screen reader says "↑↓↑" for diagrams that
differ, and "3s23p4" for 3s<sup>2</sup>3p<sup>4</sup>. Nor may the right answer be
the longest or the second-longest option in more than half of the questions.

With --teaching the course is also checked for what a chapter that teaches well
has: every term of the course's list (электроотрицательность, гибридизация,
валентность, ...) is defined, marked <dfn>, on the lesson page that first uses
it or an earlier one (lessons read in the order of their numbers; the contents
page, headings, navigation lines and the boxes about the shell's buttons left
aside); a practice page, the lesson
titled "NNN Упражнения", holds at least ten exercises whose answers the student
opens (<details class="exercise"> with an answer after its <summary>); every
other lesson but the contents ends with its check questions (class "check");
and no line of the lessons' or the self-test's text may break between a lesson's
number and "урок" ("урок 11", "уроках 6–11") or between a number and its unit
("1,08 Д", "100 °C"): a no-break space belongs there.

Each problem is printed as "file:line: error: ..."; links that work only
because letter case is ignored are printed as notes. The exit status is 1
when there is any error.
"""

import argparse
import posixpath
import re
import subprocess
import sys
import xml.etree.ElementTree as ElementTree
from dataclasses import dataclass
from html.parser import HTMLParser
from pathlib import Path
from urllib.parse import unquote, urlsplit

# The pages the shell opens by itself: start page, help window, "Тестирование", "Валентные возможности".
ENTRY_PAGES = ["html/001f.htm", "html/help.htm", "test/000.htm", "html/009f.htm"]
START_PAGE = "html/001f.htm"
PAGE_SUFFIXES = (".htm", ".html")
LESSON_NAME = re.compile(r"^(\d{3})f\.html?$", re.IGNORECASE)
TEST_TITLE = "test"
DEFAULT_CHARSET = "cp1251"
# Browsers look for a charset declaration only this far into the file.
CHARSET_PRESCAN_BYTES = 1024
META_CHARSET = re.compile(rb"<meta\b[^>]*?charset\s*=\s*[\"']?([A-Za-z0-9_.:-]+)", re.IGNORECASE)
CLIP_MENTION = re.compile(r"(?<![\w/.-])((?:animation/)?[\w-]+\.avi)\b", re.IGNORECASE)
CSS_REFERENCE = re.compile(r"""url\(\s*['"]?([^'")\s]+)['"]?\s*\)|@import\s+['"]([^'"]+)['"]""", re.IGNORECASE)
SCRIPT_NAVIGATION = re.compile(r"\blocation\s*(?:\.\s*href\s*)?=(?!=)|\blocation\s*\.\s*(?:assign|replace)\s*\(")
NETWORK_SCHEMES = ("http", "https", "ftp", "ws", "wss")
# The shell's own addresses that pages may lead to; the lesson view refuses every other one.
WATCH_VIDEO = "ulix://shell/watch-video"
SHELL_ADDRESSES = (WATCH_VIDEO,)
CYRILLIC = re.compile(r"[\u0400-\u04ff]")
# Glyphs of orbital box diagrams, which a screen reader cannot tell apart aloud.
BOX_GLYPHS = re.compile(r"[\u2191\u2193\u21c5\u21f5]")
# No answer position, and no "the longest option", may be right more often than this.
LARGEST_SHARE = 0.4
# Nor may "one of the two longest options" be right in more than this share of the questions.
TOP_TWO_SHARE = 0.5
# The terms a lesson must define (<dfn>) before, or where, it first uses them.
DEFINED_TERMS = {
    "атомная орбиталь": re.compile(r"атомн\w* орбитал", re.IGNORECASE),
    "валентность": re.compile(r"валентност", re.IGNORECASE),
    "гибридизация": re.compile(r"гибридизац", re.IGNORECASE),
    "промотирование": re.compile(r"промотирован", re.IGNORECASE),
    "электроотрицательность": re.compile(r"электроотрицательн", re.IGNORECASE),
    "полярная связь": re.compile(r"полярн\w* (?:ковалентн\w* )?связ", re.IGNORECASE),
    "дипольный момент": re.compile(r"дипольн\w* момент", re.IGNORECASE),
    "насыщаемость": re.compile(r"насыщаемост", re.IGNORECASE),
    "направленность": re.compile(r"направленност", re.IGNORECASE),
    "неподелённая пара": re.compile(r"неподел[её]нн\w* (?:электронн\w* )?пар", re.IGNORECASE),
    "формальный заряд": re.compile(r"формальн\w* заряд", re.IGNORECASE),
    "резонанс": re.compile(r"резонанс", re.IGNORECASE),
    "порядок связи": re.compile(r"порядк?\w* связи", re.IGNORECASE),
    "ионная связь": re.compile(r"ионн\w* связ", re.IGNORECASE),
    "металлическая связь": re.compile(r"металлическ\w* связ", re.IGNORECASE),
    "водородная связь": re.compile(r"водородн\w* связ", re.IGNORECASE),
    "кристаллическая решётка": re.compile(r"кристаллическ\w* решётк", re.IGNORECASE),
    "молекулярная орбиталь": re.compile(r"молекулярн\w* орбитал", re.IGNORECASE),
}
# A space where a line may break between a number and the word it belongs to.
BROKEN_LESSON_NUMBER = re.compile(r"(?<![\w-])урок(?:а|у|ом|е|и|ов|ам|ами|ах)? \d", re.IGNORECASE)
BROKEN_UNIT = re.compile(r"\d (?:Д|пм|нм|кДж|эВ|°C)(?!\w)")
MISSED_QUESTION = re.compile(r"missed-question-(\d+)$")
# Where a term is named rather than used: headings, navigation lines, the boxes about the shell's buttons.
HEADINGS = {"h1", "h2", "h3", "h4", "h5", "h6"}
NOT_PROSE = {"nav", "video"}
PRACTICE_TITLE = "Упражнения"
MIN_EXERCISES = 10
IGNORED_SCHEMES = ("javascript", "data", "about", "mailto")

# attributes that load or lead to another file
REFERENCE_ATTRIBUTES = {
    ("a", "href"), ("area", "href"), ("link", "href"), ("img", "src"), ("img", "lowsrc"),
    ("frame", "src"), ("iframe", "src"), ("script", "src"), ("embed", "src"), ("object", "data"),
    ("input", "src"), ("body", "background"), ("table", "background"), ("td", "background"),
    ("th", "background"), ("source", "src"), ("video", "src"), ("audio", "src"), ("bgsound", "src"),
}


@dataclass(frozen=True)
class Problem:
    file: str
    line: int
    message: str
    severity: str = "error"

    def __str__(self):
        return f"{self.file}:{self.line}: {self.severity}: {self.message}"


@dataclass
class Reference:
    value: str
    line: int
    kind: str  # "link", "picture", "frame", "script", "style", "clip"


class PageScanner(HTMLParser):
    """Collects what the checks need from one page: title, references, ids, text, scripts."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.title = None
        self.title_line = 0
        self.references = []
        self.identifiers = set()
        self.text_lines = []  # (line, text)
        self.script_lines = []  # (line, script text or handler)
        self.refresh_lines = []
        self.pictures = []  # (line, alternative text or None)
        self.answers = []  # (line, "yes" or "no", text) of each self-test answer, in the order shown
        self.unspoken_answers = []  # (line, why) of answers a screen reader would misread
        self.feedback_links = {}  # id of a feedback block -> links inside it
        self.feedback_texts = {}  # id of a feedback block -> its text
        self.page_kind = None  # the body's data-page: "start", "question" or "result" in the self-test
        self.formula_marks = {}  # "question" or "missed-question-N" -> sub- and superscripts inside it
        self._marked = None  # [key, tag, depth] of the question text being read
        self.watch_lines = []  # lines of links to the shell's address that plays the page's clip
        self.prose = []  # ((line, column), text) of the lesson's running text: not its headings, links or the shell's buttons
        self.definitions = []  # ((line, column), text) of each <dfn>
        self.check_questions = 0  # blocks of class "check"
        self.exercises = []  # (line, whether an answer follows the summary) of each details.exercise
        self._open = []
        self._aside = []  # [tag, depth] of the navigation line being read
        self._definition = None
        self._exercise = None  # [tag depth, summary over, answer text seen]
        self._feedback = None  # [id, tag, depth] of the feedback block being read
        self._answer_text = None
        self._answer_label = None
        self._answer_superscript = False

    def handle_starttag(self, tag, attributes):
        line = self.getpos()[0]
        values = {name: value or "" for name, value in attributes}
        for name, value in values.items():
            if (tag, name) in REFERENCE_ATTRIBUTES and value.strip():
                self.references.append(Reference(value.strip(), line, _reference_kind(tag, values)))
            elif name == "data-clip" and value.strip():
                self.references.append(Reference(value.strip(), line, "clip"))
            elif name.startswith("on"):
                self.script_lines.append((line, value))
            elif name == "style":
                self.references += [Reference(found, line, "picture") for found in css_references(value)]
        for name in ("id", "name"):
            if values.get(name) and (name == "id" or tag == "a"):
                self.identifiers.add(values[name])
        self._note_course_parts(tag, values, line)
        self._note_teaching_parts(tag, values, line)
        if tag == "meta" and values.get("http-equiv", "").lower() == "refresh":
            self.refresh_lines.append(line)
        if tag == "title" and self.title is None:
            self.title, self.title_line = "", line
        if tag in ("title", "script", "style"):
            self._open.append(tag)

    def _note_course_parts(self, tag, values, line):
        if tag == "img" or (tag == "input" and values.get("type", "").lower() == "image"):
            self.pictures.append((line, values.get("alt") if "alt" in values else None))
        if tag == "a" and values.get("href", "").strip() == WATCH_VIDEO:
            self.watch_lines.append(line)
        if tag == "button" and "data-correct" in values:
            self.answers.append((line, values["data-correct"].strip().lower(), ""))
            self._answer_text = []
            self._answer_label = values.get("aria-label")
            self._answer_superscript = False
        if tag == "sup" and self._answer_text is not None:
            self._answer_superscript = True
        if tag == "body":
            self.page_kind = values.get("data-page")
        self._note_question_text(tag, values)
        if self._feedback is not None:
            if tag == self._feedback[1]:
                self._feedback[2] += 1
            if tag == "a" and values.get("href"):
                self.feedback_links[self._feedback[0]].append(values["href"].strip())
        elif values.get("id", "").startswith("feedback"):
            self._feedback = [values["id"], tag, 1]
            self.feedback_links[values["id"]] = []
            self.feedback_texts[values["id"]] = ""

    def _note_question_text(self, tag, values):
        """Counts the sub- and superscripts of a question's text, on its page and on the score page."""
        if self._marked is not None:
            if tag == self._marked[1]:
                self._marked[2] += 1
            if tag in ("sub", "sup"):
                self.formula_marks[self._marked[0]] += 1
            return
        if "question" in values.get("class", "").split():
            key = "question"
        elif MISSED_QUESTION.match(values.get("id", "")):
            key = values["id"]
        else:
            return
        self._marked = [key, tag, 1]
        self.formula_marks[key] = 0

    def _note_teaching_parts(self, tag, values, line):
        classes = values.get("class", "").split()
        if self._aside:
            self._aside[1] += tag == self._aside[0]
        elif tag in HEADINGS or set(classes) & NOT_PROSE:
            self._aside = [tag, 1]
        if tag == "dfn":
            self._definition = (self.getpos(), [])
        if "check" in classes:
            self.check_questions += 1
        if self._exercise is not None:
            self._exercise[0] += tag == "details"
            if tag == "summary":
                self._exercise[1] = False
        elif tag == "details" and "exercise" in classes:
            self._exercise = [1, True, False]
            self.exercises.append((line, False))

    def _end_teaching_parts(self, tag):
        if self._aside and tag == self._aside[0]:
            self._aside[1] -= 1
            if self._aside[1] == 0:
                self._aside = []
        if tag == "dfn" and self._definition is not None:
            position, parts = self._definition
            self.definitions.append((position, " ".join("".join(parts).split())))
            self._definition = None
        if self._exercise is not None:
            if tag == "summary":
                self._exercise[1] = True
            elif tag == "details":
                self._exercise[0] -= 1
                if self._exercise[0] == 0:
                    self.exercises[-1] = (self.exercises[-1][0], self._exercise[2])
                    self._exercise = None

    def handle_endtag(self, tag):
        self._end_teaching_parts(tag)
        if self._open and self._open[-1] == tag:
            self._open.pop()
        if tag == "button" and self._answer_text is not None:
            line, correct, _ = self.answers[-1]
            text = " ".join("".join(self._answer_text).split())
            self.answers[-1] = (line, correct, text)
            self._note_unspoken_answer(line, text)
            self._answer_text = None
        if self._feedback is not None and tag == self._feedback[1]:
            self._feedback[2] -= 1
            if self._feedback[2] == 0:
                self._feedback = None
        if self._marked is not None and tag == self._marked[1]:
            self._marked[2] -= 1
            if self._marked[2] == 0:
                self._marked = None

    def _note_unspoken_answer(self, line, text):
        label = (self._answer_label or "").strip()
        drawn = BOX_GLYPHS.search(text) is not None
        if (drawn or self._answer_superscript) and not label:
            what = "orbital box glyphs" if drawn else "superscripts"
            self.unspoken_answers.append((line, f"answer '{text}' is written in {what} but has no spoken label "
                                                "(aria-label): a screen reader would misread it"))
        elif label and BOX_GLYPHS.search(label):
            self.unspoken_answers.append((line, f"the spoken label '{label}' is made of box glyphs itself"))

    def handle_data(self, data):
        line = self.getpos()[0]
        inside = self._open[-1] if self._open else None
        if inside == "title":
            self.title += data
        elif inside == "script":
            self.script_lines.append((line, data))
        elif inside == "style":
            self.references += [Reference(found, line, "picture") for found in css_references(data)]
        else:
            self.text_lines.append((line, data))
            if self._answer_text is not None:
                self._answer_text.append(data)
            if not self._aside:
                self.prose.append((self.getpos(), data))
            if self._definition is not None:
                self._definition[1].append(data)
            if self._exercise is not None and self._exercise[1] and data.strip():
                self._exercise[2] = True
            if self._feedback is not None:
                self.feedback_texts[self._feedback[0]] += data


def _reference_kind(tag, values):
    if tag in ("frame", "iframe"):
        return "frame"
    if tag == "script":
        return "script"
    if tag == "link":
        return "style" if "stylesheet" in values.get("rel", "").lower() else "link"
    if tag in ("a", "area"):
        return "link"
    return "picture"


def css_references(text):
    return [first or second for first, second in CSS_REFERENCE.findall(text)]


def browser_title(raw_title):
    """The title as the browser reports it: surrounding white space cut, inner runs made one space."""
    return " ".join(raw_title.split()) if raw_title is not None else None


def line_of_offset(data, offset):
    return data.count(b"\n", 0, offset) + 1


def declared_charset(data):
    found = META_CHARSET.search(data)
    return (found.group(1).decode("ascii").lower(), found.start()) if found else (None, None)


def decode_page(data):
    """Returns (text, problems as (line, message)); text is None when the page cannot be read."""
    charset, position = declared_charset(data)
    problems = []
    if charset and position >= CHARSET_PRESCAN_BYTES:
        problems.append((line_of_offset(data, position),
                         f"charset declaration after the first {CHARSET_PRESCAN_BYTES} bytes is ignored; "
                         "move it to the top of <head>"))
        charset = None
    encoding = charset or DEFAULT_CHARSET
    try:
        text = data.decode(_python_codec(encoding))
    except LookupError:
        return None, problems + [(line_of_offset(data, position), f"unknown charset '{charset}' declared")]
    except UnicodeDecodeError as failure:
        return None, problems + [(line_of_offset(data, failure.start),
                                  f"bytes that are not valid {encoding} (page declares "
                                  f"{charset or 'nothing, so Windows-1251 is assumed'})")]
    if not charset:
        problems += _wrong_code_page(data, text)
    return text, problems


def _python_codec(charset):
    return {"windows-1251": "cp1251", "x-cp1251": "cp1251"}.get(charset, charset)


def _wrong_code_page(data, text):
    """Undeclared pages must be Windows-1251; catches pages saved as UTF-8 or KOI8-R instead."""
    if re.search(rb"[\x80-\xff]", data):
        try:
            data.decode("utf-8")
            first = re.search(rb"[\x80-\xff]", data).start()
            return [(line_of_offset(data, first),
                     "page is UTF-8 but declares no charset, so it is read as Windows-1251 and shows garbage; "
                     "save it as Windows-1251 or declare charset=utf-8")]
        except UnicodeDecodeError:
            pass
    letters = re.findall(r"[\u0410-\u044f\u0401\u0451]", re.sub(r"<[^>]*>", " ", text))
    capitals = sum(1 for letter in letters if letter.isupper())
    # Russian prose is mostly small letters; KOI8-R read as Windows-1251 turns them into capitals
    if len(letters) >= 40 and capitals > 0.7 * len(letters):
        first = re.search(rb"[\xc0-\xff]", data).start()
        return [(line_of_offset(data, first),
                 "Cyrillic text reads as capitals only: the page is probably KOI8-R or another code page, "
                 "not Windows-1251")]
    return []


class ContentTree:
    """Finds files below the content root the way the shell does: letter case ignored."""

    def __init__(self, root):
        self.root = Path(root).resolve()

    def find(self, relative):
        """Returns (path or None, problem message or None, True if only found by ignoring case)."""
        current, case_differs = self.root, False
        for part in [part for part in relative.split("/") if part not in ("", ".")]:
            if part == "..":
                if current == self.root:
                    return None, "leads outside the content root", False
                current = current.parent
                continue
            exact = current / part
            if exact.exists():
                current = exact
                continue
            matches = [entry for entry in current.iterdir() if entry.name.lower() == part.lower()] \
                if current.is_dir() else []
            if len(matches) > 1:
                return None, f"matches several files that differ only in letter case: {sorted(m.name for m in matches)}", False
            if not matches:
                return None, None, False
            current, case_differs = matches[0], True
        return current, None, case_differs

    def name(self, path):
        return path.resolve().relative_to(self.root).as_posix()


@dataclass
class Resolution:
    target: Path = None
    fragment: str = ""
    problem: str = None
    case_differs: bool = False
    ignored: bool = False  # script or data address, or a link within the page


def resolve_reference(tree, page, value):
    """Where a reference of a page leads, below the content root."""
    address = urlsplit(value.replace("\\", "/"))
    scheme = address.scheme.lower()
    if len(scheme) == 1:  # a Windows drive letter such as C:
        return Resolution(problem="is an absolute path on a disc; use a path relative to the page")
    if scheme in IGNORED_SCHEMES:
        return Resolution(ignored=True)
    if value.strip() in SHELL_ADDRESSES:
        return Resolution(ignored=True)
    if scheme == "ulix":
        return Resolution(problem="is not an address the shell answers; the lesson view refuses it")
    if scheme in NETWORK_SCHEMES or address.netloc:
        return Resolution(problem="needs the network; every file must lie below the content root")
    if scheme == "file" or address.path.startswith("/"):
        return Resolution(problem="is an absolute path; use a path relative to the page")
    if scheme:
        return Resolution(problem=f"uses the unknown scheme '{scheme}:'")
    if not address.path:
        return Resolution(target=page, fragment=unquote(address.fragment), ignored=not address.fragment)
    relative_to_root = (page.parent.relative_to(tree.root) / unquote(address.path)).as_posix()
    target, problem, case_differs = tree.find(relative_to_root)
    if problem:
        return Resolution(problem=problem)
    if target is None:
        return Resolution(problem="not found")
    return Resolution(target=target, fragment=unquote(address.fragment), case_differs=case_differs)


class CourseChecker:
    def __init__(self, root, probe=None, teaching=False):
        self.tree = ContentTree(root)
        self.probe = probe
        self.teaching = teaching
        self.lessons = {}  # number -> (page, scanner) of each lesson page, for the teaching checks
        self.problems = []
        self.links = {}  # file -> files it loads or leads to
        self.identifiers = {}
        self.pending_fragments = []  # (page, line, target, fragment)
        self.clips_seen = set()  # (page, clip): a clip named twice on a page is checked once
        self.questions = []  # (page, answers) of every self-test question page
        self.question_marks = {}  # question page -> sub- and superscripts in its question's text
        self.result_pages = []  # (page, scanner) of the self-test's score pages

    def report(self, path, line, message, severity="error"):
        self.problems.append(Problem(self.tree.name(path), line, message, severity))

    def run(self):
        pages = sorted(path for path in self.tree.root.rglob("*")
                       if path.is_file() and path.suffix.lower() in PAGE_SUFFIXES)
        for page in pages:
            self.check_page(page)
        for page, line, target, fragment in self.pending_fragments:
            if target in self.identifiers and fragment not in self.identifiers[target]:
                self.report(page, line, f"'#{fragment}': {self.tree.name(target)} has no such anchor")
        self.check_reachability(pages)
        self.check_answer_key()
        self.check_score_page()
        if self.teaching:
            self.check_teaching()
        return self.problems

    def check_page(self, page):
        text, problems = decode_page(page.read_bytes())
        for line, message in problems:
            self.report(page, line, message)
        self.links.setdefault(page, set())
        if text is None:
            return
        scanner = PageScanner()
        scanner.feed(text)
        scanner.close()
        self.identifiers[page] = scanner.identifiers
        self.check_title(page, scanner)
        self.check_scripts(page, scanner)
        for reference in scanner.references:
            self.check_reference(page, reference)
        for line, data in scanner.text_lines:
            for clip in CLIP_MENTION.findall(data):
                self.check_clip(page, line, clip if "/" in clip else f"animation/{clip}")
        self.check_pictures(page, scanner)
        self.check_watch_link(page, scanner)
        self.check_question(page, scanner)
        in_test = self.tree.name(page).lower().startswith("test/")
        if in_test and scanner.page_kind == "result":
            self.result_pages.append((page, scanner))
        lesson = LESSON_NAME.match(page.name)
        if lesson and not in_test:
            self.lessons[int(lesson.group(1))] = (page, scanner)
        if self.teaching and (in_test or lesson):
            self.check_typography(page, scanner)

    def check_pictures(self, page, scanner):
        for line, alternative in scanner.pictures:
            if not alternative or not CYRILLIC.search(alternative):
                self.report(page, line, "picture without Russian alternative text (alt)")

    def check_watch_link(self, page, scanner):
        """The viewer started from the link plays animation/NNNa.avi of the page shown."""
        lesson = LESSON_NAME.match(page.name)
        in_test = self.tree.name(page).lower().startswith("test/")
        clip = None
        if lesson and not in_test:
            clip, _, _ = self.tree.find(f"animation/{lesson.group(1)}a.avi")
        if clip is not None and clip.is_file() and not scanner.watch_lines:
            self.report(page, 1, f"lesson with the clip animation/{lesson.group(1)}a.avi has no link "
                                 f"'{WATCH_VIDEO}' to watch it")
        elif scanner.watch_lines and (clip is None or not clip.is_file()):
            self.report(page, scanner.watch_lines[0], f"'{WATCH_VIDEO}' on a page without a clip of its own: "
                                                      "the viewer would find nothing to play")

    def check_question(self, page, scanner):
        if not scanner.answers:
            return
        right = [index for index, (_, correct, _) in enumerate(scanner.answers) if correct == "yes"]
        line = scanner.answers[0][0]
        if len(right) != 1:
            self.report(page, line, f"question with {len(right)} right answers; it must have exactly one")
            return
        self.questions.append((page, scanner.answers))
        self.question_marks[page] = scanner.formula_marks.get("question", 0)
        for unspoken_line, why in scanner.unspoken_answers:
            self.report(page, unspoken_line, why)
        outcomes = ["feedback-right"] + [f"feedback-wrong-{index}" for index, (_, correct, _) in
                                         enumerate(scanner.answers) if correct != "yes"]
        for outcome in outcomes:
            if outcome not in scanner.feedback_links:
                self.report(page, line, f"question without '{outcome}': that answer would get no explanation "
                                        "of its own")
            elif not any(self.leads_to_lesson(page, link) for link in scanner.feedback_links[outcome]):
                self.report(page, line, f"'{outcome}' has no link to the lesson that teaches the answer")
        self.check_own_feedback(page, line, scanner)

    def check_own_feedback(self, page, line, scanner):
        """Each wrong answer must hear why it is wrong, not the words every other wrong answer hears."""
        heard = {}
        for index, (_, correct, text) in enumerate(scanner.answers):
            block = scanner.feedback_texts.get(f"feedback-wrong-{index}")
            if correct == "yes" or block is None:
                continue
            words = " ".join(block.replace(text, "").split())
            if words in heard:
                self.report(page, line, f"wrong answers {heard[words] + 1} and {index + 1} get the same feedback; "
                                        "each needs its own")
            heard.setdefault(words, index)

    def check_score_page(self):
        """The score page lists the questions with their formulas as the question pages write them."""
        for page, scanner in self.result_pages:
            for key, count in scanner.formula_marks.items():
                found = MISSED_QUESTION.match(key)
                if not found:
                    continue
                question = page.parent / f"{int(found.group(1)):03d}.htm"
                expected = next((marks for asked, marks in self.question_marks.items()
                                 if asked.name.lower() == question.name.lower() and asked.parent == page.parent), None)
                if expected is not None and expected != count:
                    self.report(page, 1, f"question {found.group(1)} is listed with {count} sub- and superscripts, "
                                         f"its page has {expected}: its formulas lose their markup here")

    def check_typography(self, page, scanner):
        for (line, _), text in scanner.prose:
            for pattern, what in ((BROKEN_LESSON_NUMBER, "a lesson's number"), (BROKEN_UNIT, "a number and its unit")):
                found = pattern.search(text)
                if found:
                    self.report(page, line, f"'{found.group(0)}': a line may break between {what}; "
                                            "write a no-break space (&nbsp;)")

    def leads_to_lesson(self, page, link):
        resolution = resolve_reference(self.tree, page, link)
        return (resolution.target is not None and not resolution.problem
                and LESSON_NAME.match(resolution.target.name) is not None)

    def check_answer_key(self):
        """A reader who always takes one position, or the longest option, must not pass."""
        if not self.questions:
            return
        total = len(self.questions)
        positions, longest, top_two = {}, 0, 0
        for _, answers in self.questions:
            index = next(index for index, (_, correct, _) in enumerate(answers) if correct == "yes")
            positions[index] = positions.get(index, 0) + 1
            lengths = sorted((len(text) for _, _, text in answers), reverse=True)
            right = len(answers[index][2])
            if right == lengths[0] and (len(lengths) == 1 or lengths[1] < lengths[0]):
                longest += 1
            # Among the two longest, and longer than all the others: options of one length tell nothing.
            if sum(length > right for length in lengths) <= 1 and sum(length < right for length in lengths) >= len(lengths) - 2:
                top_two += 1
        first_page = self.questions[0][0]
        for index, count in sorted(positions.items()):
            if count > LARGEST_SHARE * total:
                self.report(first_page, 1, f"the right answer is option {index + 1} in {count} of {total} "
                                           f"questions; no position may hold it in more than "
                                           f"{LARGEST_SHARE:.0%} of them")
        if longest > LARGEST_SHARE * total:
            self.report(first_page, 1, f"the right answer is the longest option in {longest} of {total} questions; "
                                       f"it may be so in at most {LARGEST_SHARE:.0%} of them")
        if top_two > TOP_TWO_SHARE * total:
            self.report(first_page, 1, f"the right answer is one of the two longest options in {top_two} of {total} "
                                       f"questions; it may be so in at most half of them")

    def check_teaching(self):
        """Terms defined before they are used, a practice page, check questions in every lesson."""
        ordered = [self.lessons[number] for number in sorted(self.lessons)]
        start = self.tree.find(START_PAGE)[0]
        taught = [(page, scanner) for page, scanner in ordered if page != start]
        for term, pattern in DEFINED_TERMS.items():
            self.check_definition(taught, term, pattern)
        practice = [(page, scanner) for page, scanner in taught
                    if (browser_title(scanner.title) or "").split(" ", 1)[-1].strip() == PRACTICE_TITLE]
        if not practice:
            self.report(start, 1, f"no practice page: a lesson titled 'NNN {PRACTICE_TITLE}' with at least "
                                  f"{MIN_EXERCISES} exercises")
        for page, scanner in practice:
            answered = [line for line, has_answer in scanner.exercises if has_answer]
            if len(answered) < MIN_EXERCISES:
                self.report(page, 1, f"{len(answered)} exercises with an answer to open; a practice page needs "
                                     f"at least {MIN_EXERCISES}")
            for line, has_answer in scanner.exercises:
                if not has_answer:
                    self.report(page, line, "exercise without an answer after its summary")
        for page, scanner in taught:
            if (page, scanner) not in practice and scanner.check_questions == 0:
                self.report(page, 1, "lesson without check questions (class 'check') at its end")

    def check_definition(self, taught, term, pattern):
        first_use = next(((number, position, page) for number, (page, scanner) in enumerate(taught)
                          for position, text in scanner.prose if pattern.search(text)), None)
        if first_use is None:
            return
        defined = next(((number, position) for number, (page, scanner) in enumerate(taught)
                        for position, text in scanner.definitions if pattern.search(text)), None)
        used_at, position, page = first_use
        if defined is None:
            self.report(page, position[0], f"'{term}' is used but defined (<dfn>) on no lesson page")
        elif defined > (used_at, position):
            self.report(page, position[0], f"'{term}' is used here before it is defined (<dfn>) on "
                                           f"{self.tree.name(taught[defined[0]][0])}")

    def check_title(self, page, scanner):
        title = browser_title(scanner.title)
        line = scanner.title_line or 1
        in_test = self.tree.name(page).lower().startswith("test/")
        lesson = LESSON_NAME.match(page.name)
        if title is None and (in_test or lesson):
            self.report(page, 1, "page has no <title>")
        elif in_test and title != TEST_TITLE:
            self.report(page, line, f"self-test page titled '{title}'; it must be exactly '{TEST_TITLE}'")
        elif lesson and not in_test and not title.startswith(lesson.group(1)):
            self.report(page, line, f"title '{title}' must begin with the page number {lesson.group(1)}")

    def check_scripts(self, page, scanner):
        for line in scanner.refresh_lines:
            self.report(page, line, "meta refresh moves on without the reader; the back button would skip it")
        for line, script in scanner.script_lines:
            if SCRIPT_NAVIGATION.search(script):
                self.report(page, line, "script sets location: pages may move on only by a link the reader clicks")

    def check_reference(self, page, reference):
        if reference.kind == "clip":
            resolution = resolve_reference(self.tree, page, reference.value)
            if resolution.problem and resolution.problem != "not found":
                self.report(page, reference.line, f"clip '{reference.value}' {resolution.problem}")
            else:
                self.check_clip(page, reference.line, self.tree.name(page.parent) + "/" + reference.value)
            return
        resolution = resolve_reference(self.tree, page, reference.value)
        if resolution.ignored:
            return
        if resolution.problem:
            what = "dead link" if reference.kind == "link" else f"missing {reference.kind}"
            self.report(page, reference.line, f"{what}: '{reference.value}' {resolution.problem}")
            return
        target = resolution.target
        if resolution.case_differs:
            self.report(page, reference.line, f"'{reference.value}' differs in letter case from "
                                              f"{self.tree.name(target)}; found only because case is ignored", "note")
        if target.is_dir():
            self.report(page, reference.line, f"'{reference.value}' is a folder, not a file")
            return
        self.links[page].add(target)
        if resolution.fragment and target.suffix.lower() in PAGE_SUFFIXES:
            self.pending_fragments.append((page, reference.line, target, resolution.fragment))
        self.check_asset(target)

    def check_asset(self, target):
        """Style sheets lead to pictures of their own; SVG pictures must be well-formed XML."""
        if target in self.links:
            return
        self.links[target] = set()
        suffix = target.suffix.lower()
        if suffix == ".css":
            text = target.read_bytes().decode("cp1251", errors="replace")
            for number, line in enumerate(text.splitlines(), 1):
                for value in css_references(line):
                    self.check_reference(target, Reference(value, number, "picture"))
        elif suffix == ".js":
            for number, line in enumerate(target.read_bytes().decode("cp1251", errors="replace").splitlines(), 1):
                if SCRIPT_NAVIGATION.search(line):
                    self.report(target, number, "script sets location: pages may move on only by a link the reader clicks")
        elif suffix == ".svg":
            try:
                ElementTree.parse(target)
            except ElementTree.ParseError as failure:
                self.report(target, failure.position[0], f"picture is not well-formed SVG: {failure}")

    def check_clip(self, page, line, relative):
        relative = posixpath.normpath(relative)
        if (page, relative.lower()) in self.clips_seen:
            return
        self.clips_seen.add((page, relative.lower()))
        clip, problem, _ = self.tree.find(relative)
        if clip is None or not clip.is_file():
            self.report(page, line, f"missing clip: {relative} {problem or 'does not exist'}")
            return
        if self.probe:
            finished = subprocess.run([self.probe, str(clip)], capture_output=True, text=True)
            if finished.returncode != 0:
                reason = (finished.stderr or finished.stdout).strip().splitlines()
                self.report(page, line, f"clip {self.tree.name(clip)} does not open (exit status "
                                        f"{finished.returncode}{': ' + reason[-1] if reason else ''})")

    def check_reachability(self, pages):
        start = self.tree.root / START_PAGE
        start_found, _, _ = self.tree.find(START_PAGE)
        if start_found is None:
            self.problems.append(Problem(START_PAGE, 1, "start page is missing"))
            return
        queue = [found for found, _, _ in (self.tree.find(entry) for entry in ENTRY_PAGES) if found]
        reached = set(queue)
        while queue:
            for target in self.links.get(queue.pop(), ()):
                if target not in reached:
                    reached.add(target)
                    queue.append(target)
        page_folders = {page.parent for page in pages} | {start.parent}
        for folder in sorted(page_folders):
            for path in sorted(folder.rglob("*")):
                if path.is_file() and path not in reached:
                    self.report(path, 1, "nothing leads here from the start page or the shell's buttons")


def main(arguments=None):
    parser = argparse.ArgumentParser(description="Checks the pages, links, titles, encodings and clips of a course.")
    parser.add_argument("content_root", type=Path)
    parser.add_argument("--teaching", action="store_true",
                        help="also check what a chapter that teaches well has: terms defined before their use, "
                             "a practice page, check questions in every lesson")
    parser.add_argument("--probe", help="program run as PROGRAM CLIP; a clip opens when it exits with 0")
    options = parser.parse_args(arguments)
    if not options.content_root.is_dir():
        print(f"{options.content_root}: not a folder", file=sys.stderr)
        return 2
    problems = CourseChecker(options.content_root, options.probe, options.teaching).run()
    for problem in problems:
        print(problem)
    errors = sum(1 for problem in problems if problem.severity == "error")
    print(f"{errors} error(s), {len(problems) - errors} note(s) in {options.content_root}")
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
