"""A small SVG writer for the course diagrams.

Every diagram is written as pure ASCII (Cyrillic, Greek and symbols become XML
character references), so a picture reads the same whatever encoding the
browser assumes for it.
"""

import re
from xml.sax.saxutils import escape, quoteattr

FONT_FAMILY = "'Liberation Sans', Arial, 'DejaVu Sans', sans-serif"
TEXT_COLOUR = "#1E2748"
FRAME_COLOUR = "#4459AC"


def number(value):
    """Coordinates with at most two decimals keep the files short and stable."""
    text = f"{value:.2f}".rstrip("0").rstrip(".")
    return "0" if text in ("", "-0") else text


def attributes(**values):
    """Renders keyword arguments as SVG attributes; '_' in a name becomes '-'."""
    parts = []
    for name, value in values.items():
        if value is None:
            continue
        if isinstance(value, float):
            value = number(value)
        parts.append(f" {name.rstrip('_').replace('_', '-')}={quoteattr(str(value))}")
    return "".join(parts)


def rich_text_spans(markup, size):
    """Turns 'H_2O', 'sp^3' or '3s^2 3p^4' into tspans with lowered or raised digits.

    '_' or '^' applies to the run of digits and signs that follows it, or to a
    braced group: 'd_{xy}'.
    """
    shift = round(size * 0.3)
    small = round(size * 0.72)
    spans = []
    pending_return = 0  # how far the baseline must move back before plain text
    pieces = re.findall(r"([^_^]*)(?:([_^])(\{[^}]*\}|[0-9+\-\u2212]+))?", markup)
    if "".join(plain + mark + run for plain, mark, run in pieces) != markup:
        raise ValueError(f"label {markup!r}: '_' or '^' needs digits or a braced group after it")
    for plain, mark, run in pieces:
        run = run.strip("{}")
        if plain:
            if pending_return:
                spans.append(f'<tspan dy="{pending_return}">{escape(plain)}</tspan>')
                pending_return = 0
            else:
                spans.append(escape(plain))
        if mark:
            offset = shift if mark == "_" else -shift
            spans.append(f'<tspan dy="{offset + pending_return}" font-size="{small}">{escape(run)}</tspan>')
            pending_return = -offset
    return "".join(spans)


class SvgDrawing:
    """Collects definitions and shapes, then renders one SVG document."""

    def __init__(self, width, height, description):
        self.width = width
        self.height = height
        self.description = description
        self.definitions = {}
        self.shapes = []

    def define(self, identifier, markup):
        """Adds a gradient, marker or clip path once, however often it is asked for."""
        self.definitions.setdefault(identifier, markup)
        return f"url(#{identifier})"

    def add(self, markup):
        self.shapes.append(markup)

    def line(self, x1, y1, x2, y2, stroke=TEXT_COLOUR, width=1.5, **extra):
        self.add(f"<line{attributes(x1=float(x1), y1=float(y1), x2=float(x2), y2=float(y2), stroke=stroke, stroke_width=float(width), **extra)}/>")

    def path(self, data, fill="none", stroke=None, width=None, **extra):
        self.add(f"<path{attributes(d=data, fill=fill, stroke=stroke, stroke_width=width, **extra)}/>")

    def circle(self, cx, cy, radius, fill, stroke=None, width=None, **extra):
        self.add(f"<circle{attributes(cx=float(cx), cy=float(cy), r=float(radius), fill=fill, stroke=stroke, stroke_width=width, **extra)}/>")

    def ellipse(self, cx, cy, rx, ry, fill, stroke=None, width=None, **extra):
        self.add(f"<ellipse{attributes(cx=float(cx), cy=float(cy), rx=float(rx), ry=float(ry), fill=fill, stroke=stroke, stroke_width=width, **extra)}/>")

    def rectangle(self, x, y, width, height, fill, stroke=None, stroke_width=None, **extra):
        self.add(f"<rect{attributes(x=float(x), y=float(y), width=float(width), height=float(height), fill=fill, stroke=stroke, stroke_width=stroke_width, **extra)}/>")

    def text(self, x, y, markup, size=13, anchor="middle", colour=TEXT_COLOUR, weight=None, style=None, halo=False):
        """Writes a label; markup may lower or raise digits, see rich_text_spans.

        A halo (a white outline under the letters) keeps a label readable over a lobe.
        """
        outline = dict(stroke="#FFFFFF", stroke_width=3, paint_order="stroke", stroke_linejoin="round") if halo else {}
        self.add(
            f"<text{attributes(x=float(x), y=float(y), font_size=size, text_anchor=anchor, fill=colour, font_weight=weight, font_style=style, **outline)}>"
            f"{rich_text_spans(markup, size)}</text>"
        )

    def open_group(self, **extra):
        self.add(f"<g{attributes(**extra)}>")

    def close_group(self):
        self.add("</g>")

    def render(self):
        definitions = "".join(self.definitions.values())
        document = (
            '<?xml version="1.0" encoding="UTF-8"?>\n'
            f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.width}" height="{self.height}" '
            f'viewBox="0 0 {self.width} {self.height}" font-family="{FONT_FAMILY}">\n'
            f"<title>{escape(self.description)}</title>\n"
            f"<defs>{definitions}</defs>\n"
            + "\n".join(self.shapes)
            + "\n</svg>\n"
        )
        return document.encode("ascii", errors="xmlcharrefreplace")
