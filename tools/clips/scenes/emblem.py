"""The looping emblem of the about window: the three sp² hybrid orbitals of an atom, each a
big lobe with a small one behind the nucleus, at 120° in one plane, turning slowly, in the
skin's two colours.

It shows what the course teaches, orbitals and their directions, and no electron paths: the
course says electrons do not run on orbits. The set looks the same after a third of a turn,
so one loop turns it by 120° and the frame after the last is the first again. Drawn at
150 x 150; the about window scales it into 75 x 75.
"""

import math

from clipkit.clip import Clip
from clipkit.palette import DARK, LIGHT

SIZE = 150
CENTRE = SIZE / 2.0
LOBE_REACH = 66.0        # pixels from the nucleus to the tip of a big lobe
SMALL_REACH = 0.3        # the small lobe's reach, as a share of the big one's
SHARPNESS = 3.0          # the outline is r(a) = reach · cos(a)^SHARPNESS: higher is narrower
HYBRIDS = 3
TURN_PER_LOOP = 2.0 * math.pi / HYBRIDS
NUCLEUS_RADIUS = 7.0
OUTLINE_STEPS = 120


def blend(first, second, share):
    """A colour between two: share 0 gives the first, 1 the second."""
    return tuple(round(a + (b - a) * share) for a, b in zip(first, second))


def lobe_outline(direction, reach):
    """The outline of one lobe pointing along `direction` (radians, counter-clockwise from
    the right), the polar curve r(a) = reach · cos(a)^SHARPNESS, round at its far end and
    pointed at the nucleus, as orbital lobes are drawn in the lessons."""
    points = []
    for step in range(OUTLINE_STEPS + 1):
        angle = -math.pi / 2 + math.pi * step / OUTLINE_STEPS
        radius = reach * max(0.0, math.cos(angle)) ** SHARPNESS
        points.append((CENTRE + radius * math.cos(angle + direction), CENTRE - radius * math.sin(angle + direction)))
    return points


class EmblemClip(Clip):
    name = "emblema"
    output = "content/emblema.avi"
    duration = 2.4
    size = (SIZE, SIZE)
    supersample = 4
    background = LIGHT

    def turn(self, time):
        # fmod makes the turn exactly 0 again at the loop's end, so the seam is pixel-exact
        return TURN_PER_LOOP * math.fmod(time / self.duration, 1.0)

    def draw(self, frame, time):
        overlay = frame.overlay
        directions = [math.pi / 2 + self.turn(time) + k * TURN_PER_LOOP for k in range(HYBRIDS)]
        for direction in directions:
            overlay.polygon(lobe_outline(direction + math.pi, LOBE_REACH * SMALL_REACH), blend(DARK, LIGHT, 0.4))
        for direction in directions:
            overlay.polygon(lobe_outline(direction, LOBE_REACH), DARK)
            # a lighter core makes each lobe read as a cloud rather than a flat petal
            overlay.polygon(lobe_outline(direction, LOBE_REACH * 0.6), blend(DARK, LIGHT, 0.28))
        overlay.disc((CENTRE, CENTRE), NUCLEUS_RADIUS + 2.0, LIGHT)
        overlay.disc((CENTRE, CENTRE), NUCLEUS_RADIUS, DARK)


CLIPS = [EmblemClip()]
