"""Lesson clip 007a: sp² hybridization in BF₃ and in ethene C₂H₄.

BF₃: the three sp² hybrids of B lie in one plane at 120°; each overlaps a p orbital of
an F atom: three σ bonds, a flat triangle. C₂H₄: each C has three sp² hybrids in the
molecule's plane and one unhybridised p orbital at right angles to it; the hybrids make
the σ bonds, the two p orbitals overlap above and below the plane into the π bond.
"""

import math

import numpy as np

from clipkit.camera import Camera
from clipkit.clip import Clip
from clipkit.frame import Layer
from clipkit.palette import MINUS, PLUS
from clipkit.timeline import ease, visible
from scenes import layout
from scenes.chemistry import trigonal_directions
from scenes.molecule_parts import (Part, approach, atom_label, bond_label, bond_label_beside, central_atom,
                                   halogen_orbital, hydrogen_orbital)
from scenes.orbitals import p_orbital, pi_cloud

X = np.array([1.0, 0.0, 0.0])
UP = np.array([0.0, 1.0, 0.0])

BORON_FLUORIDE = Part(0.0, 10.5)
ETHENE = Part(10.7, 27.5, final=True)

B_F = 1.75
C_X = 0.67            # the carbons at ±C_X (C=C 1.34 Å)
C_H = 1.25            # C–H distance: the H orbital sits on the end of its sp² lobe
PI_OFFSET = 0.55


def _in_plane(angle_degrees):
    """Direction in the horizontal plane at the angle from +x, turning away from the viewer."""
    angle = math.radians(angle_degrees)
    return np.array([math.cos(angle), 0.0, -math.sin(angle)])


class Sp2MoleculesClip(Clip):
    name = "007a"
    output = "content/animation/007a.avi"
    duration = ETHENE.end

    captions = layout.CaptionTrack([
        (BORON_FLUORIDE.caption_from, 2.8, "Атом B: три sp²-орбитали в одной плоскости, углы 120°"),
        (2.8, 5.6, "К ним подходят атомы F со своими p-орбиталями"),
        (5.6, BORON_FLUORIDE.caption_until, "Три σ-связи B–F: молекула BF₃ — плоский треугольник"),
        (ETHENE.caption_from, 13.9, "В молекуле C₂H₄ у каждого атома C три sp²-орбитали"),
        (13.9, 16.7, "и одна p-орбиталь, перпендикулярная их плоскости"),
        (16.7, 20.1, "sp²-орбитали образуют σ-связи: четыре C–H и одну C–C"),
        (20.1, 23.9, "p-орбитали перекрываются над и под плоскостью: π-связь"),
        (23.9, 28.0, "Двойная связь C=C: одна σ- и одна π-связь; углы около 120°"),
    ])

    def draw(self, frame, time):
        if time < ETHENE.start:
            self._draw_boron_fluoride(frame, time)
        else:
            self._draw_ethene(frame, time)
        layout.title(frame.overlay, "sp²-гибридизация: BF₃ и C₂H₄")
        layout.sign_legend(frame.overlay)
        self.captions.draw(frame.overlay, time)

    def _draw_boron_fluoride(self, frame, time):
        # From above, turned so that one F stands at the top and two at the bottom corners.
        camera = Camera(yaw=math.pi / 2 + 0.015 * time, pitch=1.1, scale=66.0, centre=(300.0, 212.0), distance=12.0)
        scale = BORON_FLUORIDE.scale(time)
        directions = trigonal_directions()
        shapes = central_atom(np.zeros(3), directions, scale, length=1.0)
        fluorines = [approach(time, 2.8, 5.0, d * (B_F + 1.3), d * B_F) for d in directions]
        if time >= 2.8:
            for place in fluorines:
                shapes += halogen_orbital("F", place, np.zeros(3), scale)
        frame.render(camera, [Layer(shapes)])
        overlay = frame.overlay
        arcs = visible(time, 0.8, 4.6, 0.5)
        for first, second in ((0, 1), (1, 2), (2, 0)):
            layout.angle_arc(overlay, camera, np.zeros(3), directions[first], directions[second], "120°",
                             radius=0.55, opacity=arcs, label_distance=1.55, size=15)
        labels = BORON_FLUORIDE.labels(time)
        atom_label(overlay, camera, np.zeros(3), "B", opacity=labels)
        names = visible(time, 3.0, BORON_FLUORIDE.end, 0.4) * labels
        for place in fluorines:
            atom_label(overlay, camera, place, "F", opacity=names, offset=(0, 24))
        sigma = visible(time, 5.4, BORON_FLUORIDE.end, 0.4) * labels
        for direction in directions:
            bond_label_beside(overlay, camera, direction * 0.95, direction, "σ", opacity=sigma)
        layout.formula(overlay, "BF₃", opacity=labels)

    def _ethene_places(self, time):
        carbons = [-C_X * X, C_X * X]
        hydrogens = []
        for carbon, outward in ((carbons[0], 180.0), (carbons[1], 0.0)):
            for turn in (-60.0, 60.0):
                direction = _in_plane(outward + turn)
                hydrogens.append((carbon, direction,
                                  approach(time, 16.7, 18.5, carbon + direction * (C_H + 1.3), carbon + direction * C_H)))
        return carbons, hydrogens

    def _draw_ethene(self, frame, time):
        camera = Camera(yaw=0.2 + 0.012 * (time - ETHENE.start), pitch=0.55, scale=80.0, centre=(300.0, 215.0),
                        distance=14.0)
        scale = ETHENE.scale(time)
        carbons, hydrogens = self._ethene_places(time)
        solids = []
        for carbon, towards_other in ((carbons[0], X), (carbons[1], -X)):
            bonds = [towards_other] + [direction for c, direction, _ in hydrogens if c is carbon]
            solids += central_atom(carbon, bonds, scale, length=1.0)
        if time >= 16.7:
            for _, _, place in hydrogens:
                solids += hydrogen_orbital(place, scale)
        merging = ease(time, 20.1, 22.1)
        p_growth = ease(time, 13.9, 14.7) * scale
        p_shapes, pi_shapes = [], []
        if p_growth > 0.0 and merging < 1.0:
            for carbon in carbons:
                p_shapes += p_orbital(carbon, UP, p_growth, length=0.8, width=0.58)
        if merging > 0.0:
            for side, colour in ((1, PLUS), (-1, MINUS)):
                pi_shapes.append(pi_cloud(carbons[0], carbons[1], side * UP * PI_OFFSET * scale, 0.66 * scale, colour))
        frame.render(camera, [Layer(solids), Layer(p_shapes, 0.85 * (1.0 - merging)), Layer(pi_shapes, 0.7 * merging)])
        self._label_ethene(frame.overlay, camera, time, scale, carbons, hydrogens)

    def _label_ethene(self, overlay, camera, time, scale, carbons, hydrogens):
        labels = ETHENE.labels(time)
        for place in carbons:
            atom_label(overlay, camera, place, "C", opacity=labels)
        names = visible(time, 16.9, ETHENE.until, 0.4) * labels
        for _, _, place in hydrogens:
            atom_label(overlay, camera, place, "H", opacity=names)
        sigma = visible(time, 18.3, ETHENE.until, 0.4) * labels
        bond_label(overlay, camera, np.zeros(3), "σ", opacity=sigma, offset=(0, 26))
        # Every one of the five σ bonds is marked: four C–H and the C–C.
        for carbon, direction, _ in hydrogens:
            bond_label_beside(overlay, camera, carbon + direction * C_H * 0.5, direction, "σ", opacity=sigma)
        pi = visible(time, 21.5, ETHENE.until, 0.4) * labels
        bond_label(overlay, camera, UP * (PI_OFFSET + 0.5), "π", opacity=pi, offset=(0, -6))
        layout.swap_formula(overlay, "C₂H₄ (этилен)", "H₂C=CH₂", time, 24.2, labels)


CLIPS = [Sp2MoleculesClip()]
