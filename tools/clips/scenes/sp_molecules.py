"""Lesson clip 006a: sp hybridization in BeCl₂ and in acetylene C₂H₂.

BeCl₂: the two sp hybrids of Be at 180° each overlap a p orbital of a Cl atom: two σ
bonds, a linear molecule. C₂H₂: each C has two sp hybrids along the molecule's axis and
two unhybridised p orbitals at right angles to it; the hybrids make the σ bonds C–H and
C–C, the p orbitals overlap side by side into two π bonds: the triple bond.
"""

import numpy as np

from clipkit.camera import Camera
from clipkit.clip import Clip
from clipkit.frame import Layer
from clipkit.timeline import ease, visible
from scenes import layout
from scenes.molecule_parts import (Part, approach, atom_label, bond_label, central_atom, halogen_orbital,
                                   hydrogen_orbital)
from scenes.orbitals import p_orbital, pi_cloud

X = np.array([1.0, 0.0, 0.0])
UP = np.array([0.0, 1.0, 0.0])
FRONT = np.array([0.0, 0.0, 1.0])

BERYLLIUM = Part(0.0, 10.0)
ETHYNE = Part(10.2, 27.0, final=True)

BE_CL = 1.85          # Be–Cl distance in world units
C_X = 0.6             # the carbons sit at ±C_X (C≡C 1.20 Å)
H_X = 1.95            # the hydrogens at ±H_X (C–H 1.06 Å, a little longer so the H orbitals show)
# where the names of the two π bonds stand, beside the molecule
PI_Y_LABEL = (505.0, 110.0)
PI_Z_LABEL = (505.0, 320.0)
PI_OFFSET = 0.5


class SpMoleculesClip(Clip):
    name = "006a"
    output = "content/animation/006a.avi"
    duration = ETHYNE.end

    captions = layout.CaptionTrack([
        (BERYLLIUM.caption_from, 2.8, "Атом Be: две sp-орбитали под углом 180°"),
        (2.8, 5.6, "К ним подходят атомы Cl со своими p-орбиталями"),
        (5.6, BERYLLIUM.caption_until, "Орбитали перекрываются: две σ-связи, молекула линейная"),
        (ETHYNE.caption_from, 13.4, "В молекуле C₂H₂ у каждого атома C две sp-орбитали"),
        (13.4, 16.2, "и две негибридные p-орбитали под прямым углом к ним"),
        (16.2, 19.6, "sp-орбитали образуют σ-связи C–H и C–C"),
        (19.6, 23.4, "Боковое перекрывание p-орбиталей: две π-связи"),
        (23.4, 27.5, "Тройная связь C≡C: одна σ- и две π-связи; угол 180°"),
    ])

    def draw(self, frame, time):
        if time < ETHYNE.start:
            self._draw_beryllium_chloride(frame, time)
        else:
            self._draw_ethyne(frame, time)
        layout.title(frame.overlay, "sp-гибридизация: BeCl₂ и C₂H₂")
        layout.sign_legend(frame.overlay)
        self.captions.draw(frame.overlay, time)

    def _draw_beryllium_chloride(self, frame, time):
        camera = Camera(yaw=0.25 + 0.02 * time, pitch=0.3, scale=80.0, centre=(300.0, 215.0), distance=10.0)
        scale = BERYLLIUM.scale(time)
        shapes = central_atom(np.zeros(3), [X, -X], scale, length=1.0)
        chlorines = [approach(time, 2.8, 5.0, side * X * (BE_CL + 1.6), side * X * BE_CL) for side in (1, -1)]
        if time >= 2.8:
            for place in chlorines:
                shapes += halogen_orbital("Cl", place, np.zeros(3), scale)
        frame.render(camera, [Layer(shapes)])
        overlay = frame.overlay
        layout.angle_arc(overlay, camera, np.zeros(3), X, -X, "180°", radius=0.6, through=UP,
                         opacity=visible(time, 0.8, 4.4, 0.5))
        labels = BERYLLIUM.labels(time)
        atom_label(overlay, camera, np.zeros(3), "Be", opacity=labels)
        names = visible(time, 3.0, BERYLLIUM.end, 0.4) * labels
        for place in chlorines:
            atom_label(overlay, camera, place, "Cl", opacity=names, offset=(0, 26))
        sigma = visible(time, 5.4, BERYLLIUM.end, 0.4) * labels
        for side in (1, -1):
            bond_label(overlay, camera, side * X * 0.95, "σ", opacity=sigma, offset=(0, -34))
        layout.swap_formula(overlay, "BeCl₂", "Cl–Be–Cl", time, 6.3, labels)

    def _draw_ethyne(self, frame, time):
        camera = Camera(yaw=0.35 + 0.015 * (time - ETHYNE.start), pitch=0.42, scale=88.0, centre=(300.0, 212.0),
                        distance=10.0)
        scale = ETHYNE.scale(time)
        carbons = [-C_X * X, C_X * X]
        solids = []
        for place in carbons:
            outward = X if place[0] > 0 else -X
            solids += central_atom(place, [outward, -outward], scale, length=0.95)
        hydrogens = [approach(time, 16.2, 18.0, side * X * (H_X + 1.4), side * X * H_X) for side in (1, -1)]
        if time >= 16.2:
            for place in hydrogens:
                solids += hydrogen_orbital(place, scale)
        merging = ease(time, 19.6, 21.6)
        p_growth = ease(time, 13.4, 14.2) * scale
        p_shapes, pi_shapes = [], []
        if p_growth > 0.0 and merging < 1.0:
            for place in carbons:
                p_shapes += p_orbital(place, UP, p_growth, length=0.75, width=0.55)
                p_shapes += p_orbital(place, FRONT, p_growth, length=0.75, width=0.55)
        if merging > 0.0:
            for side, axis in ((1, UP), (-1, UP), (1, FRONT), (-1, FRONT)):
                colour = (52, 104, 222) if side > 0 else (222, 70, 64)
                pi_shapes.append(pi_cloud(carbons[0], carbons[1], side * axis * PI_OFFSET * scale, 0.62 * scale, colour))
        frame.render(camera, [Layer(solids), Layer(p_shapes, 0.8 * (1.0 - merging)), Layer(pi_shapes, 0.6 * merging)])
        self._label_ethyne(frame.overlay, camera, time, scale, carbons, hydrogens)

    def _label_ethyne(self, overlay, camera, time, scale, carbons, hydrogens):
        labels = ETHYNE.labels(time)
        for place in carbons:
            atom_label(overlay, camera, place, "C", opacity=labels, offset=(0, 0))
        for place in hydrogens:
            atom_label(overlay, camera, place, "H", opacity=visible(time, 16.4, ETHYNE.until, 0.4) * labels)
        sigma = visible(time, 17.8, ETHYNE.until, 0.4) * labels
        for x in (-(C_X + H_X) / 2, 0.0, (C_X + H_X) / 2):
            bond_label(overlay, camera, X * x, "σ", opacity=sigma, offset=(0, 30))
        pi = visible(time, 21.0, ETHYNE.until, 0.4) * labels
        # Two π bonds, each of two lobes on opposite sides of the axis: each name (the p orbitals
        # that make the bond) stands beside the molecule and points at both lobes of its bond, so
        # that no lobe reads as a bond of its own.
        for axis, name, place in ((UP, "π (p_{y})", PI_Y_LABEL), (FRONT, "π (p_{z})", PI_Z_LABEL)):
            overlay.text(place, name, size=19, bold=True, opacity=pi)
            for side in (1, -1):
                lobe = camera.point(side * axis * PI_OFFSET)
                overlay.dashed_line((place[0] - 40, place[1] + 8), lobe, width=1.2, opacity=pi * 0.8)
        layout.swap_formula(overlay, "C₂H₂ (ацетилен)", "H–C≡C–H", time, 23.7, labels)


CLIPS = [SpMoleculesClip()]
