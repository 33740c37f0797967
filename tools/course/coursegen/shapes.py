"""Drawing pieces shared by the diagrams: shaded orbital lobes, axes, arrows, angle arcs."""

import math

from .svg import FRAME_COLOUR, TEXT_COLOUR, number

# Two colours tell the two signs of the wave function apart, as in the clips.
PHASE_COLOURS = {
    "plus": ("#EEF3FF", "#6F8FE6", "#2E4AA8"),
    "minus": ("#FFF0E6", "#F0925F", "#B8441F"),
    "hybrid": ("#F1F6FF", "#7FA0EE", "#3654B6"),
    # a lone electron pair is no phase of a bonding orbital: a neutral yellow
    "lone": ("#FFFDF0", "#F3DE8E", "#B3952C"),
}


def phase_fill(drawing, phase):
    """A radial gradient lit from the upper left, defined once per drawing."""
    highlight, middle, shadow = PHASE_COLOURS[phase]
    identifier = f"lobe-{phase}"
    return drawing.define(
        identifier,
        f'<radialGradient id="{identifier}" cx="0.58" cy="0.36" r="0.78">'
        f'<stop offset="0" stop-color="{highlight}"/><stop offset="0.55" stop-color="{middle}"/>'
        f'<stop offset="1" stop-color="{shadow}"/></radialGradient>',
    )


def sphere_fill(drawing, colour):
    """Shading of an atom ball in the given base colour."""
    identifier = "ball-" + colour.lstrip("#")
    return drawing.define(
        identifier,
        f'<radialGradient id="{identifier}" cx="0.35" cy="0.32" r="0.75">'
        f'<stop offset="0" stop-color="#FFFFFF"/><stop offset="0.45" stop-color="{colour}"/>'
        f'<stop offset="1" stop-color="{darker(colour)}"/></radialGradient>',
    )


def darker(colour, factor=0.6):
    red, green, blue = (int(colour[index:index + 2], 16) for index in (1, 3, 5))
    return "#%02X%02X%02X" % (int(red * factor), int(green * factor), int(blue * factor))


def lobe_path(length, half_width):
    """One lobe of a p or hybrid orbital, its narrow end at the origin, pointing along +x."""
    l, w = length, half_width
    return (
        f"M0,0 C{number(0.22 * l)},{number(-1.3 * w)} {number(0.97 * l)},{number(-1.12 * w)} {number(l)},0 "
        f"C{number(0.97 * l)},{number(1.12 * w)} {number(0.22 * l)},{number(1.3 * w)} 0,0 Z"
    )


def lobe(drawing, x, y, angle_degrees, length, half_width, phase, opacity=None):
    """Draws a shaded lobe from (x, y) in the direction given (0 = right, 90 = down)."""
    drawing.path(
        lobe_path(length, half_width),
        fill=phase_fill(drawing, phase),
        stroke=darker(PHASE_COLOURS[phase][2], 0.85),
        width=0.8,
        transform=f"translate({number(x)},{number(y)}) rotate({number(angle_degrees)})",
        opacity=opacity,
    )


def p_orbital(drawing, x, y, angle_degrees, length, half_width, opacity=None):
    """A p orbital: two lobes of opposite sign on either side of the nucleus."""
    lobe(drawing, x, y, angle_degrees + 180, length, half_width, "minus", opacity)
    lobe(drawing, x, y, angle_degrees, length, half_width, "plus", opacity)


def hybrid_orbital(drawing, x, y, angle_degrees, length, half_width, opacity=None):
    """A hybrid orbital: a big lobe one way and a small lobe of the other sign behind it."""
    lobe(drawing, x, y, angle_degrees + 180, length * 0.3, half_width * 0.45, "minus", opacity)
    lobe(drawing, x, y, angle_degrees, length, half_width, "hybrid", opacity)


def s_orbital(drawing, x, y, radius, opacity=None):
    drawing.circle(x, y, radius, phase_fill(drawing, "plus"), stroke="#2E4AA8", width=0.8, opacity=opacity)


def nucleus(drawing, x, y, label=None, size=12):
    drawing.circle(x, y, 2.6, TEXT_COLOUR)
    if label:
        drawing.text(x + 5, y - 5, label, size=size, anchor="start")


def arrow_marker(drawing, colour=TEXT_COLOUR):
    identifier = "arrow-" + colour.lstrip("#")
    return drawing.define(
        identifier,
        f'<marker id="{identifier}" viewBox="0 0 10 10" refX="9" refY="5" markerWidth="7" markerHeight="7" '
        f'orient="auto-start-reverse"><path d="M0,0 L10,5 L0,10 z" fill="{colour}"/></marker>',
    )


def arrow(drawing, x1, y1, x2, y2, colour=TEXT_COLOUR, width=1.4, dashed=False):
    drawing.line(
        x1, y1, x2, y2, stroke=colour, width=width,
        marker_end=arrow_marker(drawing, colour),
        stroke_dasharray="4 3" if dashed else None,
    )


def axes(drawing, x, y, size, labels=("x", "y", "z")):
    """Three axes in a simple oblique view: x towards the viewer (down left), y right, z up."""
    ends = {
        labels[0]: (x - size * 0.62, y + size * 0.5),
        labels[1]: (x + size, y),
        labels[2]: (x, y - size),
    }
    for label, (end_x, end_y) in ends.items():
        drawing.line(x - (end_x - x) * 0.55, y - (end_y - y) * 0.55, end_x, end_y,
                     stroke="#8A94B8", width=1, marker_end=arrow_marker(drawing, "#8A94B8"))
        drawing.text(end_x + (6 if end_x >= x else -7), end_y + (12 if end_y > y else -2), label,
                     size=12, style="italic", colour="#5A648C")
    return ends


def angle_arc(drawing, x, y, radius, from_degrees, to_degrees, label, label_radius=None, size=12):
    """An arc between two directions round (x, y) with its label outside the arc."""
    start = math.radians(from_degrees)
    end = math.radians(to_degrees)
    sweep = (to_degrees - from_degrees) % 360
    large = 1 if sweep > 180 else 0
    drawing.path(
        f"M{number(x + radius * math.cos(start))},{number(y + radius * math.sin(start))} "
        f"A{number(radius)},{number(radius)} 0 {large} 1 "
        f"{number(x + radius * math.cos(end))},{number(y + radius * math.sin(end))}",
        stroke=FRAME_COLOUR, width=1.2, stroke_dasharray="3 2",
    )
    middle = math.radians(from_degrees + sweep / 2)
    distance = label_radius or radius + 14
    drawing.text(x + distance * math.cos(middle), y + distance * math.sin(middle) + size * 0.35,
                 label, size=size, colour=FRAME_COLOUR, weight="bold", halo=True)


def caption(drawing, x, y, markup, size=13, weight=None):
    drawing.text(x, y, markup, size=size, weight=weight)


def panel_frame(drawing, x, y, width, height):
    """A light rounded frame behind one part of a many-part figure."""
    drawing.rectangle(x, y, width, height, "#F4F7FF", stroke="#C1D4FF", stroke_width=1, rx=8)
