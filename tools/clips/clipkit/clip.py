"""A clip: a name, where it goes, its frame size and length, and a frame for every moment."""

from clipkit.frame import Frame
from clipkit.palette import LIGHT, TOP_OF_BACKGROUND

FRAMES_PER_SECOND = 25
LESSON_FRAME = (600, 400)


class Clip:
    """Subclasses set `name`, `output` (relative to the repository root) and `duration`,
    and implement `draw(frame, time)`; `frame_at(index)` is then the finished picture."""

    name = ""
    output = ""
    duration = 0.0
    size = LESSON_FRAME
    fps = FRAMES_PER_SECOND
    supersample = 2
    background = (TOP_OF_BACKGROUND, LIGHT)

    def frame_count(self):
        return int(round(self.duration * self.fps))

    def time_of(self, index):
        return index / self.fps

    def new_frame(self):
        return Frame(self.size, self.background, self.supersample)

    def drawn_frame(self, index):
        """Frame number `index`, drawn but not yet reduced (its overlay lists the texts)."""
        frame = self.new_frame()
        self.draw(frame, self.time_of(index))
        return frame

    def frame_at(self, index):
        """The finished frame number `index` as an RGB picture of `size`."""
        return self.drawn_frame(index).image()

    def draw(self, frame, time):
        raise NotImplementedError(f"clip {self.name} draws nothing")
