"""What a lesson page is made of, as data the page writer turns into HTML."""

from dataclasses import dataclass, field
from typing import Callable, Optional


@dataclass
class Figure:
    """A diagram drawn by one of our figure functions and shown with a caption."""

    name: str  # file name without extension, below html/img/
    draw: Callable
    caption: str
    # how the page spells the picture's path when it differs from the file on purpose
    spelled_as: Optional[str] = None

    @property
    def file_name(self):
        return f"{self.name}.svg"


@dataclass
class Clip:
    """The video that belongs to a lesson: its own page clip and, maybe, a panel button's clip."""

    page_clip: str  # e.g. "006a.avi", played for this page by the viewer
    about: str  # what the page clip shows, in Russian
    panel_button: Optional[str] = None  # HTML sentence naming the panel button and its clip


@dataclass
class Check:
    """A short question at the end of a lesson, answered on the page; it does not count in the self-test.

    options: (HTML of the option, True for the right one, HTML of the feedback it opens),
    written with the right one first; `shown_options` places it so that it does not stand
    first in every question.
    """

    text: str
    options: list

    def shown_options(self, place):
        """The options with the right one moved to `place` (taken modulo their number)."""
        right, *wrong = self.options
        place %= len(self.options)
        return wrong[:place] + [right] + wrong[place:]


@dataclass
class Lesson:
    number: int
    title: str
    body: list  # HTML strings and Figure objects, in reading order
    clip: Optional[Clip] = None
    panel_note: Optional[str] = None  # a panel button that belongs to the page without a clip of its own
    declares_charset: bool = False
    next_spelled_as: Optional[str] = None  # the "next" link, spelled differently from the file on purpose
    checks: list = field(default_factory=list)  # Check questions shown at the end of the page
    figures: list = field(default_factory=list)

    def __post_init__(self):
        self.figures = [block for block in self.body if isinstance(block, Figure)]
        if not self.figures:
            raise ValueError(f"lesson {self.number:03d} has no diagram; every lesson page needs one")

    @property
    def file_name(self):
        return f"{self.number:03d}f.htm"

    @property
    def page_title(self):
        return f"{self.number:03d} {self.title}"


def curious(html):
    """A box for the curious: where the school model simplifies, and what is known beyond it."""
    return f'<div class="curious"><p class="curious-title">Для любознательных</p>{html}</div>'


def aside(title, html):
    """A box beside the main thread of a lesson: a distinction the reader should not mix up."""
    return f'<div class="aside"><p class="aside-title">{title}</p>{html}</div>'


class ContentsList:
    """Stands in a lesson's body for the list of all lessons, made when the course is built."""
