"""The bundled course in the real shell, driven by real X input as a reader drives it: every
lesson page opened by a click on its "Дальше" link, and the self-test answered from the
keyboard from its first page to the score, with back held and the page cell kept meanwhile."""
import html.parser
import os
import tempfile
import time
import unittest

from PIL import ImageChops
from Xlib import X, XK
from Xlib.ext import xtest

from course import write_page
from harness import DesktopTest, near, wait_until

LEFT, TOP = 393, 41
# What the window's shape leaves visible of the lesson view, in screen coordinates.
VIEW = (LEFT + 37, TOP + 117, LEFT + 515, TOP + 514)
LINK = (0x2E, 0x4A, 0xA8)           # links, and their underline, in course.css
RIGHT_ANSWER = (0xE3, 0xF4, 0xE1)    # the right answer and "Верно!" once a question is answered
WRONG_ANSWER = (0xFB, 0xE3, 0xDA)    # a wrong choice and "Неверно."
ANSWER = (0xF4, 0xF7, 0xFF)          # an answer not chosen
SCROLL_TRACK = (241, 241, 241)       # the track of the view's scroll bars
# The borders of the explanation shown under a question once it is answered, right and wrong.
FEEDBACK_BORDER = {"yes": (0x7F, 0xBF, 0x7F), "no": (0xE0, 0xA0, 0x80)}
LESSONS = range(1, 14)
# How long a step that must not happen is given to show itself: a back step the shell lets
# through has repainted the view by the time the click's own settling is over.
HOLD = 0.6


def same(a, b):
    return ImageChops.difference(a, b).getbbox() is None


def count_colour(image, colour, tolerance=3):
    return sum(count for count, pixel in image.getcolors(image.width * image.height) if near(pixel, colour, tolerance))


def whole_block_in(image, border, tolerance=3):
    """True when a block framed in the border colour shows with both its top and its bottom
    edge: two rows that colour runs across for most of the view's width."""
    rows = 0
    for y in range(image.height):
        if sum(1 for x in range(image.width) if near(image.getpixel((x, y)), border, tolerance)) > image.width // 2:
            rows += 1
    return rows >= 2


class Focusables(html.parser.HTMLParser):
    """The elements of a page that Tab visits, in document order: links and buttons, each
    with its attributes and the ids of the hidden blocks it stands in (empty when shown)."""

    VOID = {"img", "br", "meta", "link", "input", "hr"}

    def __init__(self):
        super().__init__()
        self.items = []
        self.open = []  # (tag, ids of the hidden blocks it stands in)

    def handle_starttag(self, tag, attrs):
        attributes = dict(attrs)
        hidden = self.open[-1][1] if self.open else ()
        if "hidden" in attributes:
            hidden = hidden + (attributes.get("id", ""),)
        if tag == "button" or (tag == "a" and "href" in attributes):
            self.items.append((tag, attributes, hidden))
        if tag not in self.VOID:
            self.open.append((tag, hidden))

    def handle_endtag(self, tag):
        while self.open:
            if self.open.pop()[0] == tag:
                break


def focusables(path, revealed=()):
    """What Tab visits on the page once the blocks named in `revealed` are shown."""
    parser = Focusables()
    with open(path, encoding="cp1251") as page:
        parser.feed(page.read())
    return [item for item in parser.items if set(item[2]) <= set(revealed)]


class CourseTest(DesktopTest):
    def setUp(self):
        super().setUp()
        self.course = self.folder()

    def at(self, x, y):
        return LEFT + x, TOP + y

    def rest_pointer(self):
        """On the window's background, away from the view and every button."""
        self.desktop.move(*self.at(300, 545))

    def start_shell(self, folder=None):
        shell = self.start(folder or self.course)
        shell.wait_for_window(543, 550)
        wait_until(lambda: shell.cell() == 1, what="the start page to complete")
        self.rest_pointer()
        return shell

    def view(self):
        return self.desktop.screenshot(VIEW).crop(VIEW)

    def settled_view(self, differing_from=None, showing=None, what="the view to settle"):
        """The view once it has stopped changing; if given, once it no longer shows that picture
        and once `showing` holds of it."""
        state = {"last": self.view()}

        def settled():
            time.sleep(0.15)
            now = self.view()
            ready = (same(now, state["last"]) and (differing_from is None or not same(now, differing_from))
                     and (showing is None or showing(now)))
            state["last"] = now
            return now if ready else None

        return wait_until(settled, timeout=20, interval=0.05, what=what)

    def next_link(self, image):
        """Where to click the "Дальше" link of the navigation line at the top of a lesson page;
        None when the view shows no such line. Links are underlined in their own colour: the
        first line's underline is the row of that colour with the most pixels near the top,
        and "Дальше" is the line's last link (it may wrap on to the next line)."""
        rows = [(sum(1 for x in range(image.width) if near(image.getpixel((x, y)), LINK, 8)), y)
                for y in range(0, 40)]
        count, underline = max(rows)
        if count < 40:
            return None
        runs, start = [], None
        for x in range(image.width + 1):
            inside = x < image.width and near(image.getpixel((x, underline)), LINK, 8)
            if inside and start is None:
                start = x
            elif not inside and start is not None:
                if x - start >= 3:
                    runs.append((start, x))
                start = None
        first, last = runs[-1]
        return VIEW[0] + (first + last) // 2, VIEW[1] + underline - 5

    def sideways_bar(self, image):
        """True when the view shows a horizontal scroll bar: the page is wider than the view.
        Its track runs the width of the view just above the bottom edge."""
        row = image.height - 12
        return all(near(image.getpixel((x, row)), SCROLL_TRACK, 4) for x in range(0, image.width - 16))

    def press_round(self, x, y):
        """A round button whose face is at x, y: into its hot zone, which lights it, then a
        click there. The pointer comes from a pixel aside, so that the move is reported."""
        self.desktop.move(*self.at(x + 24, y + 24))
        self.desktop.move(*self.at(x + 25, y + 25))
        self.desktop.click(*self.at(x + 25, y + 25))

    def back(self):
        self.rest_pointer()
        self.press_round(16, 48)
        self.rest_pointer()

    def forward(self):
        self.rest_pointer()
        self.press_round(70, 48)
        self.rest_pointer()

    def press_testing_button(self):
        """Folds the right panel out by its dotted strip and presses its third button. The
        testing action folds the panel in without noting it, so that the strip's next press
        only notes it: the strip is pressed until the panel shows."""
        strip = (LEFT + 517, TOP + 208, LEFT + 529, TOP + 358)  # the panel beside the view
        folded = self.desktop.screenshot(strip).crop(strip)
        for _ in range(2):
            self.desktop.click(*self.at(532, 279))
            if not same(self.desktop.screenshot(strip).crop(strip), folded):
                break
        else:
            self.fail("the right panel folds out")
        self.press_round(479, 308)
        self.rest_pointer()

    def keys(self, *names):
        """Keys typed one after another at a reader's pace, then a pause for the last to act."""
        for name in names:
            code = self.desktop.x.keysym_to_keycode(XK.string_to_keysym(name))
            xtest.fake_input(self.desktop.x, X.KeyPress, code)
            xtest.fake_input(self.desktop.x, X.KeyRelease, code)
            self.desktop.x.sync()
            time.sleep(0.04)
        time.sleep(0.2)

    def lesson_view(self, differing_from=None):
        return self.settled_view(differing_from, showing=self.next_link, what="a lesson page with its links")

    def follow_next_link(self, image, shell):
        """Clicks "Дальше" on the lesson page the view shows; returns the next page's view
        once the cell has moved on."""
        before = shell.cell()
        self.desktop.click(*self.next_link(image))
        self.rest_pointer()
        wait_until(lambda: shell.cell() != before, what=f"the cell to change from {before} after clicking Дальше")
        return self.lesson_view(differing_from=image)


class Lessons(CourseTest):
    def test_every_lesson_page_opens_by_its_link_and_goes_into_the_cell(self):
        shell = self.start_shell()
        image = self.lesson_view()
        self.assertFalse(self.sideways_bar(image), "page 1 fits the view's width")
        for number in LESSONS[1:]:
            image = self.follow_next_link(image, shell)
            self.assertEqual(shell.cell(), number, f"the cell after following Дальше to page {number}")
            self.assertFalse(self.sideways_bar(image), f"page {number} fits the view's width")

    def test_a_page_wider_than_the_view_shows_the_sideways_bar(self):
        # The control for the check above: a page 700 pixels wide.
        root = tempfile.mkdtemp(prefix="ulix-course-")
        write_page(root, "html/001f.htm", "001 Широкая страница", link="#")
        path = os.path.join(root, "html/001f.htm")
        with open(path, encoding="cp1251") as page:
            text = page.read()
        with open(path, "w", encoding="cp1251") as page:
            page.write(text.replace("</h1>", '</h1><div style="width:700px;height:900px"></div>'))
        self.start_shell(self.folder(root))
        self.settled_view(showing=self.sideways_bar, what="the sideways bar")


class SelfTest(CourseTest):
    LESSON_BEFORE = 3
    WRONG_ON = {4, 8, 12}  # questions answered wrongly on purpose

    def page(self, name):
        return os.path.join(self.course.path, "test", name)

    def assert_held(self, step, image, shell, where, cell=None):
        step()
        time.sleep(HOLD)
        self.assertTrue(same(self.view(), image), f"{step.__name__} changes nothing on {where}")
        self.assertEqual(shell.cell(), cell or self.LESSON_BEFORE, f"the cell keeps its number on {where}")

    def answer(self, number, image):
        """Chooses an answer from the keyboard; returns the view once the answer shows, and
        the keys that then reach the link to the next page."""
        wanted = "no" if number in self.WRONG_ON else "yes"
        shown = focusables(self.page(f"{number:03d}.htm"))
        answers = [item for item in shown if item[0] == "button"]
        choice = next(item for item in answers if item[1].get("data-correct") == wanted)
        revealed = f"feedback-wrong-{answers.index(choice)}" if wanted == "no" else "feedback-right"
        self.keys(*["Tab"] * (shown.index(choice) + 1), "space")
        image = self.settled_view(differing_from=image, showing=lambda now: count_colour(now, RIGHT_ANSWER) > 500,
                                  what=f"question {number} to show the right answer")
        self.assertTrue(whole_block_in(image, FEEDBACK_BORDER[wanted]),
                        f"question {number} shows its whole explanation without scrolling")
        if wanted == "no":
            self.assertGreater(count_colour(image, WRONG_ANSWER), 500, f"question {number} marks the wrong choice")
        else:
            self.assertLess(count_colour(image, WRONG_ANSWER), 50, f"question {number} marks no wrong choice")
        # From the chosen answer Tab passes the shown explanation's links on to the link to the
        # next page; the answers are disabled by then and the other explanation hidden.
        items = focusables(self.page(f"{number:03d}.htm"), revealed=[revealed])
        onward = [item for item in items[items.index(choice) + 1:] if item[0] == "a"]
        following = next(i for i, item in enumerate(onward) if "onward" in item[1].get("class", ""))
        return image, ["Tab"] * (following + 1) + ["Return"]

    def test_the_self_test_from_its_first_page_to_the_score(self):
        shell = self.start_shell()
        start_page = image = self.lesson_view()
        for _ in range(self.LESSON_BEFORE - 1):
            image = self.follow_next_link(image, shell)
        self.assertEqual(shell.cell(), self.LESSON_BEFORE)

        self.press_testing_button()
        image = self.settled_view(differing_from=image, what="the self-test's first page")
        self.assert_held(self.back, image, shell, "the self-test's first page")
        links = focusables(self.page("000.htm"))
        begin = next(i for i, item in enumerate(links) if item[1].get("href") == "001.htm")
        self.keys(*["Tab"] * (begin + 1), "Return")

        questions = [name for name in os.listdir(self.page("")) if name[:3].isdigit() and name != "000.htm"]
        self.assertGreater(len(questions), 0)
        for number in range(1, len(questions) + 1):
            image = self.settled_view(differing_from=image, showing=lambda now: count_colour(now, ANSWER) > 500,
                                      what=f"question {number} with its answers")
            self.assertLess(count_colour(image, RIGHT_ANSWER) + count_colour(image, WRONG_ANSWER), 50,
                            f"question {number} opens unanswered")
            image, onward = self.answer(number, image)
            self.assert_held(self.back, image, shell, f"question {number}, answered")
            self.keys(*onward)

        score = self.settled_view(differing_from=image, what="the score page")
        self.assertLess(count_colour(score, ANSWER), 50, "the score page has no answers to choose")
        self.assert_held(self.back, score, shell, "the score page")

        # The score page's link to the start page: the flag is cleared, back works again.
        missed = ["missed"] + [f"missed-{number}" for number in self.WRONG_ON]
        links = focusables(self.page("result.htm"), revealed=missed)
        home = next(i for i, item in enumerate(links) if item[1].get("href") == "../html/001f.htm")
        self.keys(*["Tab"] * (home + 1), "Return")
        wait_until(lambda: shell.cell() == 1, what="the start page's number in the cell")
        self.assertTrue(same(self.lesson_view(differing_from=score), start_page), "the start page shows")
        self.back()
        self.assertTrue(same(self.settled_view(differing_from=start_page), score), "back returns to the score")
        # A test page again: back and forward are held once more...
        self.assert_held(self.forward, score, shell, "the score page again", cell=1)
        self.assert_held(self.back, score, shell, "the score page again", cell=1)
        # ...and the testing button leaves it for the start page as well.
        self.press_testing_button()
        self.assertTrue(same(self.lesson_view(differing_from=score), start_page), "the testing button's start page")
        self.assertEqual(shell.cell(), 1)
        self.back()
        self.assertTrue(same(self.settled_view(differing_from=start_page), score), "back works after leaving")


if __name__ == "__main__":
    unittest.main()
