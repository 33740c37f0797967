"""Figures of molecules: hybrid orbitals in place, bonds, angles, shapes, dipoles and ions (lessons 006–008, 011–013)."""

import math

from .molecules import TETRAHEDRAL, View, draw_lobes, draw_molecule, projected_arc, pyramid_directions, star
from .shapes import arrow, caption, nucleus, panel_frame, s_orbital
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
    drawing = SvgDrawing(440, 180, "Молекула BF₃ — плоский треугольник")
    molecule = star("B", "F", [_in_plane(90), _in_plane(210), _in_plane(330)], bond_length=1.05)
    molecule.angles += [(0, 2, 3, "120°"), (0, 1, 2, "120°")]
    draw_molecule(drawing, molecule, View(150, 98, 70, ball_scale=1.5))
    caption(drawing, 330, 70, "три связи B–F", size=12, weight="bold")
    caption(drawing, 330, 90, "в одной плоскости,", size=12)
    caption(drawing, 330, 110, "углы по 120°;", size=12)
    caption(drawing, 330, 130, "у бора остаётся", size=12)
    caption(drawing, 330, 150, "пустая p-орбиталь", size=12)
    return drawing


def boron_trifluoride_bare():
    """The self-test's picture of BF3: the atoms and bonds only, so the picture tells no answer."""
    drawing = SvgDrawing(300, 180, "Молекула BF₃")
    molecule = star("B", "F", [_in_plane(90), _in_plane(210), _in_plane(330)], bond_length=1.05)
    draw_molecule(drawing, molecule, View(150, 98, 70, ball_scale=1.5))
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
        ("CH_4", "тетраэдр", _methane()),
        ("NH_3", "тригональная пирамида", _ammonia()),
        ("H_2O", "угловая", _water()),
    ]
    for index, (formula, shape, molecule) in enumerate(panels):
        left = 4 + index * 146
        panel_frame(drawing, left, 4, 140, 172)
        draw_molecule(drawing, molecule, View(left + 70, 84, 56, turn=-32, tilt=12, ball_scale=1.15))
        caption(drawing, left + 70, 152, formula, size=12, weight="bold")
        caption(drawing, left + 70, 168, shape, size=11)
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


def _molecules_in_panels(drawing, panels, height, centre_y):
    """Three molecules side by side, each in its frame with its name below it."""
    for index, (label, molecule, view) in enumerate(panels):
        left = 4 + index * 146
        panel_frame(drawing, left, 4, 140, height)
        view.centre_x, view.centre_y = left + 70, centre_y
        draw_molecule(drawing, molecule, view)
        caption(drawing, left + 70, height - 4, label, size=12, weight="bold")


def electron_pair_arrangements():
    drawing = SvgDrawing(440, 330, "Расположение 2–6 электронных пар вокруг центрального атома")
    trigonal = [_in_plane(90), _in_plane(210), _in_plane(330)]
    equator = [(math.sin(math.radians(a)), 0, math.cos(math.radians(a))) for a in (90, 210, 330)]
    shapes = [
        ("2: линейная, 180°", star("A", "X", [_in_plane(0), _in_plane(180)]), (0, 1, 2, "180°"), View(0, 0, 44)),
        ("3: плоский треугольник", star("A", "X", trigonal), (0, 2, 3, "120°"), View(0, 0, 46)),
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
    _molecules_in_panels(drawing, panels, height=172, centre_y=90)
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
    _molecules_in_panels(drawing, panels, height=160, centre_y=80)
    return drawing


def _methane_plain():
    return star("C", "H", TETRAHEDRAL, bond_length=1.0)


def _five_and_six_pair_molecules():
    """SF4, ClF3, ClF5, XeF4: bonds and lone pairs of a trigonal bipyramid or an octahedron."""
    def equatorial(degrees):
        return (math.sin(math.radians(degrees)), 0.0, math.cos(math.radians(degrees)))

    axial = [(0, 1, 0), (0, -1, 0)]
    seesaw = star("S", "F", axial + [equatorial(210), equatorial(330)])
    seesaw.lone_pairs.append((0, equatorial(90)))
    t_shape = star("Cl", "F", axial + [equatorial(270)])
    t_shape.lone_pairs += [(0, equatorial(30)), (0, equatorial(150))]
    square_pyramid = star("Cl", "F", [(0, 1, 0), (1, 0, 0), (-1, 0, 0), (0, 0, 1), (0, 0, -1)])
    square_pyramid.lone_pairs.append((0, (0, -1, 0)))
    square_plane = star("Xe", "F", [(1, 0, 0), (-1, 0, 0), (0, 0, 1), (0, 0, -1)])
    square_plane.lone_pairs += [(0, (0, 1, 0)), (0, (0, -1, 0))]
    return [
        ("SF_4: AX_4E, «качели»", seesaw, View(0, 0, 46, turn=-40, tilt=28)),
        ("ClF_3: AX_3E_2, Т-образная", t_shape, View(0, 0, 46, turn=-60, tilt=30)),
        ("ClF_5: AX_5E, квадратная пирамида", square_pyramid, View(0, 0, 44, turn=-30, tilt=18)),
        ("XeF_4: AX_4E_2, плоский квадрат", square_plane, View(0, 0, 44, turn=-30, tilt=18)),
    ]


def five_and_six_pair_shapes():
    drawing = SvgDrawing(440, 330, "Формы молекул с пятью и шестью электронными парами: SF₄, ClF₃, ClF₅, XeF₄")
    places = [(4, 4), (224, 4), (4, 166), (224, 166)]
    for (label, molecule, view), (left, top) in zip(_five_and_six_pair_molecules(), places):
        panel_frame(drawing, left, top, 212, 158)
        view.centre_x, view.centre_y = left + 106, top + 72
        draw_molecule(drawing, molecule, view)
        caption(drawing, left + 106, top + 150, label, size=12, weight="bold")
    return drawing


def hybridization_by_counting():
    """Propene and acetonitrile as structural formulas, each atom's σ bonds and lone pairs counted."""
    drawing = SvgDrawing(440, 200, "Гибридизация атомов в пропене и ацетонитриле: σ-связи и неподелённые пары")
    rows = [
        (44, "пропен", [("H_2C", "3 σ + 0", "sp^2"), ("=CH", "3 σ + 0", "sp^2"), ("–CH_3", "4 σ + 0", "sp^3")]),
        (132, "ацетонитрил", [("H_3C", "4 σ + 0", "sp^3"), ("–C", "2 σ + 0", "sp"), ("≡N:", "1 σ + 1", "sp")]),
    ]
    for top, name, atoms in rows:
        panel_frame(drawing, 4, top - 38, 432, 84)
        caption(drawing, 60, top + 4, name, size=12, weight="bold")
        for index, (group, count, kind) in enumerate(atoms):
            x = 170 + index * 100
            caption(drawing, x, top - 6, group, size=16, weight="bold")
            caption(drawing, x, top + 16, count, size=11)
            caption(drawing, x, top + 34, kind, size=13, weight="bold")
    caption(drawing, 220, 196, "σ-связи + неподелённые пары: 2 — sp, 3 — sp², 4 — sp³", size=12)
    return drawing


# The bond dipoles are drawn beside each bond, from δ+ towards δ−; a molecule's own dipole, when
# it has one, is a thicker arrow of another colour.
DIPOLE_COLOUR = "#C2410C"


def _bond_dipoles(drawing, view, molecule, towards_ligand=True):
    centre = view.project(molecule.atoms[0][1])
    for _, position in molecule.atoms[1:]:
        end = view.project(position)
        dx, dy = end[0] - centre[0], end[1] - centre[1]
        length = math.hypot(dx, dy)
        # beside the bond, over its middle half
        side_x, side_y = -dy / length * 9, dx / length * 9
        start, stop = (0.3, 0.75) if towards_ligand else (0.75, 0.3)
        arrow(drawing, centre[0] + dx * start + side_x, centre[1] + dy * start + side_y,
              centre[0] + dx * stop + side_x, centre[1] + dy * stop + side_y, colour=DIPOLE_COLOUR, width=1.6)


def molecular_polarity():
    drawing = SvgDrawing(440, 196, "Диполи связей в CO₂, BF₃ и H₂O и дипольный момент молекулы")
    half = math.radians(104.5 / 2)
    water = star("O", "H", [(-math.sin(half), -math.cos(half), 0.0), (math.sin(half), -math.cos(half), 0.0)])
    panels = [
        ("CO_2: μ = 0", star("C", "O", [_in_plane(0), _in_plane(180)], bond_length=1.25, order=2), True, None),
        ("BF_3: μ = 0", star("B", "F", [_in_plane(90), _in_plane(210), _in_plane(330)]), True, None),
        # in water the pairs lean to oxygen, against the bonds' direction from the centre
        ("H_2O: μ = 1,85 Д", water, False, "μ"),
    ]
    for index, (label, molecule, towards_ligand, total) in enumerate(panels):
        left = 4 + index * 146
        panel_frame(drawing, left, 4, 140, 188)
        view = View(left + 70, 92, 48)
        draw_molecule(drawing, molecule, view)
        _bond_dipoles(drawing, view, molecule, towards_ligand)
        if total:
            # the sum of the two O–H dipoles points from the hydrogens' side towards oxygen
            arrow(drawing, left + 122, 140, left + 122, 54, colour=FRAME_COLOUR, width=2.6)
            caption(drawing, left + 122, 46, total, size=13, weight="bold")
        caption(drawing, left + 70, 184, label, size=12, weight="bold")
    return drawing


def polyatomic_ions():
    drawing = SvgDrawing(440, 180, "Ионы: плоский треугольник CO₃²⁻ и тетраэдры NH₄⁺ и SO₄²⁻")
    panels = [
        ("CO_3^{2−}: sp^2, 120°", star("C", "O", [_in_plane(90), _in_plane(210), _in_plane(330)]), View(0, 0, 46)),
        ("NH_4^+: sp^3, 109,5°", star("N", "H", TETRAHEDRAL), View(0, 0, 48, turn=-20, tilt=10)),
        ("SO_4^{2−}: sp^3, 109,5°", star("S", "O", TETRAHEDRAL, bond_length=1.1), View(0, 0, 44, turn=-20, tilt=10)),
    ]
    _molecules_in_panels(drawing, panels, height=172, centre_y=86)
    return drawing


def analysis_steps():
    drawing = SvgDrawing(440, 120, "Как разобрать молекулу или ион: гибридизация, форма, полярность")
    steps = [
        ("1. σ-связи + пары", "гибридизация"),
        ("2. неподелённые пары", "форма"),
        ("3. форма + диполи", "полярность"),
    ]
    for index, (count, result) in enumerate(steps):
        left = 4 + index * 146
        panel_frame(drawing, left, 20, 128, 80)
        caption(drawing, left + 64, 52, count, size=12, weight="bold")
        caption(drawing, left + 64, 80, result, size=13)
        if index < len(steps) - 1:
            arrow(drawing, left + 130, 60, left + 144, 60, colour=FRAME_COLOUR, width=1.6)
    return drawing
