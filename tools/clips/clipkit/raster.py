"""Depth raster: draws chains of spheres with a depth test, then lights them.

Each layer keeps, per pixel, the nearest surface's depth, normal and shape number. Lighting
runs once per layer after all spheres are in, so overlapping spheres cost only the depth
test. A thin darker outline where one shape meets another or the background keeps lobes of
the same colour apart.
"""

import numpy as np

from clipkit.geometry import unit

LIGHT = unit([-0.45, 0.6, 0.75])
HALFWAY = unit(LIGHT + np.array([0.0, 0.0, 1.0]))
AMBIENT = 0.42
OUTLINE_DARKENING = 0.55
OUTLINE_DEPTH_STEP = 0.06   # world units: a smaller depth jump between shapes is where they cut into each other


OUTLINE_BAND = 0.25   # how far a sphere's normal may stray from the outline's and still be one of its rings


class Outline:
    """The smooth outline of a chain of spheres, as the axial part of its normal (the slope)
    at each place along the chain's axis.

    Sphere k (at `along[k]`, radius `radii[k]`) touches the outline on a circle that lies
    `radii[k] * slopes[k]` further along the axis, and every normal on that circle has axial
    part `slopes[k]`. The table maps those touching places to slopes.
    """

    def __init__(self, axis, along, radii, slopes):
        self.axis = np.asarray(axis, dtype=np.float32)
        touching = np.asarray(along) + np.asarray(radii) * np.asarray(slopes)
        # Where a lobe narrows faster than its spheres shrink, touching places can fall back;
        # keeping them in order keeps the lookup a function.
        self.touching = np.maximum.accumulate(touching).astype(np.float32)
        self.slopes = np.asarray(slopes, dtype=np.float32)


def _follow_outline(normal, outline, along, radius):
    """Normals (3 x n) of one sphere of a chain, turned to the chain's smooth outline.

    A sphere's own normals stray from the outline's by up to half the sphere spacing over
    the radius, and that stray is what shows as rings. Each point gets instead the slope of
    the outline at its own place along the axis. Normals far off the outline (the round cap
    at the end of a lobe) are the sphere's own surface and stay.
    """
    axis = outline.axis
    axial = axis[0] * normal[0] + axis[1] * normal[1] + axis[2] * normal[2]
    slope = np.interp(along + radius * axial, outline.touching, outline.slopes)
    radial = normal - axis[:, None] * axial
    radial_length = np.sqrt((radial * radial).sum(axis=0))
    stray = np.abs(axial - slope)
    weight = np.clip(2.0 - stray / OUTLINE_BAND, 0.0, 1.0) * (radial_length > 1e-3)
    target_axial = axial + (slope - axial) * weight
    radial_scale = np.sqrt(np.maximum(1.0 - target_axial * target_axial, 0.0)) / np.maximum(radial_length, 1e-3)
    return radial * radial_scale + axis[:, None] * target_axial


class DepthLayer:
    """Nearest-surface buffers of one layer, `width` x `height` raster pixels."""

    def __init__(self, width, height):
        self.width, self.height = width, height
        self.depth = np.full((height, width), -np.inf, dtype=np.float32)
        self.normal = np.zeros((3, height, width), dtype=np.float32)
        self.shape_index = np.full((height, width), -1, dtype=np.int32)
        self.bounds = None   # (top, bottom, left, right) of all spheres drawn, for lighting only there

    def add_sphere(self, centre_x, centre_y, radius, depth, pixels_per_unit, shape_index, outline=None, along=0.0):
        """One sphere at raster position (centre_x, centre_y), `radius` raster pixels.

        A sphere of a chain (a lobe) passes the chain's outline, in view space, and its own
        place `along` the chain's axis. Its normals then follow the smooth outline rather
        than the single sphere, which would otherwise show as rings along the lobe."""
        left, right = int(max(0, np.floor(centre_x - radius))), int(min(self.width, np.ceil(centre_x + radius) + 1))
        top, bottom = int(max(0, np.floor(centre_y - radius))), int(min(self.height, np.ceil(centre_y + radius) + 1))
        if left >= right or top >= bottom or radius <= 0.0:
            return
        across = (np.arange(left, right, dtype=np.float32) + 0.5 - centre_x)[None, :]
        down = (np.arange(top, bottom, dtype=np.float32) + 0.5 - centre_y)[:, None]
        bulge_squared = radius * radius - (across * across + down * down)
        inside = bulge_squared > 0.0
        bulge = np.sqrt(np.where(inside, bulge_squared, 0.0))
        surface_depth = depth + bulge / pixels_per_unit
        depth_view = self.depth[top:bottom, left:right]
        nearer = inside & (surface_depth > depth_view)
        if not nearer.any():
            return
        depth_view[nearer] = surface_depth[nearer]
        self._grow_bounds(top, bottom, left, right)
        normal = np.stack([np.broadcast_to(across / radius, nearer.shape)[nearer],
                           np.broadcast_to(-down / radius, nearer.shape)[nearer],
                           (bulge / radius)[nearer]])
        if outline is not None:
            normal = _follow_outline(normal, outline, along, radius / pixels_per_unit)
        normal_view = self.normal[:, top:bottom, left:right]
        for component in range(3):
            normal_view[component][nearer] = normal[component]
        self.shape_index[top:bottom, left:right][nearer] = shape_index

    def _grow_bounds(self, top, bottom, left, right):
        if self.bounds is None:
            self.bounds = (top, bottom, left, right)
        else:
            old = self.bounds
            self.bounds = (min(old[0], top), max(old[1], bottom), min(old[2], left), max(old[3], right))

    def region(self):
        """Slices of the part of the raster that anything was drawn into (one pixel wider,
        so outlines at its edge are found); None when nothing was."""
        if self.bounds is None:
            return None
        top, bottom, left, right = self.bounds
        return (slice(max(0, top - 1), min(self.height, bottom + 1)),
                slice(max(0, left - 1), min(self.width, right + 1)))

    def shade(self, colours, shines, region):
        """Lit colours (rows x columns x 3, 0..255) of the region, from per-shape colours and shine."""
        shape_index = self.shape_index[region]
        covered = shape_index >= 0
        index = np.where(covered, shape_index, 0)
        base = np.asarray(colours, dtype=np.float32)[index]
        shine = np.asarray(shines, dtype=np.float32)[index]
        normal = self.normal[(slice(None), *region)]
        diffuse = np.clip(normal[0] * LIGHT[0] + normal[1] * LIGHT[1] + normal[2] * LIGHT[2], 0.0, 1.0)
        highlight = np.clip(normal[0] * HALFWAY[0] + normal[1] * HALFWAY[1] + normal[2] * HALFWAY[2], 0.0, 1.0)
        highlight = highlight * highlight * highlight
        highlight *= highlight
        highlight *= highlight
        highlight *= highlight   # the 24th power: a small, sharp highlight
        highlight *= shine * 200.0
        # Surfaces seen edge-on darken a little, which rounds the shapes without a second light.
        rim = 0.8 + 0.2 * normal[2]
        lit = base * ((AMBIENT + (1.0 - AMBIENT) * diffuse) * rim)[..., None] + highlight[..., None]
        # Far below any surface instead of -inf, so depth differences next to nothing stay finite.
        depth = np.where(covered, self.depth[region], -1.0e6)
        lit *= np.where(self._outline(shape_index, depth, covered, OUTLINE_DEPTH_STEP),
                        OUTLINE_DARKENING, 1.0)[..., None]
        return np.clip(lit, 0.0, 255.0), covered

    @staticmethod
    def _outline(index, depth, covered, step):
        """Pixels where one shape passes in front of another or of nothing. Where two shapes
        cut into each other their depths agree, and no line is drawn: lobes of one colour
        that overlap then merge, as a bond's overlap should."""
        edge = np.zeros_like(covered)
        for axis in (0, 1):
            ahead = [slice(None), slice(None)]
            behind = [slice(None), slice(None)]
            ahead[axis], behind[axis] = slice(1, None), slice(None, -1)
            ahead, behind = tuple(ahead), tuple(behind)
            jump = (index[ahead] != index[behind]) & ~(np.abs(depth[ahead] - depth[behind]) < step)
            edge[ahead] |= jump
            edge[behind] |= jump
        return edge & covered
