"""Figures of atomic and hybrid orbitals and of their overlap (lessons 001, 002, 004, 005)."""

from .molecules import TETRAHEDRAL, View, draw_lobes, projected_arc
from .shapes import (angle_arc, arrow, arrow_marker, axes, caption, hybrid_orbital, lobe, nucleus,
                     p_orbital, panel_frame, phase_fill, s_orbital)
from .svg import SvgDrawing

OBLIQUE_X_DEGREES = 141  # the x axis seen obliquely, pointing down left (see shapes.axes)


def atomic_orbital_shapes():
    drawing = SvgDrawing(440, 168, "s- и p-орбитали")
    panels = [
        ("s-орбиталь", lambda x, y: s_orbital(drawing, x, y, 30)),
        ("p_{x}-орбиталь", lambda x, y: p_orbital(drawing, x, y, OBLIQUE_X_DEGREES, 38, 14)),
        ("p_{y}-орбиталь", lambda x, y: p_orbital(drawing, x, y, 0, 44, 15)),
        ("p_{z}-орбиталь", lambda x, y: p_orbital(drawing, x, y, -90, 44, 15)),
    ]
    for index, (label, paint) in enumerate(panels):
        left = 4 + index * 109
        panel_frame(drawing, left, 4, 104, 160)
        centre_x, centre_y = left + 52, 82
        axes(drawing, centre_x, centre_y, 44)
        paint(centre_x, centre_y)
        nucleus(drawing, centre_x, centre_y)
        caption(drawing, centre_x, 156, label, weight="bold")
    return drawing


def d_orbital_shapes():
    drawing = SvgDrawing(440, 124, "Пять d-орбиталей")
    planes = [
        ("d_{xy}", ("x", "y"), 45),
        ("d_{xz}", ("x", "z"), 45),
        ("d_{yz}", ("y", "z"), 45),
        ("d_{x\u00b2\u2212y\u00b2}", ("x", "y"), 0),
    ]
    for index, (label, (horizontal, vertical), turn) in enumerate(planes):
        left = 3 + index * 87.5
        panel_frame(drawing, left, 3, 84, 118)
        centre_x, centre_y = left + 42, 56
        _plane_axes(drawing, centre_x, centre_y, 38, horizontal, vertical)
        for step in range(4):
            phase = "plus" if step % 2 == 0 else "minus"
            lobe(drawing, centre_x, centre_y, turn + step * 90, 30, 10, phase, opacity=0.95)
        nucleus(drawing, centre_x, centre_y)
        caption(drawing, centre_x, 114, label, weight="bold")
    left = 3 + 4 * 87.5
    panel_frame(drawing, left, 3, 84, 118)
    centre_x, centre_y = left + 42, 56
    _plane_axes(drawing, centre_x, centre_y, 38, "x", "z")
    _ring(drawing, centre_x, centre_y, back=True)
    p_orbital(drawing, centre_x, centre_y, -90, 34, 11)
    lobe(drawing, centre_x, centre_y, 90, 34, 11, "plus")
    _ring(drawing, centre_x, centre_y, back=False)
    nucleus(drawing, centre_x, centre_y)
    caption(drawing, centre_x, 114, "d_{z\u00b2}", weight="bold")
    return drawing


def _plane_axes(drawing, x, y, size, horizontal, vertical):
    for label, end_x, end_y in ((horizontal, x + size, y), (vertical, x, y - size)):
        drawing.line(2 * x - end_x, 2 * y - end_y, end_x, end_y, stroke="#8A94B8", width=1,
                     marker_end=arrow_marker(drawing, "#8A94B8"))
        drawing.text(end_x + (4 if end_x > x else 8), end_y + (12 if end_x > x else 6), label,
                     size=11, style="italic", colour="#5A648C", anchor="start" if end_x == x else "middle")


def _ring(drawing, x, y, back):
    """The belt of the d_z2 orbital round the nucleus; its back half lies behind the lobes."""
    fill = phase_fill(drawing, "minus")
    sweep_outer, sweep_inner = (1, 0) if back else (0, 1)
    drawing.path(
        f"M{x - 27},{y} A27,10 0 0 {sweep_outer} {x + 27},{y} L{x + 12},{y} A12,4 0 0 {sweep_inner} {x - 12},{y} Z",
        fill=fill, stroke="#B8441F", width=0.8, opacity=0.95)


def sigma_and_pi_overlap():
    drawing = SvgDrawing(440, 262, "Перекрывание орбиталей: σ- и π-связи")
    _overlap_panel(drawing, 4, 4, "s–s: H_2 (σ)", _s_s)
    _overlap_panel(drawing, 224, 4, "s–p: HCl (σ)", _s_p)
    _overlap_panel(drawing, 4, 134, "p–p осевое: Cl_2 (σ)", _p_p_head_on)
    _overlap_panel(drawing, 224, 134, "p–p боковое (π)", _p_p_sideways)
    return drawing


def _overlap_panel(drawing, left, top, label, paint):
    panel_frame(drawing, left, top, 212, 124)
    middle_y = top + 56
    drawing.line(left + 10, middle_y, left + 202, middle_y, stroke="#A7B0D0", width=0.8, stroke_dasharray="5 3")
    paint(drawing, left + 106, middle_y)
    caption(drawing, left + 106, top + 116, label, weight="bold")


def _s_s(drawing, x, y):
    s_orbital(drawing, x - 17, y, 28, opacity=0.8)
    s_orbital(drawing, x + 17, y, 28, opacity=0.8)
    nucleus(drawing, x - 17, y)
    nucleus(drawing, x + 17, y)


def _s_p(drawing, x, y):
    # the lobe turned towards hydrogen has the sign of the s orbital
    p_orbital(drawing, x + 22, y, 180, 50, 17, opacity=0.85)
    s_orbital(drawing, x - 26, y, 24, opacity=0.8)
    nucleus(drawing, x - 26, y, "H")
    nucleus(drawing, x + 22, y, "Cl")


def _p_p_head_on(drawing, x, y):
    p_orbital(drawing, x - 28, y, 0, 46, 15, opacity=0.85)
    # the neighbour's orbital is turned so that lobes of one sign meet
    p_orbital(drawing, x + 28, y, 180, 46, 15, opacity=0.85)
    nucleus(drawing, x - 28, y)
    nucleus(drawing, x + 28, y)


def _p_p_sideways(drawing, x, y):
    p_orbital(drawing, x - 16, y, -90, 44, 16, opacity=0.8)
    p_orbital(drawing, x + 16, y, -90, 44, 16, opacity=0.8)
    nucleus(drawing, x - 16, y)
    nucleus(drawing, x + 16, y)
    # one π bond, overlapping above and below the line of the nuclei: one label, both regions bracketed
    drawing.line(x + 42, y - 34, x + 42, y + 34, stroke="#4459AC", width=1.2)
    for end in (y - 34, y + 34):
        drawing.line(x + 36, end, x + 42, end, stroke="#4459AC", width=1.2)
    drawing.text(x + 56, y + 5, "π", size=15, weight="bold", colour="#2E4AA8")


def hybrid_from_s_and_p():
    drawing = SvgDrawing(440, 104, "Смешивание s- и p-орбиталей в две sp-орбитали")
    y = 40
    s_orbital(drawing, 40, y, 26)
    nucleus(drawing, 40, y)
    caption(drawing, 40, 94, "s")
    drawing.text(86, y + 6, "+", size=22, weight="bold")
    p_orbital(drawing, 150, y, 0, 46, 16)
    nucleus(drawing, 150, y)
    caption(drawing, 150, 94, "p")
    arrow(drawing, 212, y, 250, y, width=2)
    hybrid_orbital(drawing, 340, y, 0, 70, 22, opacity=0.9)
    hybrid_orbital(drawing, 340, y, 180, 70, 22, opacity=0.9)
    nucleus(drawing, 340, y)
    caption(drawing, 340, 94, "две sp-орбитали под углом 180°")
    return drawing


def hybrid_sets():
    """The three kinds of hybrid orbitals with their angles, side by side."""
    drawing = SvgDrawing(440, 170, "sp-, sp²- и sp³-гибридные орбитали")
    panel_frame(drawing, 4, 4, 140, 162)
    panel_frame(drawing, 150, 4, 140, 162)
    panel_frame(drawing, 296, 4, 140, 162)
    hybrid_orbital(drawing, 74, 76, 0, 58, 17, opacity=0.92)
    hybrid_orbital(drawing, 74, 76, 180, 58, 17, opacity=0.92)
    nucleus(drawing, 74, 76)
    angle_arc(drawing, 74, 76, 26, 180, 360, "180°", label_radius=44)
    for angle in (-90, 30, 150):
        hybrid_orbital(drawing, 220, 88, angle, 54, 16, opacity=0.92)
    nucleus(drawing, 220, 88)
    angle_arc(drawing, 220, 88, 24, 30, 150, "120°", label_radius=40)
    view = View(366, 84, 54, turn=-28, tilt=14)
    draw_lobes(drawing, view, (0, 0, 0), [(direction, 1.0, 14, "hybrid") for direction in TETRAHEDRAL])
    nucleus(drawing, 366, 84)
    projected_arc(drawing, view, (0, 0, 0), TETRAHEDRAL[0], TETRAHEDRAL[2], 0.5, "109,5°", label_distance=1.02)
    caption(drawing, 74, 158, "sp: 2 орбитали", weight="bold")
    caption(drawing, 220, 158, "sp^2: 3 орбитали", weight="bold")
    caption(drawing, 366, 158, "sp^3: 4 орбитали", weight="bold")
    return drawing
