"""Pieces the molecule lessons share: hybrids around a central atom, the orbitals of the
atoms that bond to it, and the timing of a part that grows in and shrinks out."""

import numpy as np

from clipkit.geometry import unit
from clipkit.palette import ATOM_COLOURS
from clipkit.shapes import Ball
from clipkit.timeline import ease, mix
from scenes import layout
from scenes.orbitals import hybrid_orbital, nucleus, p_orbital

H_ORBITAL_RADIUS = 0.4


class Part:
    """A stretch of a clip from `start` to `end` seconds: it grows in over its first
    `grow` seconds and shrinks away over its last `grow` seconds. The part that ends a
    clip (`final`) does not shrink: the viewer holds the last frame, which must show the
    finished molecule with its labels."""

    def __init__(self, start, end, grow=0.7, final=False):
        self.start, self.end, self.grow, self.final = start, end, grow, final

    def active(self, time):
        return self.start <= time <= self.end

    @property
    def until(self):
        """When what belongs to the part is gone: its end, or never for the final part."""
        return self.end + 10.0 if self.final else self.end

    def scale(self, time):
        growing = ease(time, self.start, self.start + self.grow)
        return growing if self.final else min(growing, 1.0 - ease(time, self.end - self.grow, self.end))

    def labels(self, time):
        """Opacity of the part's labels: they come once its molecule has grown and are gone
        before it starts to shrink, so that no label stands where its molecule no longer is."""
        coming = ease(time, self.start + self.grow * 0.6, self.start + self.grow)
        if self.final:
            return coming
        return min(coming, 1.0 - ease(time, self.end - self.grow - 0.3, self.end - self.grow))

    def local(self, time):
        """Seconds since the part began."""
        return time - self.start

    @property
    def caption_from(self):
        """When a caption about the part may come: once its molecule has grown."""
        return self.start + self.grow

    @property
    def caption_until(self):
        """When a caption about the part must be gone: as its molecule starts to shrink."""
        return self.until if self.final else self.end - self.grow


def hydrogen_orbital(centre, scale=1.0):
    """Hydrogen's 1s orbital, which is all there is of the atom at this size."""
    return [Ball(centre, H_ORBITAL_RADIUS * scale, ATOM_COLOURS["H"], shine=0.6)]


def halogen_orbital(symbol, centre, towards, scale=1.0):
    """The half-filled p orbital of a halogen atom, its positive lobe facing the partner,
    around the atom's nucleus in the atom's colour."""
    axis = unit(np.asarray(towards, dtype=float) - np.asarray(centre, dtype=float))
    return p_orbital(centre, axis, scale, length=0.85, width=0.66) + [Ball(centre, 0.16 * scale, ATOM_COLOURS[symbol])]


def central_atom(centre, directions, scale=1.0, length=1.1):
    """A nucleus and its hybrids."""
    shapes = [nucleus(centre)]
    for direction in directions:
        shapes += hybrid_orbital(centre, direction, scale, length)
    return shapes


def approach(time, start, end, far, near):
    """Position of an atom flying from `far` to `near` between start and end."""
    return mix(np.asarray(far, dtype=float), np.asarray(near, dtype=float), ease(time, start, end))


def atom_label(overlay, camera, centre, symbol, opacity=1.0, offset=(0, 0)):
    layout.label(overlay, camera, centre, symbol, size=15, opacity=opacity, offset=offset)


def bond_label(overlay, camera, point, text, opacity=1.0, offset=(0, -22)):
    """A "σ" or "π" beside a bond."""
    layout.label(overlay, camera, point, text, size=19, opacity=opacity, offset=offset)


def bond_label_beside(overlay, camera, point, direction, text, opacity=1.0, distance=20.0):
    """A "σ" or "π" beside the point of a bond running in `direction`, pushed off the bond
    at right angles on the screen (to the upper side), so it never sits on the bond itself."""
    x0, y0 = camera.point(point)
    x1, y1 = camera.point(np.asarray(point) + unit(direction) * 0.3)
    across = np.array([y1 - y0, x0 - x1])
    length = np.linalg.norm(across)
    across = across / length if length > 1e-6 else np.array([0.0, -1.0])
    if across[1] > 0.0 or (abs(across[1]) < 1e-6 and across[0] < 0.0):
        across = -across
    bond_label(overlay, camera, point, text, opacity, offset=(across[0] * distance, across[1] * distance))
