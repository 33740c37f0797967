"""Solid shapes of the scenes, each given as a chain of spheres for the depth raster.

A lobe is a body of revolution: spheres strung along an axis, their radii following a
profile. Drawing the union of many overlapping spheres gives a smooth, correctly lit
outline without any mesh, and the depth test makes lobes cut into each other properly.
"""

import functools
import math

import numpy as np

from clipkit.geometry import unit


def p_profile(fraction):
    """Half of a p orbital: pinched at the nucleus, widest beyond the middle, round at the end."""
    return math.sin(math.pi * fraction ** 1.5) ** 0.55


def cloud_profile(fraction):
    """A sausage-like cloud, such as one half of a π bond: blunt at both ends."""
    return math.sin(math.pi * fraction) ** 0.45


@functools.lru_cache(maxsize=64)
def _sample_table(profile, aspect):
    """Fractions along the axis, relative radii and the outline's slope at each sphere.

    Spheres lie at most 0.3 of the local radius apart, so they overlap by far more than
    half. The slope is the sine of the outline's tilt: the axial part of its normal."""
    fractions, radii = [], []
    fraction = 0.0
    while fraction <= 1.0:
        radius = profile(fraction)
        if radius > 0.03:
            fractions.append(fraction)
            radii.append(radius)
        fraction += max(0.3 * aspect * radius, 0.004)
    fractions, radii = np.array(fractions), np.array(radii)
    # d(radius)/d(distance along the axis), both in lengths of the lobe.
    growth = np.gradient(radii * aspect, fractions) if len(fractions) > 1 else np.zeros(1)
    return fractions, radii, np.clip(-growth, -0.97, 0.97)


class Ball:
    """A sphere: an s orbital, a nucleus or an electron."""

    def __init__(self, centre, radius, colour, shine=0.5):
        self.centre = np.asarray(centre, dtype=float)
        self.radius = float(radius)
        self.colour = colour
        self.shine = shine

    def spheres(self):
        """Centres, radii, and None: a ball has no axis whose outline its normals must follow."""
        return self.centre[None, :], np.array([self.radius]), None, None


class Lobe:
    """A body of revolution from `origin` along `direction`, `length` long, `width` at its widest."""

    def __init__(self, origin, direction, length, width, colour, profile=p_profile, shine=0.5):
        self.origin = np.asarray(origin, dtype=float)
        self.direction = unit(direction)
        self.length = float(length)
        self.width = float(width)
        self.colour = colour
        self.profile = profile
        self.shine = shine

    def spheres(self):
        """Centres, radii, each sphere's distance along the axis and the outline's slope
        there (see the raster)."""
        if self.length <= 0.0 or self.width <= 0.0:
            return np.zeros((0, 3)), np.zeros(0), None, None
        aspect = (self.width / 2.0) / self.length
        fractions, radii, slopes = _sample_table(self.profile, round(aspect, 3))
        along = fractions * self.length
        centres = self.origin + np.outer(along, self.direction)
        return centres, radii * self.width / 2.0, along, slopes
