"""Figures of molecules: hybrid orbitals in place, bonds, angles and shapes (lessons 006–008, 011, 012)."""

import math

from .molecules import TETRAHEDRAL, View, draw_lobes, draw_molecule, projected_arc, pyramid_directions, star
from .shapes import caption, nucleus, panel_frame, s_orbital
from .svg import FRAME_COLOUR, SvgDrawing


def _in_plane(degrees):
    """A direction in the picture plane; 0 = right, 90 = up."""
    return (math.cos(math.radians(degrees)), math.sin(math.radians(degrees)), 0.0)


def sp_orbitals_of_beryllium():
    drawing = SvgDrawing(440, 176, "Две sp-гибридные орбитали и две негибридные p-орбитали")
    view = View(220, 84, 80, turn=-22, tilt=16)
    draw_lobes(drawing, view, (0, 0, 0), [
        ((0, 1, 0), 0.8, 13, "p"),
        ((0, 0, 1), 0.8, 13, "p"),
        ((1, 0, 0), 1.35, 22, "hybrid"),
        ((-1, 0, 0), 1.35, 22, "hybrid"),
    ], opacity=0.85)
    nucleus(drawing, 220, 84)
    caption(drawing, 84, 150, "sp", size=13, weight="bold")
    caption(drawing, 352, 150, "sp", size=13, weight="bold")
    caption(drawing, 220, 172, "sp-орбитали на одной прямой (180°), p-орбитали перпендикулярны им", size=11)
    caption(drawing, 290, 22, "p (негибридные)", size=11)
    return drawing


def beryllium_chloride():
    drawing = SvgDrawing(440, 120, "Линейная молекула BeCl₂")
    molecule = star("Be", "Cl", [_in_plane(0), _in_plane(180)], bond_length=1.6)
    molecule.angles.append((0, 1, 2, "180°"))
    draw_molecule(drawing, molecule, View(220, 70, 80, ball_scale=1.4))
    caption(drawing, 220, 112, "Cl–Be–Cl: две σ-связи sp–p, угол 180°", size=12)
    return drawing


def ethyne_bonds():
    drawing = SvgDrawing(440, 196, "Связи в молекуле ацетилена: одна σ- и две π-связи между атомами углерода")
    view = View(220, 92, 58, turn=-38, tilt=24)
    carbons = [(-0.7, 0, 0), (0.7, 0, 0)]
    for index, carbon in enumerate(carbons):
        outward = (-1, 0, 0) if index == 0 else (1, 0, 0)
        draw_lobes(drawing, view, carbon, [(outward, 1.0, 13, "hybrid"),
                                           (tuple(-c for c in outward), 0.72, 12, "hybrid")], opacity=0.85)
        draw_lobes(drawing, view, carbon, [((0, 0, 1), 0.95, 11, "p")], opacity=0.55)
        draw_lobes(drawing, view, carbon, [((0, 1, 0), 0.95, 11, "p")], opacity=0.75)
    for x in (-2.15, 2.15):
        point = view.project((x, 0, 0))
        s_orbital(drawing, point[0], point[1], 14, opacity=0.85)
        nucleus(drawing, point[0], point[1])
        drawing.text(point[0], point[1] + 30, "H", size=12, weight="bold")
    for carbon in carbons:
        point = view.project(carbon)
        nucleus(drawing, point[0], point[1], "C", size=12)
    caption(drawing, 300, 22, "π: p_{y} + p_{y}", size=12, weight="bold")
    caption(drawing, 92, 170, "π: p_{z} + p_{z}", size=12, weight="bold")
    caption(drawing, 330, 186, "σ: C–C (sp–sp), C–H (sp–s)", size=12, weight="bold")
    return drawing


def boron_trifluoride():
    drawing = SvgDrawing(440, 180, "Плоская треугольная молекула BF₃")
    molecule = star("B", "F", [_in_plane(90), _in_plane(210), _in_plane(330)], bond_length=1.05)
    molecule.angles += [(0, 2, 3, "120°"), (0, 1, 2, "120°")]
    draw_molecule(drawing, molecule, View(150, 98, 70, ball_scale=1.5))
    caption(drawing, 330, 70, "три связи B–F", size=12, weight="bold")
    caption(drawing, 330, 90, "в одной плоскости,", size=12)
    caption(drawing, 330, 110, "углы по 120°;", size=12)
    caption(drawing, 330, 130, "у бора остаётся", size=12)
    caption(drawing, 330, 150, "пустая p-орбиталь", size=12)
    return drawing


def sp2_orbitals():
    drawing = SvgDrawing(440, 190, "Три sp²-гибридные орбитали в одной плоскости и негибридная p-орбиталь")
    view = View(220, 100, 74, turn=18, tilt=24)
    directions = [(math.sin(math.radians(a)), 0, math.cos(math.radians(a))) for a in (0, 120, 240)]
    draw_lobes(drawing, view, (0, 0, 0), [((0, 1, 0), 0.95, 13, "p")] +
               [(direction, 1.3, 20, "hybrid") for direction in directions], opacity=0.88)
    nucleus(drawing, 220, 98)
    projected_arc(drawing, view, (0, 0, 0), directions[0], directions[1], 0.6, "120°", label_distance=1.05)
    caption(drawing, 300, 22, "p (перпендикулярна плоскости)", size=11)
    caption(drawing, 84, 182, "sp^2", size=12, weight="bold")
    return drawing


def ethene_bonds():
    drawing = SvgDrawing(440, 204, "Связи в молекуле этилена: σ-связи в плоскости и π-связь над и под ней")
    view = View(220, 92, 64, turn=0, tilt=26)
    carbons = [(-0.65, 0, 0), (0.65, 0, 0)]
    for index, carbon in enumerate(carbons):
        outward = -1 if index == 0 else 1
        directions = [(outward * math.cos(math.radians(60)), 0, math.sin(math.radians(60))),
                      (outward * math.cos(math.radians(60)), 0, -math.sin(math.radians(60)))]
        draw_lobes(drawing, view, carbon, [(d, 0.95, 12, "hybrid") for d in directions] +
                   [((-outward, 0, 0), 0.75, 12, "hybrid")], opacity=0.85)
        for direction in directions:
            hydrogen = tuple(c + d * 1.45 for c, d in zip(carbon, direction))
            point = view.project(hydrogen)
            s_orbital(drawing, point[0], point[1], 12, opacity=0.85)
            nucleus(drawing, point[0], point[1])
            drawing.text(point[0] + (outward * 20), point[1] + 5, "H", size=12, weight="bold")
    for carbon in carbons:
        draw_lobes(drawing, view, carbon, [((0, 1, 0), 1.05, 14, "p")], opacity=0.62)
        point = view.project(carbon)
        nucleus(drawing, point[0], point[1], "C", size=12)
    caption(drawing, 220, 180, "σ-связи лежат в одной плоскости, углы около 120°;", size=12)
    caption(drawing, 220, 196, "π-связь — перекрывание p-орбиталей над и под этой плоскостью", size=12)
    return drawing


def sp3_orbitals():
    drawing = SvgDrawing(440, 190, "Четыре sp³-гибридные орбитали направлены к вершинам тетраэдра")
    view = View(200, 100, 76, turn=-25, tilt=12)
    draw_lobes(drawing, view, (0, 0, 0), [(direction, 1.0, 17, "hybrid") for direction in TETRAHEDRAL])
    nucleus(drawing, 200, 100)
    projected_arc(drawing, view, (0, 0, 0), TETRAHEDRAL[0], TETRAHEDRAL[2], 0.5, "109,5°", label_distance=1.05)
    _tetrahedron_outline(drawing, View(362, 104, 52, turn=-25, tilt=12))
    caption(drawing, 362, 182, "тетраэдр", size=12, weight="bold")
    return drawing


def _tetrahedron_outline(drawing, view):
    corners = [view.project(direction) for direction in TETRAHEDRAL]
    for first in range(4):
        for second in range(first + 1, 4):
            behind = corners[first][2] < -0.3 or corners[second][2] < -0.3
            drawing.line(corners[first][0], corners[first][1], corners[second][0], corners[second][1],
                         stroke=FRAME_COLOUR, width=1.1, stroke_dasharray="4 3" if behind else None)
    centre = view.project((0, 0, 0))
    for corner in corners:
        drawing.line(centre[0], centre[1], corner[0], corner[1], stroke="#8A94B8", width=0.9)
    nucleus(drawing, centre[0], centre[1])


def methane_ammonia_water():
    drawing = SvgDrawing(440, 180, "Молекулы CH₄, NH₃ и H₂O: sp³-гибридизация, углы 109,5°, 107° и 104,5°")
    panels = [
        ("CH_4: тетраэдр", _methane(), "109,5°"),
        ("NH_3: пирамида", _ammonia(), "107°"),
        ("H_2O: угловая", _water(), "104,5°"),
    ]
    for index, (label, molecule, _) in enumerate(panels):
        left = 4 + index * 146
        panel_frame(drawing, left, 4, 140, 172)
        draw_molecule(drawing, molecule, View(left + 70, 90, 56, turn=-32, tilt=12, ball_scale=1.15))
        caption(drawing, left + 70, 168, label, size=12, weight="bold")
    return drawing


def _methane():
    molecule = star("C", "H", TETRAHEDRAL, bond_length=1.0)
    molecule.angles.append((0, 1, 2, "109,5°"))
    return molecule


def _ammonia():
    molecule = star("N", "H", pyramid_directions(107), bond_length=1.0)
    molecule.lone_pairs.append((0, (0, 1, 0)))
    molecule.angles.append((0, 1, 2, "107°"))
    return molecule


def _water():
    half = math.radians(104.5 / 2)
    hydrogens = [(-math.sin(half), -math.cos(half), 0.0), (math.sin(half), -math.cos(half), 0.0)]
    molecule = star("O", "H", hydrogens, bond_length=1.0)
    # the two lone pairs lie in the plane at right angles to the molecule's plane
    lone_half = math.radians(114 / 2)
    molecule.lone_pairs += [(0, (0, math.cos(lone_half), math.sin(lone_half))),
                            (0, (0, math.cos(lone_half), -math.sin(lone_half)))]
    molecule.angles.append((0, 1, 2, "104,5°"))
    return molecule


def electron_pair_arrangements():
    drawing = SvgDrawing(440, 330, "Расположение 2–6 электронных пар вокруг центрального атома")
    trigonal = [_in_plane(90), _in_plane(210), _in_plane(330)]
    equator = [(math.sin(math.radians(a)), 0, math.cos(math.radians(a))) for a in (90, 210, 330)]
    shapes = [
        ("2: линейная, 180°", star("A", "X", [_in_plane(0), _in_plane(180)]), (0, 1, 2, "180°"), View(0, 0, 44)),
        ("3: треугольник, 120°", star("A", "X", trigonal), (0, 2, 3, "120°"), View(0, 0, 46)),
        ("4: тетраэдр, 109,5°", star("A", "X", TETRAHEDRAL), (0, 1, 2, "109,5°"), View(0, 0, 46, turn=-20, tilt=10)),
        ("5: тригональная бипирамида", star("A", "X", [(0, 1, 0), (0, -1, 0)] + equator), (0, 3, 4, "120°"),
         View(0, 0, 48, turn=-15, tilt=12)),
        ("6: октаэдр, 90°", star("A", "X", [(1, 0, 0), (-1, 0, 0), (0, 1, 0), (0, -1, 0), (0, 0, 1), (0, 0, -1)]),
         (0, 3, 1, "90°"), View(0, 0, 48, turn=-25, tilt=14)),
    ]
    places = [(4, 4, 140), (150, 4, 140), (296, 4, 140), (4, 166, 212), (224, 166, 212)]
    for (label, molecule, angle, view), (left, top, width) in zip(shapes, places):
        panel_frame(drawing, left, top, width, 158)
        molecule.angles.append(angle)
        view.centre_x, view.centre_y = left + width / 2, top + 72
        draw_molecule(drawing, molecule, view)
        caption(drawing, left + width / 2, top + 150, label, size=12, weight="bold")
    return drawing


def lone_pair_shapes():
    drawing = SvgDrawing(440, 180, "Неподелённые пары меняют форму молекулы: NH₃, H₂O, SO₂")
    sulfur_dioxide = _sulfur_dioxide()
    panels = [("NH_3: AX_3E", _ammonia(), View(0, 0, 50, turn=-20, tilt=10)),
              ("H_2O: AX_2E_2", _water(), View(0, 0, 50, turn=-20, tilt=10)),
              ("SO_2: AX_2E", sulfur_dioxide, View(0, 0, 50))]
    for index, (label, molecule, view) in enumerate(panels):
        left = 4 + index * 146
        panel_frame(drawing, left, 4, 140, 172)
        view.centre_x, view.centre_y = left + 70, 90
        draw_molecule(drawing, molecule, view)
        caption(drawing, left + 70, 168, label, size=12, weight="bold")
    return drawing


def _sulfur_dioxide():
    half = math.radians(119 / 2)
    oxygens = [(-math.sin(half), -math.cos(half), 0.0), (math.sin(half), -math.cos(half), 0.0)]
    molecule = star("S", "O", oxygens, bond_length=1.05, order=2)
    molecule.lone_pairs.append((0, (0, 1, 0)))
    molecule.angles.append((0, 1, 2, "119°"))
    return molecule


def hybridization_summary():
    drawing = SvgDrawing(440, 168, "Итог: sp — BeCl₂, sp² — BF₃, sp³ — CH₄")
    panels = [
        ("sp: BeCl_2, 180°", star("Be", "Cl", [_in_plane(0), _in_plane(180)], bond_length=1.25), View(0, 0, 44)),
        ("sp^2: BF_3, 120°", star("B", "F", [_in_plane(90), _in_plane(210), _in_plane(330)]), View(0, 0, 46)),
        ("sp^3: CH_4, 109,5°", _methane_plain(), View(0, 0, 48, turn=-20, tilt=10)),
    ]
    for index, (label, molecule, view) in enumerate(panels):
        left = 4 + index * 146
        panel_frame(drawing, left, 4, 140, 160)
        view.centre_x, view.centre_y = left + 70, 80
        draw_molecule(drawing, molecule, view)
        caption(drawing, left + 70, 156, label, size=12, weight="bold")
    return drawing


def _methane_plain():
    return star("C", "H", TETRAHEDRAL, bond_length=1.0)
