"""Where the words go on a 600 x 400 lesson frame: title at the top left, the formula at the
top right, the caption at the bottom, and labels, arcs and signs tied to points in space."""

import numpy as np

from clipkit.geometry import arc_points, unit
from clipkit.palette import DARK, MINUS, PLUS, WHITE
from clipkit.timeline import ease, visible

TITLE_POSITION = (20, 24)
FORMULA_POSITION = (580, 26)
CAPTION_POSITION = (300, 376)
CAPTION_SIZE = 17
CAPTION_WIDTH = 570


def title(overlay, text, opacity=1.0):
    overlay.text(TITLE_POSITION, text, size=20, bold=True, align="left", opacity=opacity)


def formula(overlay, text, opacity=1.0):
    overlay.text(FORMULA_POSITION, text, size=21, bold=True, align="right", opacity=opacity)


def swap_formula(overlay, first, second, time, at, opacity=1.0, fade=0.3):
    """The formula `first` gives way to `second` at `at` seconds: one fades out before the
    other fades in, so the two never show on top of each other."""
    formula(overlay, first, opacity=opacity * (1.0 - ease(time, at - fade, at)))
    formula(overlay, second, opacity=opacity * ease(time, at, at + fade))


def growing_formula(overlay, before, after, growth):
    """The formula `before`, which then grows into `after` (which starts with it): the
    common start stays in place while the rest fades in."""
    if not after.startswith(before):
        raise ValueError(f"formula {after!r} does not continue {before!r}")
    size = 21
    left = FORMULA_POSITION[0] - overlay.text_width(after, size, bold=True)
    overlay.text((left, FORMULA_POSITION[1]), before, size=size, bold=True, align="left")
    if growth > 0.0:
        rest_left = left + overlay.text_width(before, size, bold=True)
        overlay.text((rest_left, FORMULA_POSITION[1]), after[len(before):], size=size, bold=True, align="left",
                     opacity=growth)


def sign_legend(overlay, opacity=1.0):
    """Reminds what the two lobe colours mean."""
    y = 52
    overlay.disc((26, y), 6, PLUS, opacity=opacity)
    overlay.text((36, y), "+", size=14, bold=True, align="left", opacity=opacity)
    overlay.disc((58, y), 6, MINUS, opacity=opacity)
    overlay.text((68, y), "−", size=14, bold=True, align="left", opacity=opacity)
    overlay.text((84, y), "знак волновой функции", size=12, align="left", opacity=opacity)


class CaptionTrack:
    """Captions shown one after another at the bottom of the frame: (start, end, text)."""

    def __init__(self, entries, fade=0.35):
        self.entries = list(entries)
        self.fade = fade

    def draw(self, overlay, time):
        for start, end, text in self.entries:
            opacity = visible(time, start, end, self.fade)
            if opacity > 0.0:
                caption(overlay, text, opacity)


def caption(overlay, text, opacity=1.0):
    """One caption line on a pale strip, so it reads over anything behind it."""
    width = overlay.text_width(text, CAPTION_SIZE)
    left, right = CAPTION_POSITION[0] - width / 2 - 10, CAPTION_POSITION[0] + width / 2 + 10
    overlay.box((left, CAPTION_POSITION[1] - 14, right, CAPTION_POSITION[1] + 14), fill=WHITE,
                radius=8, opacity=0.75 * opacity)
    overlay.text(CAPTION_POSITION, text, size=CAPTION_SIZE, opacity=opacity)


def label(overlay, camera, point, text, size=16, opacity=1.0, offset=(0, 0), bold=True, colour=DARK):
    """Text centred on a point in space (shifted by `offset` frame pixels), with a white halo."""
    x, y = camera.point(point)
    overlay.text((x + offset[0], y + offset[1]), text, size=size, bold=bold, colour=colour,
                 opacity=opacity, halo=WHITE)


def angle_arc(overlay, camera, centre, first, second, text, radius=0.75, opacity=1.0, through=None,
              label_distance=1.3, size=17):
    """The arc between two directions from centre, with the angle written beside it."""
    if opacity <= 0.0:
        return
    points = [camera.point(p) for p in arc_points(centre, first, second, radius, through)]
    overlay.line(points, colour=WHITE, width=4.5, opacity=0.8 * opacity)
    overlay.line(points, colour=DARK, width=2.2, opacity=opacity)
    if through is not None:
        middle = unit(through)
    else:
        middle = unit(unit(first) + unit(second))
    label(overlay, camera, np.asarray(centre) + middle * radius * label_distance, text, size=size, opacity=opacity)


def axis(frame, camera, start, end, name, opacity=1.0, samples=80):
    """A coordinate axis from start to end with an arrow and its name at the end; the parts
    behind opaque shapes are drawn faint, so the axis reads as passing through them."""
    if opacity <= 0.0:
        return
    start, end = np.asarray(start, dtype=float), np.asarray(end, dtype=float)
    points = np.array([start + (end - start) * k / (samples - 1) for k in range(samples)])
    hidden = frame.hidden(camera, points)
    overlay = frame.overlay
    screen = [camera.point(p) for p in points]
    run = [screen[0]]
    for k in range(1, samples):
        if hidden[k] != hidden[k - 1] or k == samples - 1:
            run.append(screen[k])
            overlay.line(run, colour=DARK, width=1.6, opacity=opacity * (0.25 if hidden[k - 1] else 0.9))
            run = [screen[k]]
        else:
            run.append(screen[k])
    overlay.arrow(screen[-2], screen[-1], colour=DARK, width=1.6, head=9.0, opacity=opacity * 0.9)
    tip = end + (end - start) / np.linalg.norm(end - start) * 0.22
    label(overlay, camera, tip, name, size=17, opacity=opacity)
