"""The teacher's journal as a class fills it: the bundled self-test taken in the real shell
writes every answer to the student's journal as it is given, so that a shell killed in the
middle of the test leaves the answers given so far and the attempt marked unfinished; a
test taken to the end is recorded whole, with its score."""
import os
import pwd
import signal
import time
import sqlite3
import unittest

from harness import wait_until
import test_selftest
from scorm_pages import failed_check, write_scorm_course
from hostile import VERDICT_BASE


def journal_rows(desktop, query, parameters=()):
    """Rows of the student's journal, read as the teacher's tools read it (read-only)."""
    path = os.path.join(desktop.env["XDG_DATA_HOME"], "ulix", "journal.sqlite")
    if not os.path.exists(path):
        return []
    with sqlite3.connect(f"file:{path}?mode=ro", uri=True) as database:
        return database.execute(query, parameters).fetchall()


class JournalOfTheSelfTest(test_selftest.SelfTestTaker):
    def answers(self):
        return journal_rows(self.desktop, "SELECT interaction_id, response, correct_responses, result, kind, description, latency "
                                          "FROM answers ORDER BY position")

    def attempts(self):
        return journal_rows(self.desktop, "SELECT learner_id, part, ended_at, completion, success, score_raw, score_max, "
                                          "score_scaled FROM attempts")

    def test_a_shell_killed_mid_test_leaves_the_answers_given_and_an_unfinished_attempt(self):
        shell = self.start_shell()
        image = self.open_first_question()
        chosen = {1: 0, 2: 1, 3: 2}
        verdicts = {}
        for number, position in chosen.items():
            image, verdicts[number] = self.choose(number, position, image)
            if number < 3:
                image = self.move_on(number, position, image)
        # The third answer is written as it is given: wait for it, then cut the power.
        wait_until(lambda: len(self.answers()) == 3 and self.answers()[2][3] is not None, what="the third answer in the journal")
        os.kill(shell.pid, signal.SIGKILL)
        shell.ended()

        answers = self.answers()
        self.assertEqual([row[0] for row in answers], ["q1", "q2", "q3"])
        for (identifier, response, correct, result, kind, description, latency), number in zip(answers, chosen):
            with self.subTest(question=number):
                self.assertEqual(response, "abcd"[chosen[number]])
                self.assertEqual(result, "correct" if verdicts[number] else "incorrect")
                self.assertEqual(result == "correct", response == correct, "the right choice beside the chosen one")
                self.assertEqual(kind, "choice")
                self.assertTrue(description.startswith("{lang=ru}") and len(description) > 20, description)
                self.assertRegex(latency, r"^PT\d+(\.\d)?S$")
        [(learner, part, ended, completion, success, raw, most, scaled)] = self.attempts()
        self.assertEqual(part, "test")
        self.assertEqual(learner, pwd.getpwuid(os.getuid()).pw_name)
        self.assertIsNone(ended, "the attempt cut short is unfinished")
        self.assertEqual(completion, "incomplete")
        self.assertEqual(raw, sum(verdicts.values()))
        self.assertEqual(most, self.question_count())

        # The next run of the shell opens the same journal and adds to it.
        shell = self.start_shell()
        image = self.open_first_question()
        self.choose(1, 0, image)
        wait_until(lambda: len(self.attempts()) == 2, what="a second attempt beside the first")

    def test_a_test_taken_to_the_end_is_recorded_whole_with_its_score(self):
        self.start_shell()
        image = self.open_first_question()
        total = self.question_count()
        right = 0
        for number in range(1, total + 1):
            position = len(test_selftest.options_of(self.page(f"{number:03d}.htm"))) - 1
            image, was_right = self.choose(number, position, image)
            right += was_right
            image = self.move_on(number, position, image)
        wait_until(lambda: self.attempts() and self.attempts()[0][2] is not None, what="the attempt's end in the journal")
        [(learner, part, ended, completion, success, raw, most, scaled)] = self.attempts()
        self.assertEqual((completion, raw, most), ("completed", right, total))
        self.assertAlmostEqual(scaled, right / total, places=3)
        self.assertEqual(success, "passed" if right >= total / 2 else "failed")
        self.assertEqual(len(self.answers()), total)
        self.assertEqual(sum(row[3] == "correct" for row in self.answers()), right)


class PagesWrittenForALearningSystem(test_selftest.SelfTestTaker):
    def test_both_editions_answer_with_their_own_codes_and_are_journalled(self):
        write_scorm_course(self.course.path)
        shell = self.start(self.course)
        shell.wait_for_window(543, 550)
        verdict = wait_until(lambda: (shell.cell() or 0) >= VERDICT_BASE and shell.cell(), what="the pages' verdict")
        self.assertIsNone(failed_check(verdict), f"the check that failed: {failed_check(verdict)}")
        attempts = {row[0]: row[1:] for row in journal_rows(
            self.desktop, "SELECT part, ended_at IS NOT NULL, completion, success, score_raw, score_max, score_scaled FROM attempts")}
        self.assertEqual(attempts, {"scos/old": (1, "completed", "passed", 80.0, 100.0, None),
                                    "scos/new": (1, "completed", "failed", 1.0, None, 0.5)})
        answers = journal_rows(self.desktop, "SELECT a.part, interaction_id, kind, response, correct_responses, result, latency "
                                             "FROM answers JOIN attempts a ON a.id = attempt_id ORDER BY a.part")
        self.assertEqual(answers, [("scos/new", "urn:course:q-bond", "choice", "covalent", "ionic", "incorrect", None),
                                   ("scos/old", "q-hydrogen", "choice", "b", "b", "correct", "0000:00:07.00")])


class ALabsSharedAccount(test_selftest.SelfTestTaker):
    """One login for the whole class, which the machine's setting names: the first report of a
    session asks the student's name and class, in the course's colours."""

    def start_shared_shell(self):
        setting = os.path.join(self.desktop.env["XDG_DATA_HOME"], "journal.conf")
        os.makedirs(os.path.dirname(setting), exist_ok=True)
        with open(setting, "w", encoding="utf-8") as conf:
            conf.write(f"# a lab\nshared-accounts = lab, {pwd.getpwuid(os.getuid()).pw_name}\n")
        shell = self.start(self.course, env={"ULIX_JOURNAL_SETTINGS": setting})
        shell.wait_for_window(543, 550)
        wait_until(lambda: shell.cell() == 1, what="the start page to complete")
        self.rest_pointer()
        return shell

    def question_asked(self, shell):
        return wait_until(lambda: next((w for w in shell.windows() if self.desktop.title(w[0]) == "Самопроверка"), None),
                          what="the question of the student's name")

    def open_start_page(self, shell):
        """Presses the testing button: the test's first page begins its report and, on this
        account, asks who the student is."""
        self.press_testing_button()
        self.question_asked(shell)

    def begin(self):
        """Follows «Начать самопроверку» on the first page by keyboard; the view of question 1."""
        self.settled_view(what="the self-test's first page")
        links = test_selftest.focusables(self.page("000.htm"))
        begin = next(i for i, item in enumerate(links) if item[1].get("href") == "001.htm")
        self.keys(*["Tab"] * (begin + 1), "Return")
        return self.settled_view(showing=lambda now: test_selftest.count_colour(now, test_selftest.ANSWER) > test_selftest.MARKED,
                                 what="question 1")

    def test_the_student_named_once_is_the_one_recorded(self):
        shell = self.start_shared_shell()
        self.open_start_page(shell)
        self.desktop.type_text("Сидорова Анна")
        self.desktop.key("Tab")
        self.desktop.type_text("9Б")
        self.desktop.key("Return")
        image = self.begin()
        image, _ = self.choose(1, 0, image)
        image = self.move_on(1, 0, image)
        self.choose(2, 1, image)  # the next page reports without asking again
        wait_until(lambda: len(journal_rows(self.desktop, "SELECT * FROM answers")) == 2, what="both answers in the journal")
        login = pwd.getpwuid(os.getuid()).pw_name
        self.assertEqual(journal_rows(self.desktop, "SELECT learner_id, learner_name, learner_group FROM attempts"),
                         [(f"{login}/9Б/Сидорова Анна", "Сидорова Анна", "9Б")])

    def test_a_student_who_declines_is_not_recorded_and_takes_the_test_all_the_same(self):
        shell = self.start_shared_shell()
        self.open_start_page(shell)
        self.desktop.key("Escape")
        image = self.begin()
        image, _ = self.choose(1, 0, image)
        self.move_on(1, 0, image)
        time.sleep(1)
        self.assertEqual(journal_rows(self.desktop, "SELECT count(*) FROM answers"), [(0,)])


if __name__ == "__main__":
    unittest.main()
