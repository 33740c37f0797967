"""Figures of lesson 016: energy diagrams of molecular orbitals, with the atoms' orbitals at the sides.

A level is a row of cells (one per orbital, as in the box diagrams of the atoms), an electron an
arrow; dashed lines show which atomic orbitals make a molecular one.
"""

from dataclasses import dataclass

from .boxes import CELL, sublevel
from .shapes import caption, panel_frame
from .svg import SvgDrawing

LINK_COLOUR = "#8A94B8"


@dataclass
class Level:
    label: str  # e.g. "σ*_{2p}"
    height: float  # pixels above the panel's bottom line
    cells: list  # one filling per orbital: "ud", "u", "d" or ""
    made_of: str  # the name of the atomic level it comes from


def _row(drawing, left, y, label, cells, label_on_right=True):
    """A level's cells from `left` at height y, its name beside them; returns the row's two ends."""
    for index, filling in enumerate(cells):
        sublevel(drawing, left + index * CELL, y, "", [filling])
    right = left + len(cells) * CELL
    if label:
        drawing.text(right + 6 if label_on_right else left - 6, y + CELL * 0.7, label, size=12,
                     anchor="start" if label_on_right else "end")
    return left, right


def diagram(drawing, left, width, bottom, atom, atom_levels, levels, title, order_line):
    """One molecule of two like atoms: the atoms' levels at the sides, the molecule's in the middle."""
    panel_frame(drawing, left, 4, width, bottom + 52)
    caption(drawing, left + width / 2, 24, title, size=14, weight="bold")
    inner, outer = left + width * 0.28, left + width * 0.72
    ends = {}
    for label, height, cells in atom_levels:
        y = bottom - height
        first = _row(drawing, inner - len(cells) * CELL, y, label, cells, label_on_right=False)
        second = _row(drawing, outer, y, label, cells)
        ends[label] = ((first[1], y + CELL / 2), (second[0], y + CELL / 2))
    for side, x in ((0, inner), (1, outer)):
        caption(drawing, x - CELL if side == 0 else x + CELL, bottom + 24, atom, size=12, weight="bold")
    middle = left + width / 2
    for level in levels:
        y = bottom - level.height
        start, end = _row(drawing, middle - len(level.cells) * CELL / 2, y, level.label, level.cells)
        (left_x, left_y), (right_x, right_y) = ends[level.made_of]
        drawing.line(left_x, left_y, start, y + CELL / 2, stroke=LINK_COLOUR, width=1, stroke_dasharray="3 2")
        drawing.line(right_x, right_y, end, y + CELL / 2, stroke=LINK_COLOUR, width=1, stroke_dasharray="3 2")
    caption(drawing, middle, bottom + 42, order_line, size=12)


def hydrogen_and_helium():
    drawing = SvgDrawing(440, 236, "Молекулярные орбитали H₂ и He₂: порядок связи 1 и 0")
    for index, (atom, atom_cell, bonding, antibonding, order) in enumerate(
            (("H", "u", "ud", "", "(2 − 0) : 2 = 1"), ("He", "ud", "ud", "ud", "(2 − 2) : 2 = 0"))):
        diagram(drawing, 4 + index * 218, 214, 176, atom, [("1s", 70, [atom_cell])],
                [Level("σ*_{1s}", 120, [antibonding], "1s"), Level("σ_{1s}", 20, [bonding], "1s")],
                f"{atom}_2", order)
    return drawing


def oxygen():
    drawing = SvgDrawing(440, 320, "Молекулярные орбитали O₂: порядок связи 2, два неспаренных электрона на π*-орбиталях")
    levels = [Level("σ_{2s}", 10, ["ud"], "2s"), Level("σ*_{2s}", 52, ["ud"], "2s"),
              Level("σ_{2p}", 88, ["ud"], "2p"), Level("π_{2p}", 120, ["ud", "ud"], "2p"),
              Level("π*_{2p}", 166, ["u", "u"], "2p"), Level("σ*_{2p}", 204, [""], "2p")]
    diagram(drawing, 4, 432, 264, "O", [("2s", 30, ["ud"]), ("2p", 136, ["ud", "u", "u"])], levels,
            "O_2", "порядок связи (8 − 4) : 2 = 2")
    return drawing
