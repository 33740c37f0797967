"""Turns world points into frame pixels: a turn of the scene, then an orthographic or a
perspective projection onto the 600 x 400 frame."""

import numpy as np

from clipkit.geometry import rotation_x, rotation_y


class Camera:
    """Looks along -z after turning the scene by `yaw` about y, then by `pitch` about x.

    A positive pitch shows the scene from above; a positive yaw turns its front to the right.
    `scale` is frame pixels per world unit at depth 0; `distance` (world units from the
    depth-0 plane to the eye) switches perspective on, None keeps the view orthographic.
    """

    def __init__(self, yaw=0.0, pitch=0.0, scale=100.0, centre=(300.0, 200.0), distance=None):
        self.turn = rotation_x(pitch) @ rotation_y(yaw)
        self.scale = float(scale)
        self.centre = np.asarray(centre, dtype=float)
        self.distance = distance

    def to_view(self, points):
        """World points (n x 3) in view space: x right, y up, z towards the eye."""
        return np.atleast_2d(np.asarray(points, dtype=float)) @ self.turn.T

    def turn_direction(self, direction):
        return self.turn @ np.asarray(direction, dtype=float)

    def project(self, points):
        """Frame x, frame y, view depth (greater is nearer) and pixels per world unit there."""
        view = self.to_view(points)
        if self.distance is None:
            factor = np.ones(len(view))
        else:
            gap = np.maximum(self.distance - view[:, 2], 1e-3)
            factor = self.distance / gap
        pixels_per_unit = self.scale * factor
        frame_x = self.centre[0] + view[:, 0] * pixels_per_unit
        frame_y = self.centre[1] - view[:, 1] * pixels_per_unit
        return frame_x, frame_y, view[:, 2], pixels_per_unit

    def point(self, point):
        """Frame position (x, y) of one world point."""
        frame_x, frame_y, _, _ = self.project([point])
        return float(frame_x[0]), float(frame_y[0])
