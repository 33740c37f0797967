"""Figures of lesson 015: the bond types as one scale of electronegativity differences, and the
boiling points of the hydrides, where the hydrogen bond shows."""

from .shapes import caption
from .svg import FRAME_COLOUR, TEXT_COLOUR, SvgDrawing

GRID_COLOUR = "#C1D4FF"

# Boiling points (°C) of the hydrides of periods 2–5, from reference tables.
HYDRIDES = [
    ("H_2O … H_2Te", "#C0462A", [("H_2O", 100), ("H_2S", -60), ("H_2Se", -41), ("H_2Te", -2)]),
    ("HF … HI", "#2E7D4F", [("HF", 20), ("HCl", -85), ("HBr", -67), ("HI", -35)]),
    ("NH_3 … SbH_3", "#7A4DB0", [("NH_3", -33), ("PH_3", -88), ("AsH_3", -62), ("SbH_3", -17)]),
    ("CH_4 … SnH_4", "#4459AC", [("CH_4", -162), ("SiH_4", -112), ("GeH_4", -88), ("SnH_4", -52)]),
]

# Electronegativity differences of a few bonds (Pauling's scale).
BONDS_ON_SCALE = [("Cl_2", 0.0), ("C–H", 0.35), ("H–Cl", 0.96), ("H–F", 1.78), ("NaCl", 2.23), ("KF", 3.16)]


def boiling_points():
    drawing = SvgDrawing(440, 280, "Температуры кипения водородных соединений элементов 2–5-го периодов")
    left, right, top, bottom = 64, 360, 20, 236
    lowest, highest = -180, 120

    def y_of(celsius):
        return bottom - (celsius - lowest) / (highest - lowest) * (bottom - top)

    def x_of(period):
        return left + (period - 2) / 3 * (right - left)

    for celsius in range(lowest, highest + 1, 60):
        drawing.line(left, y_of(celsius), right, y_of(celsius), stroke=GRID_COLOUR, width=1)
        drawing.text(left - 6, y_of(celsius) + 4, f"{celsius:+d}".replace("-", "−") if celsius else "0",
                     size=11, anchor="end")
    for period in range(2, 6):
        drawing.text(x_of(period), bottom + 16, str(period), size=11)
    caption(drawing, (left + right) / 2, bottom + 34, "период", size=11)
    drawing.text(14, top - 6, "°C", size=11, anchor="start")
    label_ys = _spread([y_of(points[-1][1]) + 4 for _, _, points in HYDRIDES], 14)
    for (name, colour, points), label_y in zip(HYDRIDES, label_ys):
        corners = [(x_of(period), y_of(celsius)) for period, (_, celsius) in enumerate(points, 2)]
        drawing.path("M" + " L".join(f"{x:.1f},{y:.1f}" for x, y in corners), stroke=colour, width=2)
        for (x, y), (formula, _) in zip(corners, points):
            drawing.circle(x, y, 3, colour)
        first_formula, _ = points[0]
        drawing.text(corners[0][0] + 8, corners[0][1] - 6, first_formula, size=12, anchor="start",
                     colour=colour, weight="bold", halo=True)
        drawing.text(right + 8, label_y, name, size=11, anchor="start", colour=colour)
    drawing.text(x_of(2.9), y_of(90), "у H_2O, HF и NH_3 — водородные связи", size=11, anchor="start",
                 colour=TEXT_COLOUR)
    return drawing


def _spread(positions, gap):
    """Moves labels apart, keeping their order from top to bottom, until each is `gap` below the one above."""
    spread = list(positions)
    above = None
    for index in sorted(range(len(positions)), key=lambda index: positions[index]):
        if above is not None:
            spread[index] = max(positions[index], spread[above] + gap)
        above = index
    return spread


def bond_scale():
    drawing = SvgDrawing(440, 132, "Шкала разности электроотрицательностей: от неполярной связи к ионной")
    left, right, bar_top = 20, 420, 46
    largest = 3.2

    def x_of(difference):
        return left + difference / largest * (right - left)

    gradient = drawing.define(
        "bond-scale",
        '<linearGradient id="bond-scale" x1="0" y1="0" x2="1" y2="0">'
        '<stop offset="0" stop-color="#E6EEFF"/><stop offset="0.5" stop-color="#A9C1F5"/>'
        '<stop offset="1" stop-color="#4459AC"/></linearGradient>',
    )
    drawing.rectangle(left, bar_top, right - left, 16, gradient, stroke=FRAME_COLOUR, stroke_width=1, rx=4)
    for name, difference in BONDS_ON_SCALE:
        x = x_of(difference)
        drawing.line(x, bar_top - 4, x, bar_top + 20, stroke=TEXT_COLOUR, width=1.2)
        drawing.text(x, bar_top - 10, name, size=12, weight="bold")
        drawing.text(x, bar_top + 34, f"{difference:.2f}".replace(".", ","), size=11)
    for label, start, end in (("неполярная", 0, 0.4), ("полярная ковалентная", 0.4, 1.9), ("ионная", 1.9, largest)):
        drawing.text((x_of(start) + x_of(end)) / 2, bar_top + 56, label, size=12, colour=FRAME_COLOUR)
    caption(drawing, 220, 126, "границы условны: связь становится ионной постепенно", size=11)
    return drawing
