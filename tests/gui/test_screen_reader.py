"""The bundled self-test taken as a blind student takes it: with Orca, the screen reader, and
the keyboard alone. What Orca says is read from its log (its speech goes nowhere): each page
must announce its question, each answer must be read as a student should hear it (orbital
boxes and formulas in words), an answer must be followed at once by its verdict, the focus
must leave the page for the shell's buttons without the window being announced in their
place, and the result page must tell the score."""
import html
import os
import re
import subprocess
import tempfile
import time
import unittest

import reader_bus  # the test's own buses, before anything that talks to them

from harness import wait_until  # noqa: E402
from test_course import CourseTest  # noqa: E402

ORCA = "/usr/bin/orca"
SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*?)'(?:\{| voice|\s*$)")
GLYPHS = re.compile("[\u2191\u2193\u21c5]")  # the arrows the orbital boxes are drawn with


class Orca:
    """Orca on the test's buses and display, its speech written to its log, not spoken."""

    def __init__(self, display, home):
        with open(ORCA, encoding="utf-8") as launcher:
            script = launcher.read()
        # Orca writes its log through a buffer of its own; opened line by line, the log shows
        # what it said as soon as it said it.
        opening = "open(args.debug_file, 'w')"
        if opening not in script:
            raise RuntimeError(f"{ORCA} no longer opens its log as this test expects: {opening}")
        folder = tempfile.mkdtemp(prefix="ulix-orca-")
        self.launcher = os.path.join(folder, "orca")
        with open(self.launcher, "w", encoding="utf-8") as patched:
            patched.write(script.replace(opening, "open(args.debug_file, 'w', buffering=1)"))
        self.log = os.path.join(folder, "orca.log")
        env = dict(os.environ, DISPLAY=display, HOME=home, XDG_RUNTIME_DIR=tempfile.mkdtemp(prefix="ulix-orca-run-"))
        self.process = subprocess.Popen(["/usr/bin/python3", self.launcher, "--replace", "-d", "speech", "-d", "braille",
                                         f"--debug-file={self.log}"], env=env,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def spoken(self):
        if not os.path.exists(self.log):
            return []
        with open(self.log, encoding="utf-8", errors="replace") as log:
            return [found.group(1) for found in map(SPOKEN.search, log) if found]

    def stop(self):
        self.process.terminate()
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()


def answers_of(path):
    """A question page's answers as (what a reader should say, whether it is the right one)."""
    with open(path, encoding="cp1251") as page:
        markup = page.read()
    found = []
    for attributes, inner in re.findall(r'<button([^>]*class="answer"[^>]*)>(.*?)</button>', markup, re.S):
        label = re.search(r'aria-label="([^"]*)"', attributes)
        # Without a label a reader says the button's text less what is hidden from it (a
        # formula's look, beside its spoken form), with a pause where the spoken form ends.
        spoken = re.sub(r'<span aria-hidden="true">.*?</span>', "", inner).replace("</span>", "</span> ")
        text = label.group(1) if label else re.sub(r"<[^>]+>", "", spoken)
        found.append((" ".join(html.unescape(text).split()), 'data-correct="yes"' in attributes))
    return found


class BlindStudent(CourseTest):
    @classmethod
    def tearDownClass(cls):
        reader_bus.stop()

    def setUp(self):
        super().setUp()
        # A home of its own, where a page saved as PDF goes.
        self.home = tempfile.mkdtemp(prefix="ulix-reader-home-")
        shell = self.start(self.course, env={"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1", "HOME": self.home})
        shell.wait_for_window(543, 550)
        wait_until(lambda: shell.cell() == 1, what="the start page")
        self.rest_pointer()
        self.orca = Orca(self.server.display, tempfile.mkdtemp(prefix="ulix-orca-home-"))
        self.addCleanup(self.orca.stop)
        # Orca takes the better part of a minute to start on a machine busy with the other tests.
        wait_until(lambda: any("Вельмора" in said for said in self.orca.spoken()), timeout=60,
                   what="Orca to announce the shell")

    def heard(self, key, expected=None, timeout=6.0):
        """What Orca said after the key: once `expected` is among it, or once it has said
        something and then nothing for half a second."""
        before = len(self.orca.spoken())
        if isinstance(key, tuple):
            self.desktop.chord(*key)
        elif key.startswith("shift+"):
            self.desktop.chord("Shift_L", key[len("shift+"):])
        else:
            self.desktop.key(key)
        deadline = time.monotonic() + timeout
        said, quiet_since = [], time.monotonic()
        while time.monotonic() < deadline:
            time.sleep(0.1)
            now = self.orca.spoken()[before:]
            if now != said:
                said, quiet_since = now, time.monotonic()
            text = " | ".join(said)
            if expected is not None and expected in text:
                time.sleep(0.3)
                return " | ".join(self.orca.spoken()[before:])
            if expected is None and said and time.monotonic() - quiet_since > 0.5:
                return text
        if expected is not None:
            self.fail(f"Orca did not say «{expected}» after {key}; it said: {' | '.join(said)}")
        return " | ".join(said)

    def tab_to(self, words, key="Tab", presses=30):
        for _ in range(presses):
            said = self.heard(key)
            if words in said:
                return said
        self.fail(f"{presses} presses of {key} never reached «{words}»")

    def page(self, name):
        return os.path.join(self.course.path, "test", name)

    def test_the_self_test_by_keyboard_and_screen_reader(self):
        # Out of the start page: the first button is named, not the window.
        leaving = self.tab_to("Предыдущая страница")
        self.assertNotIn("frame", leaving.split("Предыдущая страница")[0])
        self.tab_to("Самопроверка link", key="shift+Tab")
        opened = self.heard("Return", "вопросов по урокам курса")
        self.assertIn("Самопроверка heading", opened, "the rules are read with the heading")
        # Every test page is titled "test" for the shell; the reader hears its heading instead.
        self.assertNotRegex(opened, r"\btest\b")
        self.tab_to("Начать самопроверку")
        questions = sorted(name for name in os.listdir(self.page("")) if re.fullmatch(r"0(?!00)\d\d\.htm", name))
        self.assertNotRegex(self.heard("Return", f"Вопрос 1 из {len(questions)}"), r"\btest\b")
        score = 0
        for number, name in enumerate(questions, start=1):
            with self.subTest(question=number):
                answers = answers_of(self.page(name))
                right = next(i for i, (_, correct) in enumerate(answers) if correct)
                # Every other question is answered right; the others with a wrong answer.
                chosen = right if number % 2 else (right + 1) % len(answers)
                for index in range(chosen + 1):
                    said = self.heard("Tab", answers[index][0])
                    self.assertIsNone(GLYPHS.search(said), f"arrows read out: {said}")
                verdict = self.heard("space", "Верно!" if chosen == right else "Неверно.")
                if chosen == right:
                    score += 1
                else:
                    self.assertIn(f"Вы выбрали: {answers[chosen][0]}", verdict)
                    self.assertIn(f"Правильный ответ: {answers[right][0]}", verdict)
                self.assertIn(f"Верных ответов: {score} из {number}", verdict, "the running score with the verdict")
                following = f"Вопрос {number + 1} из {len(questions)}" if number < len(questions) else "Итог самопроверки"
                self.tab_to("Следующий вопрос" if number < len(questions) else "Итог", presses=4)
                self.assertNotRegex(self.heard("Return", following), r"\btest\b")
        self.assertIn(f"Верных ответов: {score} из {len(questions)}", " ".join(self.orca.spoken()[-3:]))

    def test_the_test_entered_from_the_right_panel_begins_at_its_first_link(self):
        self.tab_to("Промотирование; Тестирование")
        self.heard("Return")  # the strip folds the panel out
        self.tab_to("Тестирование")
        self.heard("Return", "вопросов по урокам курса")
        self.assertIn("Начать самопроверку", self.heard("Tab"), "the first Tab in the test reaches its start")

    def test_the_find_strip_and_a_saved_page_are_told(self):
        self.heard(("Control_L", "f"), "Поиск по странице")
        self.heard("Escape", "Поиск закрыт")
        self.heard(("Control_L", "Shift_L", "s"), "Сохранить страницу в PDF")
        time.sleep(1.0)
        self.heard("Return", "Страница сохранена")
        self.assertTrue(any(name.endswith(".pdf") for name in os.listdir(self.home)))

    def test_the_demonstrations_last_state_and_its_replay_are_told(self):
        before = len(self.orca.spoken())
        self.start(self.folder(programs=("q7",)), "q7", args=["s_"], env={"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"})
        wait_until(lambda: any("Промотирование электронов: Сера" in said for said in self.orca.spoken()[before:]), timeout=30,
                   what="Orca to announce the demonstration")
        time.sleep(1.0)
        said = self.heard("Right", "валентность")
        last = said
        for _ in range(4):
            if "Высшая валентность достигнута" in last:
                break
            last = self.heard("Right", "валентность")
        self.assertIn("Высшая валентность достигнута", last, "the last state says it is the last")
        state = last.split(":")[0].split("|")[-1].strip()
        self.assertIn(state, self.heard("r", "валентность"), "the replay tells the state again")

    def test_a_page_reached_by_a_link_is_named_at_once(self):
        self.tab_to("Атомные орбитали")  # the contents' first lesson link
        said = self.heard("Return", "heading", timeout=4)
        self.assertIn("Атомные орбитали и их формы heading", said)

    def test_a_lesson_is_read_with_the_keys_of_browse_mode(self):
        self.tab_to("Атомные орбитали")
        self.heard("Return", "heading", timeout=4)
        steps = [
            ("Down", "Электрон в атоме нельзя представить"),  # the first paragraph, read whole
            ("Down", "главное"),                             # the list's first item
            ("h", "s- и p-орбитали heading"),                # the next heading
            ("shift+h", "Атомные орбитали и их формы heading"),
            ("2", "уровень 2"),                              # the next heading of level 2, with its level
            ("g", "Рисунок: Форма s-орбитали"),              # the next picture, by its text
            ("k", "link"),
            ("Home", "Содержание"),                          # the page's first line
        ]
        for key, expected in steps:
            with self.subTest(key=key):
                self.heard(key, expected, timeout=4)

if __name__ == "__main__":
    unittest.main()
