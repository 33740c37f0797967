"""Orbital shapes built from lobes and balls, sized in world units (1 unit = 100 px at the
usual camera scale). Positive lobes are blue, negative red, in every clip.

Scenes put y up; the chemist's axes are x to the right, y into the picture, z up, so
the chemist's z is the world's y wherever axes are named.
"""

import numpy as np

from clipkit.geometry import unit
from clipkit.palette import ATOM_COLOURS, LONE_PAIR, MINUS, PLUS
from clipkit.shapes import Ball, Lobe, cloud_profile

S_RADIUS = 0.55
P_LENGTH = 1.15
P_WIDTH = 0.85
HYBRID_LENGTH = 1.5
HYBRID_WIDTH = 1.0
SMALL_LOBE_LENGTH = 0.42
SMALL_LOBE_WIDTH = 0.46
NUCLEUS_RADIUS = 0.09

CHEMIST_AXES = {"x": np.array([1.0, 0.0, 0.0]), "y": np.array([0.0, 0.0, -1.0]), "z": np.array([0.0, 1.0, 0.0])}


def s_orbital(centre, scale=1.0):
    return [Ball(centre, S_RADIUS * scale, PLUS, shine=0.6)]


def p_orbital(centre, axis, scale=1.0, length=P_LENGTH, width=P_WIDTH):
    """Two lobes of opposite sign along the axis, meeting at the nucleus."""
    axis = unit(axis)
    return [Lobe(centre, axis, length * scale, width * scale, PLUS),
            Lobe(centre, -axis, length * scale, width * scale, MINUS)]


def hybrid_orbital(centre, direction, scale=1.0, length=HYBRID_LENGTH, colour=PLUS):
    """A hybrid orbital: a big lobe along the direction and a small one of the other sign behind."""
    direction = unit(direction)
    size = scale * length / HYBRID_LENGTH
    return [Lobe(centre, direction, length * scale, HYBRID_WIDTH * size, colour),
            Lobe(centre, -direction, SMALL_LOBE_LENGTH * size, SMALL_LOBE_WIDTH * size, MINUS)]


def lone_pair_orbital(centre, direction, scale=1.0, length=1.15):
    """A hybrid orbital holding a lone pair: drawn in its own colour so it stands apart from bonds."""
    return hybrid_orbital(centre, direction, scale, length, LONE_PAIR)


def d_orbital_between_axes(centre, first_axis, second_axis, scale=1.0):
    """A four-leaf d orbital (such as d_xy): lobes between the two axes, signs alternating."""
    first_axis, second_axis = unit(first_axis), unit(second_axis)
    lobes = []
    for quarter, colour in zip(range(4), (PLUS, MINUS, PLUS, MINUS)):
        angle = np.pi / 4 + quarter * np.pi / 2
        direction = np.cos(angle) * first_axis + np.sin(angle) * second_axis
        lobes.append(Lobe(centre, direction, 1.2 * scale, 0.72 * scale, colour))
    return lobes


def pi_cloud(start, end, offset, width=0.62, colour=PLUS):
    """One half of a π bond: a cloud along the bond from start to end, shifted by `offset`."""
    start, end, offset = (np.asarray(v, dtype=float) for v in (start, end, offset))
    overhang = 0.45
    axis = unit(end - start)
    origin = start + offset - axis * overhang
    return Lobe(origin, axis, np.linalg.norm(end - start) + 2 * overhang, width, colour, profile=cloud_profile)


def atom(symbol, centre, radius=None):
    """A nucleus-sized ball in the atom's colour (the letter is drawn on top by the scene)."""
    sizes = {"H": 0.2}
    return Ball(centre, radius if radius is not None else sizes.get(symbol, 0.26), ATOM_COLOURS[symbol], shine=0.7)


def nucleus(centre):
    return Ball(centre, NUCLEUS_RADIUS, (60, 60, 70), shine=0.3)
