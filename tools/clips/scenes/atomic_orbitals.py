"""Lesson clip 002a: the shapes of atomic orbitals.

An s orbital (a ball), then the p orbitals along x, y and z one after another, all three
together, and one of the five d orbitals (d_xy, four lobes between the x and y axes), which
stays to the end: the viewer holds the last frame. The axes stay in
view and the scene turns slowly, so the shapes read as solids.
"""

import numpy as np

from clipkit.camera import Camera
from clipkit.clip import Clip
from clipkit.frame import Layer
from clipkit.timeline import ease, visible
from scenes import layout
from scenes.orbitals import CHEMIST_AXES, d_orbital_between_axes, nucleus, p_orbital, s_orbital

ORIGIN = np.zeros(3)
AXIS_LENGTH = 1.6

# (start, end) of each shape in seconds: it grows at the start and shrinks at the end.
S_SHOWN = (0.3, 4.2)
P_SHOWN = {"x": (4.4, 13.8), "y": (6.9, 13.8), "z": (9.4, 13.8)}
D_SHOWN = (13.9, 21.0)  # ends after the clip: the last frame shows d_xy whole
GROW = 0.8


def _caption_from(shown):
    """A caption comes once its shape has grown..."""
    return shown[0] + GROW


def _caption_until(shown):
    """...and is gone as its shape starts to shrink."""
    return shown[1] - GROW * 0.6


def _growth(time, shown):
    start, end = shown
    return min(ease(time, start, start + GROW), 1.0 - ease(time, end - GROW * 0.6, end))


class AtomicOrbitalsClip(Clip):
    name = "002a"
    output = "content/animation/002a.avi"
    duration = 20.0

    captions = layout.CaptionTrack([
        (_caption_from(S_SHOWN), _caption_until(S_SHOWN), "s-орбиталь имеет форму шара"),
        (_caption_from(P_SHOWN["x"]), 6.9, "p-орбиталь похожа на объёмную восьмёрку (гантель)"),
        (6.9, 9.4, "Вторая p-орбиталь направлена по оси y"),
        (9.4, 11.6, "Третья p-орбиталь направлена по оси z"),
        (11.6, _caption_until(P_SHOWN["z"]), "Три p-орбитали взаимно перпендикулярны"),
        (_caption_from(D_SHOWN), 17.0, "Одна из пяти d-орбиталей, d_{xy}: четыре доли"),
        (17.0, 20.5, "Доли d_{xy} лежат между осями x и y"),
    ])

    def camera(self, time):
        return Camera(yaw=0.55 + 0.035 * time, pitch=0.38, scale=88.0, centre=(300.0, 228.0), distance=9.0)

    def draw(self, frame, time):
        camera = self.camera(time)
        shapes = [nucleus(ORIGIN)]
        growth_s = _growth(time, S_SHOWN)
        if growth_s > 0.0:
            shapes += s_orbital(ORIGIN, 1.6 * growth_s)
        for axis_name, shown in P_SHOWN.items():
            growth = _growth(time, shown)
            if growth > 0.0:
                shapes += p_orbital(ORIGIN, CHEMIST_AXES[axis_name], growth)
        growth_d = _growth(time, D_SHOWN)
        if growth_d > 0.0:
            shapes += d_orbital_between_axes(ORIGIN, CHEMIST_AXES["x"], CHEMIST_AXES["y"], growth_d)
        frame.render(camera, [Layer(shapes)])
        for axis_name in ("x", "y", "z"):
            direction = CHEMIST_AXES[axis_name]
            layout.axis(frame, camera, -direction * AXIS_LENGTH, direction * AXIS_LENGTH, axis_name)
        self._draw_words(frame, camera, time, growth_s, growth_d)

    @staticmethod
    def _p_label_place(camera, axis):
        """A point inside the nearer lobe of the p orbital along `axis`: the farther lobe is
        covered by the lobes of the other p orbitals, and its name would seem to be theirs."""
        inside = np.array([axis * 0.62, -axis * 0.62])
        _, _, depth, _ = camera.project(inside)
        return inside[int(np.argmax(depth))]

    def _draw_words(self, frame, camera, time, growth_s, growth_d):
        overlay = frame.overlay
        layout.title(overlay, "Формы атомных орбиталей")
        layout.sign_legend(overlay)
        if growth_s > 0.0:
            layout.label(overlay, camera, np.array([0.55, 0.62, 0.3]), "s", size=22, opacity=growth_s)
        for axis_name, shown in P_SHOWN.items():
            opacity = visible(time, shown[0] + GROW, shown[1] - GROW * 0.6, 0.3)
            # On a lobe itself: at the lobe's end it would meet the axis's name.
            layout.label(overlay, camera, self._p_label_place(camera, CHEMIST_AXES[axis_name]),
                         "p_{" + axis_name + "}", size=19, opacity=opacity)
        d_opacity = visible(time, D_SHOWN[0] + GROW, D_SHOWN[1] + 1.0, 0.3)
        layout.formula(overlay, "d_{xy}", opacity=d_opacity)
        for quarter, sign in enumerate("+−+−"):
            angle = np.pi / 4 + quarter * np.pi / 2
            middle = (np.cos(angle) * CHEMIST_AXES["x"] + np.sin(angle) * CHEMIST_AXES["y"]) * 0.75
            layout.label(overlay, camera, middle, sign, size=18, opacity=d_opacity * growth_d)
        formula = "s" if time < S_SHOWN[1] else ("p_{x}, p_{y}, p_{z}" if time < D_SHOWN[0] else "")
        if formula:
            layout.formula(overlay, formula, opacity=visible(time, 0.3, D_SHOWN[0], 0.4))
        self.captions.draw(overlay, time)


CLIPS = [AtomicOrbitalsClip()]
