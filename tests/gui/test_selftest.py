"""The bundled self-test in the real shell, taken as a reader who games it would take it: the
same position every time, or the longest option, must not pass; an answer left for its
lesson and come back to with back stays answered and cannot be given again."""
import html
import os
import re
import time
import unittest

from harness import near, wait_until
from test_course import ANSWER, HOLD, RIGHT_ANSWER, VIEW, WRONG_ANSWER, CourseTest, count_colour, focusables

# The self-test's pass mark: below half the questions right the verdict is «Пока слабо».
PASS_SHARE = 0.5
MARKED = 500  # pixels of an answer's colour that show it marked


def option_text(button_markup):
    return " ".join(html.unescape(re.sub(r"<[^>]+>", "", button_markup)).split())


def options_of(path):
    """The texts of a question page's answers, in the order shown."""
    with open(path, encoding="cp1251") as page:
        return [option_text(found) for found in re.findall(r'<button[^>]*class="answer"[^>]*>(.*?)</button>',
                                                           page.read(), re.S)]


class SelfTestTaker(CourseTest):
    """Takes the self-test by keyboard, as a sighted student would."""

    def page(self, name):
        return os.path.join(self.course.path, "test", name)

    def question_count(self):
        return len([name for name in os.listdir(self.page("")) if name[:3].isdigit() and name != "000.htm"])

    def open_first_question(self):
        before = self.view()
        self.press_testing_button()
        image = self.settled_view(differing_from=before, what="the self-test's first page")
        links = focusables(self.page("000.htm"))
        begin = next(i for i, item in enumerate(links) if item[1].get("href") == "001.htm")
        self.keys(*["Tab"] * (begin + 1), "Return")
        return self.settled_view(differing_from=image, showing=lambda now: count_colour(now, ANSWER) > MARKED,
                                 what="question 1 with its answers")

    def choose(self, number, position, image):
        """Picks the answer at `position` (from 0) by keyboard; returns the view once it is
        marked and whether the shell marked it right."""
        shown = focusables(self.page(f"{number:03d}.htm"))
        buttons = [item for item in shown if item[0] == "button"]
        self.keys(*["Tab"] * (shown.index(buttons[position]) + 1), "space")
        image = self.settled_view(differing_from=image, showing=lambda now: count_colour(now, RIGHT_ANSWER) > MARKED,
                                  what=f"question {number} to show its answer")
        return image, count_colour(image, WRONG_ANSWER) < 50

    def tabs_to(self, number, position, wanted):
        """The Tab presses from the explanation now shown for the answer at `position` (an answer
        moves the focus to it, below the answers) to the first link of the page that `wanted` accepts."""
        items = focusables(self.page(f"{number:03d}.htm"))
        chosen = [item for item in items if item[0] == "button"][position]
        revealed = "feedback-right" if chosen[1].get("data-correct") == "yes" else f"feedback-wrong-{position}"
        items = focusables(self.page(f"{number:03d}.htm"), revealed=[revealed])
        buttons = [item for item in items if item[0] == "button"]
        after = items[items.index(buttons[-1]) + 1:]
        return ["Tab"] * (next(i for i, item in enumerate(after) if item[0] == "a" and wanted(item[1])) + 1)

    def move_on(self, number, position, image):
        """Follows the link to the next page past the explanation shown for the answer at `position`."""
        self.keys(*self.tabs_to(number, position, lambda link: "onward" in link.get("class", "")), "Return")
        return self.settled_view(differing_from=image, what=f"the page after question {number}")



class GamedSelfTest(SelfTestTaker):
    def test_always_the_same_position_or_the_longest_option_does_not_pass(self):
        shell = self.start_shell()
        total = self.question_count()
        strategies = [(f"always option {position + 1}", lambda options, p=position: p) for position in range(4)]
        strategies.append(("always the longest option", lambda options: max(range(len(options)),
                                                                         key=lambda i: len(options[i]))))
        for name, pick in strategies:
            with self.subTest(name):
                image = self.open_first_question()
                right = 0
                for number in range(1, total + 1):
                    position = pick(options_of(self.page(f"{number:03d}.htm")))
                    image, was_right = self.choose(number, position, image)
                    right += was_right
                    image = self.move_on(number, position, image)
                self.assertLess(right, PASS_SHARE * total, f"{name}: {right} of {total} right")
                # The score page again leaves for the contents, ready for the next attempt.
                self.press_testing_button()
                wait_until(lambda: shell.cell() == 1, what="the start page after the score")
                self.lesson_view(differing_from=image)

    def test_an_answer_left_for_its_lesson_is_kept_when_back_returns(self):
        shell = self.start_shell()
        image = self.open_first_question()
        buttons = [item for item in focusables(self.page("001.htm")) if item[0] == "button"]
        wrong = next(i for i, item in enumerate(buttons) if item[1].get("data-correct") == "no")
        answered, was_right = self.choose(1, wrong, image)
        self.assertFalse(was_right)
        self.assertGreater(count_colour(answered, WRONG_ANSWER), MARKED, "the wrong choice is marked")

        self.keys(*self.tabs_to(1, wrong, lambda link: "/html/" in link.get("href", "")), "Return")
        wait_until(lambda: shell.cell() not in (0, 1), what="the lesson page's number in the cell")
        lesson_view = self.lesson_view(differing_from=answered)

        self.back()
        again = self.settled_view(differing_from=lesson_view, showing=lambda now: count_colour(now, ANSWER) > MARKED,
                                  what="question 1 again")
        self.assertGreater(count_colour(again, RIGHT_ANSWER), MARKED, "the right answer is still marked")
        self.assertGreater(count_colour(again, WRONG_ANSWER), MARKED, "the wrong choice is still marked")

        # It cannot be answered again: a click on an answer still unmarked changes nothing.
        self.desktop.click(*self.unmarked_answer(again))
        self.rest_pointer()
        time.sleep(HOLD)
        after = self.view()
        for colour, what in ((RIGHT_ANSWER, "right"), (WRONG_ANSWER, "wrong"), (ANSWER, "unmarked")):
            self.assertAlmostEqual(count_colour(after, colour), count_colour(again, colour), delta=20,
                                   msg=f"the {what} answers stay as they were")

    @staticmethod
    def unmarked_answer(image):
        """Screen point inside the first answer button still in its unmarked colour."""
        for y in range(image.height):
            row = [x for x in range(image.width) if near(image.getpixel((x, y)), ANSWER, 3)]
            if len(row) > 200:
                return VIEW[0] + row[len(row) // 2], VIEW[1] + y + 6
        raise AssertionError("no unmarked answer in the view")


if __name__ == "__main__":
    unittest.main()
