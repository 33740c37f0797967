"""Figures of lesson 014: electron pairs counted at a central atom, and the resonance of carbonate.

The formulas are drawn flat, as a textbook writes them: symbols, a line for each
shared pair, two dots for each lone pair.
"""

import math

from .shapes import caption, panel_frame
from .svg import FRAME_COLOUR, TEXT_COLOUR, SvgDrawing

LONE_PAIR_COLOUR = "#C0462A"
SYMBOL_SIZE = 16


def _towards(x, y, degrees, distance):
    """A point `distance` away in the picture's plane; 0 = right, 90 = up."""
    return x + distance * math.cos(math.radians(degrees)), y - distance * math.sin(math.radians(degrees))


def _symbol(drawing, x, y, text, charge=None, outward=90):
    """An atom's symbol; its charge stands raised beside it, on the side away from its bond."""
    drawing.text(x, y + SYMBOL_SIZE * 0.36, text, size=SYMBOL_SIZE, weight="bold")
    if charge:
        side = 1 if math.cos(math.radians(outward)) >= -0.01 else -1
        drawing.text(x + side * 12, y - 5, charge, size=14, weight="bold", colour=FRAME_COLOUR)


def _lone_pair(drawing, x, y, degrees, distance, colour=LONE_PAIR_COLOUR):
    centre_x, centre_y = _towards(x, y, degrees, distance)
    across = math.radians(degrees + 90)
    for side in (-1, 1):
        drawing.circle(centre_x + side * 3.2 * math.cos(across), centre_y - side * 3.2 * math.sin(across), 1.9, colour)


def _bond(drawing, start, end, order=1, partial=False):
    """A shared pair between two symbols; a second, dashed line marks a bond shared out by resonance."""
    (x1, y1), (x2, y2) = start, end
    length = math.hypot(x2 - x1, y2 - y1)
    ux, uy = (x2 - x1) / length, (y2 - y1) / length
    gap = 11
    x1, y1, x2, y2 = x1 + ux * gap, y1 + uy * gap, x2 - ux * gap, y2 - uy * gap
    offsets = [0] if order == 1 and not partial else [-2.4, 2.4]
    for index, offset in enumerate(offsets):
        dashed = partial and index == 1
        drawing.line(x1 - uy * offset, y1 + ux * offset, x2 - uy * offset, y2 + ux * offset,
                     stroke=TEXT_COLOUR, width=1.6, stroke_dasharray="3 2.5" if dashed else None)


def _central_atom(drawing, x, y, symbol, ligand, bond_angles, lone_pair_angles, bond_length=40):
    """A central atom with its bonds and only its own lone pairs, which is what the count gives."""
    for degrees in bond_angles:
        end = _towards(x, y, degrees, bond_length)
        _bond(drawing, (x, y), end)
        _symbol(drawing, end[0], end[1], ligand)
    # a wide symbol such as Xe keeps its pairs further off at its sides
    for degrees in lone_pair_angles:
        sideways = abs(math.cos(math.radians(degrees)))
        _lone_pair(drawing, x, y, degrees, 13 + 5 * (len(symbol) - 1) * sideways + 2 * sideways)
    _symbol(drawing, x, y, symbol)


def pair_counting():
    drawing = SvgDrawing(440, 196, "Счёт электронных пар центрального атома: ClO₃⁻, SO₄²⁻ и XeF₂")
    panels = [
        ("ClO_3^−", "Cl", "O", [210, 270, 330], [90], "(7 + 0 + 1) : 2 = 4", "3 связи, 1 пара: пирамида"),
        ("SO_4^{2−}", "S", "O", [0, 90, 180, 270], [], "(6 + 0 + 2) : 2 = 4", "4 связи: тетраэдр"),
        ("XeF_2", "Xe", "F", [90, 270], [0, 135, 225], "(8 + 2) : 2 = 5", "2 связи, 3 пары: линейная"),
    ]
    for index, (name, centre, ligand, bonds, pairs, count, result) in enumerate(panels):
        left = 4 + index * 146
        panel_frame(drawing, left, 4, 140, 188)
        caption(drawing, left + 70, 24, name, size=14, weight="bold")
        _central_atom(drawing, left + 70, 86, centre, ligand, bonds, pairs)
        caption(drawing, left + 70, 158, count, size=12)
        caption(drawing, left + 70, 178, result, size=11)
    return drawing


def _carbonate(drawing, x, y, double_towards):
    """One Lewis formula of CO₃²⁻: the double bond towards one oxygen, a negative charge on each other."""
    _symbol(drawing, x, y, "C")
    for degrees in (90, 210, 330):
        end = _towards(x, y, degrees, 38)
        _bond(drawing, (x, y), end, order=2 if degrees == double_towards else 1)
        _symbol(drawing, end[0], end[1], "O", charge=None if degrees == double_towards else "−",
                outward=degrees)


def _carbonate_hybrid(drawing, x, y):
    _symbol(drawing, x, y, "C")
    for degrees in (90, 210, 330):
        end = _towards(x, y, degrees, 38)
        _bond(drawing, (x, y), end, partial=True)
        _symbol(drawing, end[0], end[1], "O")
        label_x, label_y = _towards(end[0], end[1], degrees, 20)
        drawing.text(label_x, label_y + 4, "−2/3", size=11, weight="bold", colour=FRAME_COLOUR)


def carbonate_resonance():
    drawing = SvgDrawing(440, 276, "Три резонансные структуры карбонат-иона и его настоящее строение")
    panel_frame(drawing, 4, 4, 432, 128)
    for index, double_towards in enumerate((90, 210, 330)):
        centre_x = 76 + index * 144
        _carbonate(drawing, centre_x, 72, double_towards)
        if index < 2:
            caption(drawing, centre_x + 72, 76, "↔", size=20, weight="bold")
    caption(drawing, 220, 124, "резонансные структуры: ни одна из них не существует сама по себе", size=11)
    panel_frame(drawing, 4, 140, 432, 132)
    _carbonate_hybrid(drawing, 120, 204)
    caption(drawing, 318, 178, "настоящий ион:", size=12, weight="bold")
    caption(drawing, 318, 198, "три одинаковые связи C–O", size=12)
    caption(drawing, 318, 218, "порядок связи 4/3, длина 129 пм", size=12)
    caption(drawing, 318, 238, "(C–O 143 пм, C=O 120 пм)", size=11)
    return drawing
