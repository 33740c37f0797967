"""The three hybridization clips: one s and one, two or three p orbitals are replaced by two,
three or four hybrid orbitals, shown at once at their final angles; an example molecule ends
each clip.

Hybridization is a way of describing the bonds of a finished molecule, not a motion inside
the atom, so nothing is shown turning into the hybrids: the atomic orbitals are one
description of the atom, the hybrid set another. One storyboard serves all three; a plan
gives what differs. The stages:
  the s and p orbitals side by side, with their signs;
  they gather at the nucleus and fade away; then the hybrids that describe the same atom
  come in whole, at their final directions;
  the angle is marked (sp²: the view then tilts to show the p orbital left over);
  atoms bond to the hybrids: the example molecule.
"""

from dataclasses import dataclass, field

import numpy as np

from clipkit.camera import Camera
from clipkit.clip import Clip
from clipkit.frame import Layer
from clipkit.palette import WHITE
from clipkit.timeline import ease, mix, visible
from scenes import layout
from scenes.chemistry import tetrahedral_directions, trigonal_directions
from scenes.orbitals import CHEMIST_AXES, atom, hybrid_orbital, nucleus, p_orbital, s_orbital

ORIGIN = np.zeros(3)
# Spacing (world units) and size of the orbitals standing in a row, by how many there are.
ROW_SPACING = {2: 2.3, 3: 1.9, 4: 1.55}
ROW_SCALE = {2: 0.85, 3: 0.72, 4: 0.62}

# Stage times in seconds; plans with a tilt stage shift the molecule later.
ROW_END = 3.4
GATHER_END = 4.8
MIX_END = 6.0
TURN_START = 7.0   # the slow turn of the view that shows depth begins
ANGLE_START = 9.0
TILT_START = 1.8   # after ANGLE_START


@dataclass
class HybridizationPlan:
    name: str
    title: str
    before: str                   # the formula while the orbitals are apart
    after: str                    # the formula once they have mixed
    p_axes: list                  # chemist's names of the p orbitals that mix, such as "x"
    hybrid_label: str
    directions: list              # directions of the hybrids (world), the same from their first frame
    angle_pairs: list             # (hybrid, hybrid, text, direction the arc passes or None)
    ligand: str
    central: str
    molecule: str
    captions: list                # texts of the stages, in order
    molecule_caption: str
    hybrid_length: float = 1.5
    centre_y: float = 210.0       # frame height of the nucleus
    camera_pitch: float = 0.3
    camera_yaw: float = 0.35
    yaw_speed: float = 0.0        # radians per second, for a slow turn that shows depth
    distance: float = 11.0
    leftover_axes: list = field(default_factory=list)   # p orbitals left unhybridised (chemist's names)
    tilt_from: float = None       # sp²: pitch of the first, straight-down view
    arc_radius: float = 0.8
    outline_molecule: bool = False   # join the bonded atoms by dashed edges
    tilt_yaw: float = 0.0         # sp²: yaw reached by the tilt, which parts the back hybrid from the p orbital

    def bond_length(self):
        """Bonded atoms sit just past the ends of the hybrids' big lobes."""
        return self.hybrid_length + 0.2

    def molecule_start(self):
        return 13.0 if self.tilt_from is not None else 11.2

    def duration(self):
        return self.molecule_start() + 4.0


def _p_label(axis_name):
    return "p_{" + axis_name + "}"


class HybridizationClip(Clip):
    def __init__(self, plan):
        self.plan = plan
        self.name = plan.name
        self.output = f"content/animation/{plan.name}.avi"
        self.duration = plan.duration()
        start = plan.molecule_start()
        texts = plan.captions
        entries = [(0.0, ROW_END, texts[0]), (ROW_END, MIX_END, texts[1]), (MIX_END, TURN_START + 0.4, texts[2]),
                   (TURN_START + 0.4, ANGLE_START + 0.6, texts[3])]
        if plan.tilt_from is not None:
            tilting = ANGLE_START + TILT_START - 0.2
            entries += [(ANGLE_START + 0.6, tilting, texts[4]), (tilting, start, texts[5])]
        else:
            entries += [(ANGLE_START + 0.6, start, texts[4])]
        entries.append((start, self.duration + 1.0, plan.molecule_caption))
        self.captions = layout.CaptionTrack(entries)

    def camera(self, time):
        plan = self.plan
        pitch = plan.camera_pitch
        yaw = plan.camera_yaw + plan.yaw_speed * max(0.0, time - TURN_START)
        if plan.tilt_from is not None:
            tilt = ease(time, ANGLE_START + TILT_START, ANGLE_START + TILT_START + 1.6)
            pitch = mix(plan.tilt_from, plan.camera_pitch, tilt)
            yaw += plan.tilt_yaw * tilt
        return Camera(yaw=yaw, pitch=pitch, scale=100.0, centre=(300.0, plan.centre_y), distance=plan.distance)

    def hybrid_directions(self, time):
        """Where the hybrids point: their final directions at every moment."""
        return list(self.plan.directions)

    def draw(self, frame, time):
        plan = self.plan
        camera = self.camera(time)
        start = plan.molecule_start()
        # Two descriptions of one atom, one after the other: the atomic orbitals are gone before
        # the hybrid set, whole from its first frame, comes in; nothing turns into anything.
        handover = (GATHER_END + MIX_END) / 2.0
        going, coming = ease(time, GATHER_END, handover), ease(time, handover, MIX_END)
        parts, hybrids, solids = self._source_orbitals(camera, time), [], []
        directions = self.hybrid_directions(time)
        if coming > 0.0:
            for direction in directions:
                hybrids += hybrid_orbital(ORIGIN, direction, 1.0, plan.hybrid_length)
        leftover_growth = ease(time, ANGLE_START + 2.4, ANGLE_START + 3.4) if plan.leftover_axes else 0.0
        leftover = []
        if leftover_growth > 0.0:
            for axis_name in plan.leftover_axes:
                leftover += p_orbital(ORIGIN, CHEMIST_AXES[axis_name], leftover_growth)
        bonding = ease(time, start, start + 1.2)
        ligands = self.ligand_places(time, directions)
        for place in ligands:
            solids.append(atom(plan.ligand, place, radius=0.34 if plan.ligand != "H" else 0.26))
        # The nucleus belongs to the gathered orbitals; in the row it would stand between them.
        core = [nucleus(ORIGIN)] if time >= ROW_END + 0.5 else []
        layers = [Layer(core + solids)]
        if going < 1.0:
            layers.append(Layer(parts, 1.0 - going))
        if hybrids:
            layers.append(Layer(hybrids, coming))
        # See-through, so the hybrid and the atom behind the upright p orbital still show.
        layers.append(Layer(leftover, 0.7))
        frame.render(camera, layers)
        self._draw_words(frame.overlay, camera, time, directions, leftover_growth, bonding, ligands)

    def _row_place(self, camera, index, count, time):
        """Where the index-th of the orbitals stands: in a row across the frame, then gathered."""
        across = camera.turn.T @ np.array([1.0, 0.0, 0.0])
        offset = (index - (count - 1) / 2.0) * ROW_SPACING[count]
        return across * offset * (1.0 - ease(time, ROW_END, GATHER_END))

    def _source_orbitals(self, camera, time):
        if time >= MIX_END:
            return []
        count = 1 + len(self.plan.p_axes)
        growth = ease(time, ROW_END, GATHER_END)
        scale = mix(ROW_SCALE[count], 1.0, growth)
        # Gathered, the s orbital shrinks a little so the p lobes still show around it.
        shapes = s_orbital(self._row_place(camera, 0, count, time), scale * mix(1.0, 0.8, growth))
        for index, axis_name in enumerate(self.plan.p_axes, start=1):
            shapes += p_orbital(self._row_place(camera, index, count, time), CHEMIST_AXES[axis_name], scale)
        return shapes

    def ligand_places(self, time, directions):
        """The bonded atoms, flying in along the hybrids until they sit at the lobes' ends."""
        bonding = ease(time, self.plan.molecule_start(), self.plan.molecule_start() + 1.2)
        if bonding <= 0.0:
            return []
        distance = mix(self.plan.bond_length() + 0.8, self.plan.bond_length(), bonding)
        return [ORIGIN + direction * distance for direction in directions]

    def _draw_words(self, overlay, camera, time, directions, leftover_growth, bonding, ligands):
        plan = self.plan
        start = plan.molecule_start()
        layout.title(overlay, plan.title)
        # The colours are explained while the s and p orbitals are introduced; later the
        # corner is needed by the hybrids that reach up into it.
        layout.sign_legend(overlay, opacity=1.0 - ease(time, MIX_END, MIX_END + 0.5))
        layout.growing_formula(overlay, plan.before, plan.after, ease(time, GATHER_END, MIX_END))
        self._draw_row_labels(overlay, camera, time)
        names = visible(time, MIX_END, start, 0.5)
        for direction in directions:
            layout.label(overlay, camera, direction * (plan.hybrid_length + 0.25), plan.hybrid_label, size=16,
                         opacity=names)
        # Arcs drawn in a plane that tilts away would only clutter the tilted view.
        arcs_end = ANGLE_START + TILT_START if plan.tilt_from is not None else start + 0.3
        for first, second, text, through in plan.angle_pairs:
            layout.angle_arc(overlay, camera, ORIGIN, directions[first], directions[second], text,
                             opacity=visible(time, ANGLE_START, arcs_end, 0.6), through=through,
                             radius=plan.arc_radius)
        for axis_name in plan.leftover_axes:
            layout.label(overlay, camera, CHEMIST_AXES[axis_name] * 1.45, _p_label(axis_name),
                         offset=(28, 0), opacity=leftover_growth)
        if bonding > 0.0:
            layout.label(overlay, camera, ORIGIN, plan.central, size=15, offset=(0, 0), opacity=bonding)
            # The atoms fly in from beyond the frame; they are named once they have arrived.
            arrived = ease(time, start + 0.8, start + 1.2)
            for place in ligands:
                layout.label(overlay, camera, place, plan.ligand, size=14, opacity=arrived)
            overlay.text((580, 58), plan.molecule, size=24, bold=True, align="right", opacity=bonding)
            self._draw_outline_of_molecule(overlay, camera, time, ligands)
        self.captions.draw(overlay, time)

    def _draw_outline_of_molecule(self, overlay, camera, time, ligands):
        """Dashed edges between the bonded atoms: the triangle of BF₃, the tetrahedron of CH₄."""
        if not self.plan.outline_molecule:
            return
        opacity = ease(time, self.plan.molecule_start() + 1.3, self.plan.molecule_start() + 2.0)
        for first in range(len(ligands)):
            for second in range(first + 1, len(ligands)):
                overlay.dashed_line(camera.point(ligands[first]), camera.point(ligands[second]), opacity=opacity)

    def _draw_row_labels(self, overlay, camera, time):
        """Names and signs under the orbitals standing in a row, with "+" between them."""
        opacity = 1.0 - ease(time, ROW_END - 0.3, ROW_END + 0.3)
        if opacity <= 0.0:
            return
        count = 1 + len(self.plan.p_axes)
        names = ["s"] + [_p_label(axis) for axis in self.plan.p_axes]
        for index, name in enumerate(names):
            x, _ = camera.point(self._row_place(camera, index, count, 0.0))
            overlay.text((x, self.plan.centre_y + 95), name, size=20, bold=True, opacity=opacity)
            if index:
                previous, _ = camera.point(self._row_place(camera, index - 1, count, 0.0))
                overlay.text(((x + previous) / 2.0, self.plan.centre_y + 95), "+", size=20, bold=True,
                             opacity=opacity)
        self._draw_signs(overlay, camera, opacity)

    def _draw_signs(self, overlay, camera, opacity):
        count = 1 + len(self.plan.p_axes)
        x, y = camera.point(self._row_place(camera, 0, count, 0.0))
        overlay.text((x, y), "+", size=18, bold=True, colour=WHITE, opacity=opacity)
        for index, axis_name in enumerate(self.plan.p_axes, start=1):
            centre = self._row_place(camera, index, count, 0.0)
            axis = CHEMIST_AXES[axis_name]
            for sign, text in ((1.0, "+"), (-1.0, "−")):
                px, py = camera.point(centre + sign * axis * 0.62 * ROW_SCALE[count] * 1.15)
                overlay.text((px, py), text, size=15, bold=True, colour=WHITE, opacity=opacity)


SP = HybridizationPlan(
    name="sp1",
    title="sp-гибридизация",
    before="s + p",
    after="s + p → 2 sp",
    p_axes=["x"],
    hybrid_label="sp",
    directions=[np.array([1.0, 0.0, 0.0]), np.array([-1.0, 0.0, 0.0])],
    angle_pairs=[(0, 1, "180°", np.array([0.0, 1.0, 0.0]))],
    ligand="Cl",
    central="Be",
    molecule="BeCl₂",
    captions=["Одна s-орбиталь и одна p-орбиталь атома",
              "Вместо них модель описывает связи двумя sp-орбиталями",
              "Две одинаковые sp-орбитали",
              "Они направлены как можно дальше друг от друга",
              "Угол между sp-орбиталями 180°: линейная форма"],
    molecule_caption="BeCl₂: атомы Cl на одной прямой с атомом Be",
    camera_pitch=0.28,
    camera_yaw=0.3,
    yaw_speed=0.03,
    arc_radius=0.7,
)

SP2 = HybridizationPlan(
    name="sp2",
    title="sp²-гибридизация",
    before="s + 2p",
    after="s + 2p → 3 sp²",
    p_axes=["x", "y"],
    hybrid_label="sp²",
    directions=trigonal_directions(),
    angle_pairs=[(0, 1, "120°", None), (1, 2, "120°", None), (2, 0, "120°", None)],
    ligand="F",
    central="B",
    molecule="BF₃",
    captions=["Одна s-орбиталь и две p-орбитали атома",
              "Вместо них модель описывает связи тремя sp²-орбиталями",
              "Три одинаковые sp²-орбитали",
              "Они направлены как можно дальше друг от друга",
              "Все три лежат в одной плоскости, углы между ними 120°",
              "Оставшаяся p-орбиталь перпендикулярна этой плоскости"],
    molecule_caption="BF₃: плоский треугольник, углы F–B–F по 120°",
    camera_pitch=0.45,
    camera_yaw=0.0,
    yaw_speed=0.0,
    tilt_yaw=-0.3,
    outline_molecule=True,
    hybrid_length=1.35,
    centre_y=205.0,
    leftover_axes=["z"],
    tilt_from=np.pi / 2,
    arc_radius=0.95,
)

# The lobe of the marked angle stands square to the view when the angle appears.
SP3_YAW, SP3_YAW_SPEED = 0.45, 0.04
SP3_MARKED_LOBE_AZIMUTH = SP3_YAW + SP3_YAW_SPEED * (ANGLE_START + 1.5 - TURN_START)

SP3 = HybridizationPlan(
    name="sp3",
    title="sp³-гибридизация",
    before="s + 3p",
    after="s + 3p → 4 sp³",
    p_axes=["x", "y", "z"],
    hybrid_label="sp³",
    directions=tetrahedral_directions(SP3_MARKED_LOBE_AZIMUTH),
    hybrid_length=1.25,
    centre_y=222.0,
    angle_pairs=[(0, 1, "109,5°", None)],
    ligand="H",
    central="C",
    molecule="CH₄",
    captions=["Одна s-орбиталь и три p-орбитали атома",
              "Вместо них модель описывает связи четырьмя sp³-орбиталями",
              "Четыре одинаковые sp³-орбитали",
              "Они направлены как можно дальше друг от друга",
              "Они направлены к вершинам тетраэдра, угол между ними 109,5°"],
    molecule_caption="CH₄: тетраэдр, углы H–C–H по 109,5°",
    camera_pitch=0.32,
    camera_yaw=SP3_YAW,
    yaw_speed=SP3_YAW_SPEED,
    distance=8.0,
    arc_radius=0.7,
    outline_molecule=True,
)

CLIPS = [HybridizationClip(SP), HybridizationClip(SP2), HybridizationClip(SP3)]
