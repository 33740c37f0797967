"""Flat drawing over a frame: text with sub- and superscripts, lines, arrows, boxes.

Coordinates are frame pixels (600 x 400 for the lesson clips); the drawing itself happens
on the supersampled image. Every text drawn is remembered with its box, so checks can see
that no caption runs off the frame and that the font has every character used.
"""

import functools
import math

from PIL import ImageDraw, ImageFont

from clipkit.palette import BOLD_FONT, DARK, REGULAR_FONT

SMALL_SCRIPT = 0.68   # size of sub- and superscripts relative to the text
SUBSCRIPT_DROP = 0.22
SUPERSCRIPT_RISE = 0.42


@functools.lru_cache(maxsize=64)
def font(size, bold=False):
    return ImageFont.truetype(BOLD_FONT if bold else REGULAR_FONT, max(1, int(round(size))))


def parse_markup(text):
    """Splits "p_{x}" and "3s^{2}" style text into (run, kind) pieces, kind being
    "normal", "sub" or "sup". A lone "_" or "^" before a single character scripts that
    character only. Unicode sub- and superscript digits (BeCl₂) need no markup."""
    runs, plain, position = [], "", 0
    while position < len(text):
        mark = text[position]
        if mark in "_^" and position + 1 < len(text):
            if plain:
                runs.append((plain, "normal"))
                plain = ""
            kind = "sub" if mark == "_" else "sup"
            if text[position + 1] == "{":
                close = text.find("}", position + 2)
                if close < 0:
                    raise ValueError(f"unclosed {{ in text {text!r}")
                runs.append((text[position + 2:close], kind))
                position = close + 1
            else:
                runs.append((text[position + 1], kind))
                position += 2
            continue
        plain += mark
        position += 1
    if plain:
        runs.append((plain, "normal"))
    return runs


def plain_text(text):
    """The characters a marked-up text shows, without the markup."""
    return "".join(run for run, _ in parse_markup(text))


class Overlay:
    def __init__(self, image, scale):
        self.image = image
        self.scale = scale
        self.draw = ImageDraw.Draw(image, "RGBA")
        self.texts = []   # (shown characters, (left, top, right, bottom) in frame pixels)

    def _colour(self, colour, opacity):
        return (*colour[:3], int(round(255 * max(0.0, min(1.0, opacity)))))

    def _point(self, point):
        return (point[0] * self.scale, point[1] * self.scale)

    def text_width(self, text, size, bold=False):
        return sum(self._run_font(kind, size, bold).getlength(run) for run, kind in parse_markup(text)) / self.scale

    def _run_font(self, kind, size, bold):
        factor = 1.0 if kind == "normal" else SMALL_SCRIPT
        return font(size * factor * self.scale, bold)

    def text(self, position, text, size=18, colour=DARK, bold=False, align="centre", opacity=1.0, halo=None):
        """Draws marked-up text whose vertical middle (of capitals) is at position[1];
        `align` says whether position[0] is its left end, centre or right end.
        `halo` is a colour drawn as a thin border around the letters, for text over shapes."""
        if opacity <= 0.0 or not text:
            return
        width = self.text_width(text, size, bold)
        left = {"left": position[0], "centre": position[0] - width / 2.0, "right": position[0] - width}[align]
        baseline = position[1] + 0.36 * size
        x = left * self.scale
        ink = self._colour(colour, opacity)
        halo_ink = self._colour(halo, opacity) if halo else None
        for run, kind in parse_markup(text):
            run_font = self._run_font(kind, size, bold)
            shift = {"normal": 0.0, "sub": SUBSCRIPT_DROP, "sup": -SUPERSCRIPT_RISE}[kind] * size
            spot = (x, (baseline + shift) * self.scale)
            if halo_ink:
                self.draw.text(spot, run, font=run_font, fill=halo_ink, anchor="ls",
                               stroke_width=max(1, int(round(0.12 * size * self.scale))), stroke_fill=halo_ink)
            self.draw.text(spot, run, font=run_font, fill=ink, anchor="ls")
            x += run_font.getlength(run)
        ascent, descent = font(size, bold).getmetrics()
        self.texts.append((plain_text(text), (left, baseline - ascent, left + width, baseline + descent)))

    def line(self, points, colour=DARK, width=2.0, opacity=1.0):
        if opacity <= 0.0 or len(points) < 2:
            return
        self.draw.line([self._point(p) for p in points], fill=self._colour(colour, opacity),
                       width=max(1, int(round(width * self.scale))), joint="curve")

    def dashed_line(self, start, end, colour=DARK, width=1.5, dash=6.0, opacity=1.0):
        length = math.dist(start, end)
        steps = max(1, int(length // dash))
        for step in range(0, steps, 2):
            a, b = step / steps, min(1.0, (step + 1) / steps)
            self.line([(start[0] + (end[0] - start[0]) * a, start[1] + (end[1] - start[1]) * a),
                       (start[0] + (end[0] - start[0]) * b, start[1] + (end[1] - start[1]) * b)],
                      colour, width, opacity)

    def arrow(self, start, end, colour=DARK, width=2.0, head=9.0, opacity=1.0):
        """A straight arrow from start to end, its head at end."""
        angle = math.atan2(end[1] - start[1], end[0] - start[0])
        back = (end[0] - head * 0.8 * math.cos(angle), end[1] - head * 0.8 * math.sin(angle))
        self.line([start, back], colour, width, opacity)
        wing = 0.45
        corners = [end,
                   (end[0] - head * math.cos(angle - wing), end[1] - head * math.sin(angle - wing)),
                   (end[0] - head * math.cos(angle + wing), end[1] - head * math.sin(angle + wing))]
        if opacity > 0.0:
            self.draw.polygon([self._point(p) for p in corners], fill=self._colour(colour, opacity))

    def box(self, rectangle, fill=None, outline=None, width=2.0, radius=0.0, opacity=1.0):
        """A rectangle (left, top, right, bottom), optionally with round corners."""
        if opacity <= 0.0:
            return
        corners = [c * self.scale for c in rectangle]
        self.draw.rounded_rectangle(corners, radius=radius * self.scale,
                                    fill=self._colour(fill, opacity) if fill else None,
                                    outline=self._colour(outline, opacity) if outline else None,
                                    width=max(1, int(round(width * self.scale))))

    def polygon(self, points, fill, opacity=1.0):
        """A filled outline through the points, closed back to the first."""
        if opacity <= 0.0 or len(points) < 3:
            return
        self.draw.polygon([self._point(p) for p in points], fill=self._colour(fill, opacity))

    def disc(self, centre, radius, fill, outline=None, width=1.0, opacity=1.0):
        if opacity <= 0.0:
            return
        x, y = self._point(centre)
        r = radius * self.scale
        self.draw.ellipse([x - r, y - r, x + r, y + r], fill=self._colour(fill, opacity),
                          outline=self._colour(outline, opacity) if outline else None,
                          width=max(1, int(round(width * self.scale))))
