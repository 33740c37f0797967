"""Orbital box diagrams: cells for the orbitals of a sublevel, electrons as arrows."""

from .shapes import arrow_marker
from .svg import FRAME_COLOUR, TEXT_COLOUR, number

CELL = 22
SUBLEVEL_GAP = 9


def electron_arrow(drawing, x, top, bottom, pointing_up, colour=TEXT_COLOUR):
    start, end = (bottom, top) if pointing_up else (top, bottom)
    drawing.line(x, start, x, end, stroke=colour, width=1.6, marker_end=arrow_marker(drawing, colour))


def cell(drawing, x, y, electrons, highlight=False):
    """One orbital: 'ud' a pair, 'u' one electron spin up, 'd' spin down, '' empty."""
    drawing.rectangle(x, y, CELL, CELL, "#FFF6D6" if highlight else "#FFFFFF", stroke=FRAME_COLOUR, stroke_width=1.2)
    top, bottom = y + 3, y + CELL - 3
    if electrons == "ud":
        electron_arrow(drawing, x + CELL * 0.32, top, bottom, True)
        electron_arrow(drawing, x + CELL * 0.68, top, bottom, False)
    elif electrons in ("u", "d"):
        electron_arrow(drawing, x + CELL / 2, top, bottom, electrons == "u")
    elif electrons:
        raise ValueError(f"unknown cell filling {electrons!r}")


def sublevel(drawing, x, y, label, cells, highlighted=(), label_size=12):
    """A row of joined cells with the sublevel's name below; returns each cell's top centre."""
    tops = []
    for index, electrons in enumerate(cells):
        cell_x = x + index * CELL
        cell(drawing, cell_x, y, electrons, index in highlighted)
        tops.append((cell_x + CELL / 2, y))
    drawing.text(x + len(cells) * CELL / 2, y + CELL + label_size + 2, label, size=label_size)
    return tops


def configuration(drawing, x, y, sublevels, lift=0):
    """Several sublevels left to right, each `lift` pixels higher than the one before.

    sublevels: (label, cells) or (label, cells, highlighted cell indexes).
    Returns the top centres of all cells, per sublevel, and the right edge.
    """
    tops = []
    for step, entry in enumerate(sublevels):
        label, cells = entry[0], entry[1]
        highlighted = entry[2] if len(entry) > 2 else ()
        tops.append(sublevel(drawing, x, y - step * lift, label, cells, highlighted))
        x += len(cells) * CELL + SUBLEVEL_GAP
    return tops, x - SUBLEVEL_GAP


def promotion_arrow(drawing, start, end, colour="#C0462A"):
    """A dashed curve above the cells from the cell an electron leaves to the one it enters."""
    (x1, y1), (x2, y2) = start, end
    height = 14 + abs(x2 - x1) * 0.12
    top = min(y1, y2) - height
    drawing.path(
        f"M{number(x1)},{number(y1 - 2)} C{number(x1)},{number(top)} {number(x2)},{number(top)} {number(x2)},{number(y2 - 2)}",
        stroke=colour, width=1.3, stroke_dasharray="4 3", marker_end=arrow_marker(drawing, colour),
    )
