"""Ball-and-stick molecules in 3D, projected with a little perspective and drawn far to near."""

import math
from dataclasses import dataclass, field

from .shapes import lobe, sphere_fill
from .svg import FRAME_COLOUR, TEXT_COLOUR, number

# base colour and ball radius in pixels at scale 1
ELEMENTS = {
    "H": ("#F4F4F4", 8),
    "C": ("#6B7280", 12),
    "N": ("#5B7FE8", 12),
    "O": ("#E5533F", 12),
    "F": ("#9BD86F", 11),
    "Cl": ("#45B257", 13),
    "B": ("#F1A9A0", 12),
    "Be": ("#CFCB6A", 12),
    "S": ("#F0D23A", 14),
    "P": ("#F09A3E", 14),
    "Xe": ("#5FB8C9", 15),
    "A": ("#8EA2E8", 12),
    "X": ("#D9DFF2", 10),
}

TETRAHEDRAL = [
    (0.0, 1.0, 0.0),
    *[(math.sqrt(8) / 3 * math.sin(math.radians(a)), -1 / 3, math.sqrt(8) / 3 * math.cos(math.radians(a)))
      for a in (0, 120, 240)],
]


def pyramid_directions(bond_angle_degrees, turn_degrees=0):
    """Three bonds pointing down at the given angle to one another, the free axis up."""
    cos_bond = math.cos(math.radians(bond_angle_degrees))
    cos_axis = math.sqrt((2 * cos_bond + 1) / 3)  # from cos(bond) = (3 cos^2(axis) - 1) / 2
    sin_axis = math.sqrt(1 - cos_axis ** 2)
    return [(sin_axis * math.sin(math.radians(a + turn_degrees)), -cos_axis,
             sin_axis * math.cos(math.radians(a + turn_degrees))) for a in (0, 120, 240)]


def scaled(vector, length):
    return tuple(component * length for component in vector)


def normalised(vector):
    size = math.sqrt(sum(component * component for component in vector))
    return tuple(component / size for component in vector)


@dataclass
class Molecule:
    atoms: list  # (symbol, (x, y, z)); y up, z towards the viewer
    bonds: list = field(default_factory=list)  # (first, second, order)
    lone_pairs: list = field(default_factory=list)  # (atom, direction)
    angles: list = field(default_factory=list)  # (centre, first, second, label)


@dataclass
class View:
    centre_x: float
    centre_y: float
    scale: float
    turn: float = 0.0  # about the vertical axis, degrees
    tilt: float = 0.0  # about the horizontal axis, degrees
    ball_scale: float = 1.0

    def project(self, point):
        x, y, z = point
        turn, tilt = math.radians(self.turn), math.radians(self.tilt)
        x, z = x * math.cos(turn) + z * math.sin(turn), -x * math.sin(turn) + z * math.cos(turn)
        y, z = y * math.cos(tilt) - z * math.sin(tilt), y * math.sin(tilt) + z * math.cos(tilt)
        perspective = 1 + 0.08 * z
        return (self.centre_x + x * self.scale * perspective,
                self.centre_y - y * self.scale * perspective, z, perspective)


def draw_molecule(drawing, molecule, view, label_atoms=True):
    projected = [view.project(position) for _, position in molecule.atoms]
    items = []
    # a bond and a lone pair lie under the balls they start from, so no atom's symbol is hidden
    for first, second, order in molecule.bonds:
        depth = min(projected[first][2], projected[second][2]) - 0.01
        items.append((depth, lambda f=first, s=second, o=order: _bond(drawing, projected[f], projected[s], o)))
    for atom, direction in molecule.lone_pairs:
        tip = view.project(tuple(a + d * 0.9 for a, d in zip(molecule.atoms[atom][1], direction)))
        depth = min(projected[atom][2], tip[2]) - 0.01
        items.append((depth, lambda a=atom, t=tip: _lone_pair(drawing, projected[a], t, view.scale)))
    for index, (symbol, _) in enumerate(molecule.atoms):
        items.append((projected[index][2], lambda i=index, s=symbol: _atom(drawing, s, projected[i], view, label_atoms)))
    for _, paint in sorted(items, key=lambda item: item[0]):
        paint()
    for centre, first, second, label in molecule.angles:
        _angle(drawing, molecule, view, centre, first, second, label)


def _bond(drawing, start, end, order):
    dx, dy = end[0] - start[0], end[1] - start[1]
    length = math.hypot(dx, dy) or 1
    normal_x, normal_y = -dy / length, dx / length
    offsets = {1: [0], 2: [-2.6, 2.6], 3: [-4, 0, 4]}[order]
    for offset in offsets:
        drawing.line(start[0] + normal_x * offset, start[1] + normal_y * offset,
                     end[0] + normal_x * offset, end[1] + normal_y * offset,
                     stroke="#7C849C", width=3.2 if order == 1 else 2.2, stroke_linecap="round")


def _lone_pair(drawing, atom, tip, scale):
    angle = math.degrees(math.atan2(tip[1] - atom[1], tip[0] - atom[0]))
    length = math.hypot(tip[0] - atom[0], tip[1] - atom[1])
    lobe(drawing, atom[0], atom[1], angle, max(length, scale * 0.35), scale * 0.2, "lone", opacity=0.9)
    for side in (-1, 1):
        along = 0.7
        drawing.circle(atom[0] + (tip[0] - atom[0]) * along - math.sin(math.radians(angle)) * side * 3.2,
                       atom[1] + (tip[1] - atom[1]) * along + math.cos(math.radians(angle)) * side * 3.2,
                       1.9, TEXT_COLOUR)


def _atom(drawing, symbol, point, view, label):
    colour, radius = ELEMENTS[symbol]
    radius *= view.ball_scale * point[3]
    drawing.circle(point[0], point[1], radius, sphere_fill(drawing, colour), stroke="#50566A", width=0.7)
    if label and symbol not in ("A", "X"):
        size = max(9, round(radius * 0.95))
        drawing.text(point[0], point[1] + size * 0.36, symbol, size=size, weight="bold",
                     colour="#FFFFFF" if symbol in ("C", "N") else TEXT_COLOUR)


def _angle(drawing, molecule, view, centre, first, second, label):
    origin = molecule.atoms[centre][1]
    directions = [tuple(p - o for p, o in zip(molecule.atoms[index][1], origin)) for index in (first, second)]
    projected_arc(drawing, view, origin, directions[0], directions[1], 0.42, label)


def _slerp_points(first, second, steps):
    between = math.acos(max(-1.0, min(1.0, sum(a * b for a, b in zip(first, second)))))
    for step in range(steps + 1):
        fraction = step / steps
        weight_first = math.sin((1 - fraction) * between) / math.sin(between)
        weight_second = math.sin(fraction * between) / math.sin(between)
        yield tuple(weight_first * a + weight_second * b for a, b in zip(first, second))


def projected_arc(drawing, view, origin, first_direction, second_direction, radius, label,
                  label_distance=0.72, through=(0, 1, 0)):
    """A dashed arc between two directions in space, drawn as it is seen, with its label.

    A straight angle has no plane of its own, so its arc passes through `through`.
    """
    first, second = normalised(first_direction), normalised(second_direction)
    if sum(a * b for a, b in zip(first, second)) < -0.999:
        middle = normalised(through)
        directions = list(_slerp_points(first, middle, 8)) + list(_slerp_points(middle, second, 8))[1:]
    else:
        middle = normalised(tuple(a + b for a, b in zip(first, second)))
        directions = list(_slerp_points(first, second, 16))
    points = [view.project(tuple(o + d * radius for o, d in zip(origin, direction))) for direction in directions]
    drawing.path("M" + " L".join(f"{number(p[0])},{number(p[1])}" for p in points),
                 stroke=FRAME_COLOUR, width=1.2, stroke_dasharray="3 2")
    spot = view.project(tuple(o + d * label_distance for o, d in zip(origin, middle)))
    drawing.text(spot[0], spot[1] + 4, label, size=12, colour=FRAME_COLOUR, weight="bold", halo=True)


def single_lobes(lobes):
    """Splits p and hybrid orbitals into their two lobes, so each gets its own depth."""
    for direction, length, half_width, kind in lobes:
        backwards = tuple(-component for component in direction)
        if kind == "p":
            yield direction, length, half_width, "plus"
            yield backwards, length, half_width, "minus"
        elif kind == "hybrid":
            yield direction, length, half_width, "hybrid"
            yield backwards, length * 0.3, half_width * 0.45, "minus"
        else:
            yield direction, length, half_width, kind


def draw_lobes(drawing, view, origin, lobes, opacity=0.92):
    """Orbital lobes in space, far ones first: (direction, length, half width, kind).

    kind is 'p' (two lobes of opposite sign), 'hybrid' (a big and a small lobe)
    or a phase name for one single lobe.
    """
    centre = view.project(origin)
    pieces = []
    for direction, length, half_width, phase in single_lobes(lobes):
        unit = normalised(direction)
        tip = view.project(tuple(o + d * length for o, d in zip(origin, unit)))
        on_screen = math.hypot(tip[0] - centre[0], tip[1] - centre[1])
        angle = math.degrees(math.atan2(tip[1] - centre[1], tip[0] - centre[0]))
        # a lobe pointing at the viewer looks short but keeps its width
        pieces.append((tip[2], angle, max(on_screen, half_width * 1.3), half_width, phase))
    for _, angle, shown_length, half_width, phase in sorted(pieces, key=lambda piece: piece[0]):
        lobe(drawing, centre[0], centre[1], angle, shown_length, half_width, phase, opacity)


def star(symbol, ligand, directions, bond_length=1.0, order=1):
    """A central atom with one ligand along each direction."""
    atoms = [(symbol, (0.0, 0.0, 0.0))] + [(ligand, scaled(d, bond_length)) for d in directions]
    return Molecule(atoms=atoms, bonds=[(0, index, order) for index in range(1, len(atoms))])
