"""Small 3D vector helpers on numpy arrays (world units; y up, x right, z towards the viewer)."""

import math

import numpy as np


def unit(vector):
    """The vector scaled to length 1; a zero vector is a caller's mistake and raises."""
    vector = np.asarray(vector, dtype=float)
    length = np.linalg.norm(vector)
    if length == 0.0:
        raise ValueError("cannot take the direction of a zero vector")
    return vector / length


def angle_degrees(first, second):
    """Angle between two directions, in degrees."""
    cosine = float(np.clip(np.dot(unit(first), unit(second)), -1.0, 1.0))
    return math.degrees(math.acos(cosine))


def rotation_x(angle):
    cosine, sine = math.cos(angle), math.sin(angle)
    return np.array([[1, 0, 0], [0, cosine, -sine], [0, sine, cosine]], dtype=float)


def rotation_y(angle):
    cosine, sine = math.cos(angle), math.sin(angle)
    return np.array([[cosine, 0, sine], [0, 1, 0], [-sine, 0, cosine]], dtype=float)


def perpendicular(direction):
    """Some unit vector at right angles to the direction."""
    direction = unit(direction)
    helper = np.array([0.0, 0.0, 1.0]) if abs(direction[2]) < 0.9 else np.array([1.0, 0.0, 0.0])
    return unit(np.cross(direction, helper))


def slerp(start, end, fraction):
    """Direction turned from start towards end by the fraction of the angle between them.

    Opposite directions have no single shortest turn; the turn then goes through an
    arbitrary perpendicular, which callers avoid by never asking for it.
    """
    start, end = unit(start), unit(end)
    cosine = float(np.clip(np.dot(start, end), -1.0, 1.0))
    angle = math.acos(cosine)
    if angle < 1e-9:
        return start
    if math.pi - angle < 1e-9:
        axis = perpendicular(start)
        return unit(start * math.cos(math.pi * fraction) + axis * math.sin(math.pi * fraction))
    return unit((math.sin((1 - fraction) * angle) * start + math.sin(fraction * angle) * end)
                / math.sin(angle))


def arc_points(centre, first, second, radius, through=None, count=32):
    """Points of the circular arc from direction first to direction second around centre.

    Opposite directions bound many arcs; `through` then names a direction the arc passes."""
    centre = np.asarray(centre, dtype=float)
    if through is not None:
        half = count // 2 + 1
        return np.concatenate([arc_points(centre, first, through, radius, None, half),
                               arc_points(centre, through, second, radius, None, half)[1:]])
    return np.array([centre + radius * slerp(first, second, k / (count - 1)) for k in range(count)])
