"""The chemistry behind the pictures: directions of hybrid orbitals and bonds, bond angles,
and sulfur's electrons in its ground and excited states. Kept apart from the drawing so it
can be checked on its own.

Directions are in world space (y up, horizontal plane x-z).
"""

import math

import numpy as np

TETRAHEDRAL_ANGLE = math.degrees(math.acos(-1.0 / 3.0))   # 109.47°
AMMONIA_ANGLE = 107.0      # H–N–H
WATER_ANGLE = 104.5        # H–O–H


def trigonal_directions():
    """Three directions in the horizontal plane, 120° apart: to the right, back left, front left."""
    return [np.array([math.cos(math.radians(a)), 0.0, -math.sin(math.radians(a))]) for a in (0.0, 120.0, 240.0)]


def pyramid_directions(bond_angle, count=3, azimuth=0.0):
    """`count` bonds pointing down around the vertical axis, each pair `bond_angle` apart.

    For three bonds at polar angle t from straight down, the angle a between two of them
    obeys cos a = cos²t + sin²t · cos 120° = 1 − 1.5 sin²t.
    """
    if count != 3:
        raise ValueError("a pyramid here always has three bonds")
    sine_squared = (1.0 - math.cos(math.radians(bond_angle))) / 1.5
    polar = math.asin(math.sqrt(sine_squared))
    return [np.array([math.sin(polar) * math.cos(azimuth + k * 2 * math.pi / 3), -math.cos(polar),
                      math.sin(polar) * math.sin(azimuth + k * 2 * math.pi / 3)]) for k in range(3)]


def tetrahedral_directions(azimuth=math.radians(-90.0)):
    """Four directions to the corners of a tetrahedron, the first straight up."""
    return [np.array([0.0, 1.0, 0.0])] + pyramid_directions(TETRAHEDRAL_ANGLE, azimuth=azimuth)


def bent_directions(bond_angle):
    """Two bonds in the x-y plane, symmetric about straight down, `bond_angle` apart."""
    half = math.radians(bond_angle / 2.0)
    return [np.array([math.sin(half), -math.cos(half), 0.0]), np.array([-math.sin(half), -math.cos(half), 0.0])]


def water_lone_pair_directions(bond_angle=WATER_ANGLE, lone_pair_angle=115.0):
    """The two lone pairs of water: in the plane at right angles to the bonds, above the atom.

    Their angle is not fixed by experiment; a little more than the tetrahedral angle shows
    that lone pairs push harder than bonds, which is the point of the lesson."""
    half = math.radians(lone_pair_angle / 2.0)
    return [np.array([0.0, math.cos(half), math.sin(half)]), np.array([0.0, math.cos(half), -math.sin(half)])]


# Sulfur's valence electrons in the boxes of the third shell: for every state, the
# electrons of each cell as "up"/"down" spins. 3s has one cell, 3p three, 3d five.
SUBSHELL_CELLS = {"3s": 1, "3p": 3, "3d": 5}

SULFUR_STATES = [
    {"name": "ground", "cells": {"3s": [2], "3p": [2, 1, 1], "3d": [0, 0, 0, 0, 0]}, "valence": 2, "example": "H₂S"},
    {"name": "first excited", "cells": {"3s": [2], "3p": [1, 1, 1], "3d": [1, 0, 0, 0, 0]}, "valence": 4,
     "example": "SO₂"},
    {"name": "second excited", "cells": {"3s": [1], "3p": [1, 1, 1], "3d": [1, 1, 0, 0, 0]}, "valence": 6,
     "example": "SF₆"},
]


def unpaired_electrons(state):
    return sum(1 for cells in state["cells"].values() for count in cells if count == 1)


def electron_total(state):
    return sum(sum(cells) for cells in state["cells"].values())


SUPERSCRIPT_DIGITS = str.maketrans("0123456789", "⁰¹²³⁴⁵⁶⁷⁸⁹")


def configuration_text(state):
    """Such as "3s²3p⁴" or "3s²3p³3d¹": subshells holding electrons, with their counts."""
    parts = []
    for subshell in ("3s", "3p", "3d"):
        count = sum(state["cells"][subshell])
        if count:
            parts.append(subshell + str(count).translate(SUPERSCRIPT_DIGITS))
    return "".join(parts)
