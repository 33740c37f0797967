"""One frame: a background, layers of lit 3D shapes, then flat drawing on top.

Everything is drawn at `supersample` times the frame size and reduced at the end, which
anti-aliases the shapes' outlines and the text alike.
"""

import functools

import numpy as np
from PIL import Image

from clipkit.overlay import Overlay
from clipkit.raster import DepthLayer, Outline


class Layer:
    """Shapes drawn together with one depth test. An opaque layer hides what lies behind it in
    later layers; a see-through one (opacity below 1) is blended over what is already there."""

    def __init__(self, shapes, opacity=1.0):
        self.shapes = list(shapes)
        self.opacity = float(opacity)


@functools.lru_cache(maxsize=8)
def _gradient(width, height, top, bottom):
    """Vertical background gradient from colour `top` to colour `bottom`."""
    fraction = np.linspace(0.0, 1.0, height, dtype=np.float32)[:, None, None]
    column = np.asarray(top, np.float32) + (np.asarray(bottom, np.float32) - np.asarray(top, np.float32)) * fraction
    return np.ascontiguousarray(np.broadcast_to(column, (height, width, 3)))


class Frame:
    def __init__(self, size, background, supersample=2):
        """`background` is a colour or a (top, bottom) pair of colours for a gradient."""
        self.size = size
        self.supersample = supersample
        width, height = size[0] * supersample, size[1] * supersample
        if isinstance(background[0], tuple):
            self.pixels = _gradient(width, height, background[0], background[1]).copy()
        else:
            self.pixels = np.empty((height, width, 3), np.float32)
            self.pixels[...] = background
        self.nearest_solid = np.full((height, width), -np.inf, np.float32)
        self._overlay = None

    def render(self, camera, layers):
        """Draws the layers in order; call before any flat drawing."""
        if self._overlay is not None:
            raise RuntimeError("3D layers must be rendered before the flat drawing on top")
        for layer in layers:
            if layer.shapes and layer.opacity > 0.0:
                self._render_layer(camera, layer)

    def _render_layer(self, camera, layer):
        height, width = self.nearest_solid.shape
        raster = DepthLayer(width, height)
        scale = self.supersample
        for index, shape in enumerate(layer.shapes):
            centres, radii, along, slopes = shape.spheres()
            if len(radii) == 0:
                continue
            frame_x, frame_y, depth, pixels_per_unit = camera.project(centres)
            outline = None if slopes is None else Outline(camera.turn_direction(shape.direction), along, radii, slopes)
            for k in range(len(radii)):
                raster.add_sphere(frame_x[k] * scale, frame_y[k] * scale, radii[k] * pixels_per_unit[k] * scale,
                                  depth[k], pixels_per_unit[k] * scale, index,
                                  outline, 0.0 if along is None else along[k])
        region = raster.region()
        if region is None:
            return
        lit, covered = raster.shade([shape.colour for shape in layer.shapes],
                                    [shape.shine for shape in layer.shapes], region)
        depth = raster.depth[region]
        nearest_solid = self.nearest_solid[region]
        showing = covered & (depth > nearest_solid)
        weight = showing.astype(np.float32) * min(layer.opacity, 1.0)
        pixels = self.pixels[region]
        pixels += (lit - pixels) * weight[..., None]
        if layer.opacity >= 1.0:
            nearest_solid[showing] = depth[showing]

    def hidden(self, camera, points, margin=0.02):
        """For each world point, whether an opaque shape lies in front of it in this frame.
        Lets lines drawn on top (axes) dim where they pass behind a lobe."""
        frame_x, frame_y, depth, _ = camera.project(points)
        height, width = self.nearest_solid.shape
        column = np.clip((frame_x * self.supersample).astype(int), 0, width - 1)
        row = np.clip((frame_y * self.supersample).astype(int), 0, height - 1)
        return self.nearest_solid[row, column] > depth + margin

    @property
    def overlay(self):
        """Flat drawing (text, lines, arrows) in frame coordinates, on top of the 3D layers."""
        if self._overlay is None:
            self._image = Image.fromarray(np.round(self.pixels).astype(np.uint8), "RGB")
            self._overlay = Overlay(self._image, self.supersample)
        return self._overlay

    def image(self):
        """The finished frame at its final size."""
        big = self.overlay.image
        return big.reduce(self.supersample) if self.supersample > 1 else big
