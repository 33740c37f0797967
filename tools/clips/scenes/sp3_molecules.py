"""Lesson clip 008a: sp³ hybridization in CH₄, NH₃ and H₂O.

All three central atoms have four sp³ hybrids. In CH₄ all four bond to H (109,5°); in
NH₃ one holds a lone pair and the three bonds close to 107°; in H₂O two hold lone pairs
and the two bonds close to 104,5°, because lone pairs push harder than bonds.
"""

from dataclasses import dataclass

import numpy as np

from clipkit.camera import Camera
from clipkit.clip import Clip
from clipkit.frame import Layer
from clipkit.palette import DARK
from clipkit.timeline import visible
from scenes import layout
from scenes.chemistry import (AMMONIA_ANGLE, WATER_ANGLE, bent_directions, pyramid_directions,
                              tetrahedral_directions, water_lone_pair_directions)
from scenes.molecule_parts import Part, atom_label, hydrogen_orbital
from scenes.orbitals import hybrid_orbital, lone_pair_orbital, nucleus

HYBRID_LENGTH = 1.05
LONE_PAIR_LENGTH = 0.95
X_H = 1.4             # centre to H, a little longer than the bond so the H orbitals show
# How far in front of a hydrogen's centre another shape must be to hide it: more than the
# hydrogen ball's own radius, whose front is always nearer than its centre.
H_LABEL_MARGIN = 0.45


@dataclass
class Sp3Molecule:
    formula: str
    central: str
    shape_name: str
    bonds: list            # directions of the bonds to H
    lone_pairs: list       # directions of the lone pairs
    angle_text: str
    part: Part
    yaw: float


MOLECULES = [
    # Azimuths put the two bonds whose angle is marked square to the view, or facing it.
    Sp3Molecule("CH₄", "C", "тетраэдр", tetrahedral_directions(np.radians(34.0)), [], "109,5°", Part(0.0, 8.5), 0.5),
    Sp3Molecule("NH₃", "N", "тригональная пирамида", pyramid_directions(AMMONIA_ANGLE, azimuth=np.radians(80.0)),
                [np.array([0.0, 1.0, 0.0])], "107°", Part(8.7, 17.2), 0.5),
    Sp3Molecule("H₂O", "O", "угловая молекула", bent_directions(WATER_ANGLE), water_lone_pair_directions(),
                "104,5°", Part(17.4, 27.0, final=True), 0.55),
]


METHANE, AMMONIA, WATER = (molecule.part for molecule in MOLECULES)


class Sp3MoleculesClip(Clip):
    name = "008a"
    output = "content/animation/008a.avi"
    duration = MOLECULES[-1].part.end

    captions = layout.CaptionTrack([
        (METHANE.caption_from, 4.2, "CH₄: четыре связи C–H направлены к вершинам тетраэдра"),
        (4.2, METHANE.caption_until, "Все четыре sp³-орбитали заняты связями: угол H–C–H 109,5°"),
        (AMMONIA.caption_from, 12.9, "NH₃: три связи N–H и одна неподелённая электронная пара"),
        (12.9, AMMONIA.caption_until, "Неподелённая пара отталкивает сильнее: угол H–N–H 107°"),
        (WATER.caption_from, 21.6, "H₂O: две связи O–H и две неподелённые электронные пары"),
        (21.6, 24.2, "Угол H–O–H уменьшается до 104,5°: молекула угловая"),
        (24.2, 27.5, "109,5° (CH₄) → 107° (NH₃) → 104,5° (H₂O)"),
    ])

    def draw(self, frame, time):
        molecule = next((m for m in MOLECULES if m.part.active(time)), None)
        if molecule is not None:
            self._draw_molecule(frame, time, molecule)
        layout.title(frame.overlay, "sp³-гибридизация: CH₄, NH₃, H₂O")
        layout.sign_legend(frame.overlay)
        self.captions.draw(frame.overlay, time)

    def _draw_molecule(self, frame, time, molecule):
        part = molecule.part
        camera = Camera(yaw=molecule.yaw + 0.03 * part.local(time), pitch=0.3, scale=92.0, centre=(300.0, 222.0),
                        distance=9.0)
        scale = part.scale(time)
        centre = np.zeros(3)
        shapes = [nucleus(centre)]
        for direction in molecule.bonds:
            shapes += hybrid_orbital(centre, direction, scale, HYBRID_LENGTH)
            shapes += hydrogen_orbital(direction * X_H * scale, scale)
        for direction in molecule.lone_pairs:
            shapes += lone_pair_orbital(centre, direction, scale, LONE_PAIR_LENGTH)
        frame.render(camera, [Layer(shapes)])
        # A hydrogen behind the central atom is not named: its label would sit beside that atom.
        places = [direction * X_H * scale for direction in molecule.bonds]
        seen = [place for place, hidden in zip(places, frame.hidden(camera, np.array(places), margin=H_LABEL_MARGIN))
                if not hidden]
        self._label_molecule(frame.overlay, camera, time, molecule, scale, seen)

    def _label_molecule(self, overlay, camera, time, molecule, scale, hydrogens):
        part = molecule.part
        labels = part.labels(time)
        atom_label(overlay, camera, np.zeros(3), molecule.central, opacity=labels)
        for place in hydrogens:
            atom_label(overlay, camera, place, "H", opacity=labels)
        pairs = visible(time, part.start + 1.0, part.until, 0.4) * labels
        for direction in molecule.lone_pairs:
            self._draw_electron_pair(overlay, camera, direction, pairs)
        if molecule.lone_pairs:
            above = sum(molecule.lone_pairs) / len(molecule.lone_pairs)
            name = "неподелённая пара" if len(molecule.lone_pairs) == 1 else "неподелённые пары"
            layout.label(overlay, camera, above / np.linalg.norm(above) * (LONE_PAIR_LENGTH + 0.2), name, size=13,
                         opacity=pairs, offset=(0, -4))
        angle = visible(time, part.start + (1.0 if not molecule.lone_pairs else 4.2), part.until, 0.5) * labels
        layout.angle_arc(overlay, camera, np.zeros(3), molecule.bonds[0], molecule.bonds[1], molecule.angle_text,
                         radius=0.62, opacity=angle, label_distance=1.55, size=16)
        layout.formula(overlay, molecule.formula, opacity=labels)
        overlay.text((580, 54), molecule.shape_name, size=14, align="right", opacity=labels)

    @staticmethod
    def _draw_electron_pair(overlay, camera, direction, opacity):
        """The lone pair's two electrons as two dots on its lobe."""
        x, y = camera.point(direction * LONE_PAIR_LENGTH * 0.62)
        for shift in (-5.0, 5.0):
            overlay.disc((x + shift, y), 3.2, DARK, outline=(255, 255, 255), width=1.0, opacity=opacity)


CLIPS = [Sp3MoleculesClip()]
