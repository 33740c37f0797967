"""Orbital box diagrams: configurations, Hund's rule, excitation and promotion (lessons 003, 005, 006–010).

Cells holding a single electron are tinted: their number is the valence the
exchange mechanism allows, which is what these figures are about.
"""

from .boxes import CELL, SUBLEVEL_GAP, configuration, promotion_arrow
from .shapes import arrow, arrow_marker, caption, panel_frame
from .svg import FRAME_COLOUR, SvgDrawing


def tinted(label, cells):
    """A sublevel entry whose singly occupied cells are tinted."""
    return (label, cells, {index for index, electrons in enumerate(cells) if electrons in ("u", "d")})


def sulfur_energy_ladder():
    """Sublevels of sulfur at their energies, filled in order; 4s and 3d stay empty."""
    drawing = SvgDrawing(440, 238, "Порядок заполнения подуровней на примере атома серы")
    rungs = [  # label, cells, left edge, top edge (higher energy is higher up)
        ("1s", ["ud"], 52, 196), ("2s", ["ud"], 52, 150), ("2p", ["ud"] * 3, 104, 136),
        ("3s", ["ud"], 52, 94), ("3p", ["ud", "u", "u"], 104, 80), ("4s", [""], 52, 36),
        ("3d", [""] * 5, 204, 22),
    ]
    drawing.line(30, 230, 30, 10, stroke=FRAME_COLOUR, width=1.2, marker_end=arrow_marker(drawing, FRAME_COLOUR))
    drawing.open_group(transform="translate(20,120) rotate(-90)")
    drawing.text(0, 0, "энергия", size=12, colour=FRAME_COLOUR)
    drawing.close_group()
    for label, cells, left, top in rungs:
        configuration(drawing, left, top, [tinted(label, cells)])
    caption(drawing, 350, 150, "S (Z = 16):", size=13, weight="bold")
    caption(drawing, 350, 170, "1s^2 2s^2 2p^6 3s^2 3p^4", size=13)
    caption(drawing, 350, 196, "4s заполняется", size=12)
    caption(drawing, 350, 211, "раньше 3d", size=12)
    return drawing


def hund_rule():
    drawing = SvgDrawing(440, 236, "Правило Хунда и электронные конфигурации C, N, O")
    panel_frame(drawing, 4, 4, 432, 92)
    caption(drawing, 220, 22, "Три электрона на 2p-подуровне азота", size=12, weight="bold")
    options = [(["u", "u", "u"], "верно", "#2E7D32"), (["ud", "u", ""], "неверно", "#B8441F"),
               (["u", "d", "u"], "неверно", "#B8441F")]
    for index, (cells, verdict, colour) in enumerate(options):
        left = 40 + index * 136
        configuration(drawing, left, 34, [("2p", cells)])
        drawing.text(left + 33, 88, verdict, size=12, weight="bold", colour=colour)
    atoms = [("C", ["ud"], ["ud"], ["u", "u", ""]), ("N", ["ud"], ["ud"], ["u", "u", "u"]),
             ("O", ["ud"], ["ud"], ["ud", "u", "u"])]
    for index, (symbol, first, second, third) in enumerate(atoms):
        left = 12 + index * 146
        panel_frame(drawing, left - 8, 102, 140, 130)
        drawing.text(left + 62, 124, symbol, size=15, weight="bold")
        configuration(drawing, left + 6, 176, [tinted("1s", first), tinted("2s", second), tinted("2p", third)], lift=18)
    return drawing


def _labelled_step(drawing, left, top, heading, formula, sublevels, lift=8):
    """One state of an atom: a heading above, its cells, the formula below."""
    drawing.text(left, top - 30, heading, size=12, weight="bold", anchor="start")
    tops, right = configuration(drawing, left, top, sublevels, lift=lift)
    drawing.text(left, top + CELL + 34, formula, size=12, anchor="start")
    return tops, right


def _state_arrow(drawing, x1, x2, y, label):
    arrow(drawing, x1, y, x2, y, width=1.6)
    drawing.text((x1 + x2) / 2, y - 6, label, size=11, colour=FRAME_COLOUR)


def carbon_excitation_and_hybridization():
    drawing = SvgDrawing(440, 120, "Атом углерода: возбуждение и sp³-гибридизация")
    top = 52
    _labelled_step(drawing, 6, top, "C", "2s^2 2p^2", [tinted("2s", ["ud"]), tinted("2p", ["u", "u", ""])])
    _state_arrow(drawing, 108, 148, top + 11, "")
    tops, _ = _labelled_step(drawing, 154, top, "C*", "2s^1 2p^3", [tinted("2s", ["u"]), tinted("2p", ["u", "u", "u"])])
    promotion_arrow(drawing, tops[0][0], tops[1][2])
    _state_arrow(drawing, 256, 296, top + 11, "")
    _labelled_step(drawing, 304, top, "C*, sp^3", "четыре sp^3", [tinted("sp^3", ["u"] * 4)])
    return drawing


def beryllium_sp():
    drawing = SvgDrawing(440, 120, "Атом бериллия: возбуждение и sp-гибридизация")
    top = 52
    _labelled_step(drawing, 6, top, "Be", "2s^2", [tinted("2s", ["ud"]), tinted("2p", ["", "", ""])])
    _state_arrow(drawing, 108, 146, top + 11, "")
    tops, _ = _labelled_step(drawing, 152, top, "Be*", "2s^1 2p^1", [tinted("2s", ["u"]), tinted("2p", ["u", "", ""])])
    promotion_arrow(drawing, tops[0][0], tops[1][0])
    _state_arrow(drawing, 254, 292, top + 11, "")
    _labelled_step(drawing, 298, top, "Be*, sp", "две sp + две p", [tinted("sp", ["u", "u"]), tinted("2p", ["", ""])], lift=0)
    return drawing


def boron_sp2():
    drawing = SvgDrawing(440, 120, "Атом бора: возбуждение и sp²-гибридизация")
    top = 52
    _labelled_step(drawing, 6, top, "B", "2s^2 2p^1", [tinted("2s", ["ud"]), tinted("2p", ["u", "", ""])])
    _state_arrow(drawing, 108, 146, top + 11, "")
    tops, _ = _labelled_step(drawing, 152, top, "B*", "2s^1 2p^2", [tinted("2s", ["u"]), tinted("2p", ["u", "u", ""])])
    promotion_arrow(drawing, tops[0][0], tops[1][1])
    _state_arrow(drawing, 254, 292, top + 11, "")
    _labelled_step(drawing, 298, top, "B*, sp^2", "три sp^2 + p", [tinted("sp^2", ["u"] * 3), tinted("2p", [""])], lift=0)
    return drawing


def sp3_filling():
    drawing = SvgDrawing(440, 168, "Заселение sp³-орбиталей в атомах C, N и O")
    rows = [
        ("C", ["u", "u", "u", "u"], "4 связи, неподелённых пар нет"),
        ("N", ["ud", "u", "u", "u"], "3 связи и 1 неподелённая пара"),
        ("O", ["ud", "ud", "u", "u"], "2 связи и 2 неподелённые пары"),
    ]
    for index, (symbol, cells, meaning) in enumerate(rows):
        top = 10 + index * 54
        panel_frame(drawing, 4, top - 6, 432, 50)
        drawing.text(26, top + 16, symbol, size=15, weight="bold")
        configuration(drawing, 48, top, [tinted("sp^3", cells)])
        drawing.text(150, top + 16, meaning, size=12, anchor="start")
    return drawing


def _state_rows(drawing, rows, top=8):
    """States of one atom, one under another: heading, cells, valence on the right."""
    for index, (heading, formula, sublevels, moves, valence) in enumerate(rows):
        row_top = top + index * 66
        panel_frame(drawing, 4, row_top, 432, 60)
        drawing.text(12, row_top + 22, heading, size=12, weight="bold", anchor="start")
        drawing.text(12, row_top + 42, formula, size=12, anchor="start")
        tops, _ = configuration(drawing, 178, row_top + 24, [tinted(*entry) for entry in sublevels])
        for (from_level, from_cell), (to_level, to_cell) in moves:
            promotion_arrow(drawing, tops[from_level][from_cell], tops[to_level][to_cell])
        drawing.text(414, row_top + 38, valence, size=17, weight="bold", colour=FRAME_COLOUR)


def _third_period(s_cells, p_cells, d_cells):
    return [("3s", s_cells), ("3p", p_cells), ("3d", d_cells)]


def sulfur_promotion():
    drawing = SvgDrawing(440, 206, "Промотирование электронов в атоме серы")
    _state_rows(drawing, [
        ("Основное состояние", "S: 3s^2 3p^4", _third_period(["ud"], ["ud", "u", "u"], [""] * 5), [], "II"),
        ("1-е возбуждённое", "S*: 3s^2 3p^3 3d^1", _third_period(["ud"], ["u", "u", "u"], ["u", "", "", "", ""]),
         [((1, 0), (2, 0))], "IV"),
        ("2-е возбуждённое", "S**: 3s^1 3p^3 3d^2", _third_period(["u"], ["u", "u", "u"], ["u", "u", "", "", ""]),
         [((0, 0), (2, 1))], "VI"),
    ])
    return drawing


def chlorine_promotion():
    drawing = SvgDrawing(440, 272, "Промотирование электронов в атоме хлора")
    _state_rows(drawing, [
        ("Основное состояние", "Cl: 3s^2 3p^5", _third_period(["ud"], ["ud", "ud", "u"], [""] * 5), [], "I"),
        ("1-е возбуждённое", "Cl*: 3s^2 3p^4 3d^1", _third_period(["ud"], ["ud", "u", "u"], ["u", "", "", "", ""]),
         [((1, 1), (2, 0))], "III"),
        ("2-е возбуждённое", "Cl**: 3s^2 3p^3 3d^2", _third_period(["ud"], ["u", "u", "u"], ["u", "u", "", "", ""]),
         [((1, 0), (2, 1))], "V"),
        ("3-е возбуждённое", "Cl***: 3s^1 3p^3 3d^3", _third_period(["u"], ["u", "u", "u"], ["u", "u", "u", "", ""]),
         [((0, 0), (2, 2))], "VII"),
    ])
    return drawing


def nitrogen_and_phosphorus():
    drawing = SvgDrawing(440, 206, "Почему азот не пятивалентен, а фосфор может быть")
    _state_rows(drawing, [
        ("Азот", "N: 2s^2 2p^3", [("2s", ["ud"]), ("2p", ["u", "u", "u"])], [], "III"),
        ("Фосфор", "P: 3s^2 3p^3", _third_period(["ud"], ["u", "u", "u"], [""] * 5), [], "III"),
        ("Фосфор, возбуждённый", "P*: 3s^1 3p^3 3d^1", _third_period(["u"], ["u", "u", "u"], ["u", "", "", "", ""]),
         [((0, 0), (2, 0))], "V"),
    ])
    # nitrogen's second shell ends with 2p: show the place where d cells would be
    drawing.rectangle(178 + 4 * CELL + 2 * SUBLEVEL_GAP, 32, 5 * CELL, CELL, "none", stroke="#B8441F",
                      stroke_width=1, stroke_dasharray="4 3")
    drawing.text(178 + 4 * CELL + 2 * SUBLEVEL_GAP + 2.5 * CELL, 47, "2d нет", size=12, colour="#B8441F", weight="bold")
    return drawing
