"""Lesson clip 009a: the valence possibilities of sulfur, shown in orbital boxes.

The cells of sulfur's third shell (3s, 3p, 3d) hold its six valence electrons as arrows.
In the ground state two are unpaired: valence II (H₂S). A 3p pair then unpairs, one of
its electrons going up to a 3d cell: four unpaired, valence IV (SO₂). Then the 3s pair
unpairs the same way: six unpaired, valence VI (SF₆). Cells with one electron are lit,
so the unpaired electrons can be counted.
"""

import math
from dataclasses import dataclass

from clipkit.clip import Clip
from clipkit.palette import DARK, WHITE
from clipkit.timeline import ease, mix, visible
from scenes import layout
from scenes.chemistry import SUBSHELL_CELLS, SULFUR_STATES, configuration_text, unpaired_electrons

CELL = 36.0
# Top-left corner of each subshell's first cell: higher energy sits higher.
SUBSHELL_CORNERS = {"3s": (110.0, 288.0), "3p": (200.0, 244.0), "3d": (352.0, 200.0)}
UNPAIRED_FILL = (255, 233, 140)
ARROW_HALF = 12.0

# (source cell, target cell) of each promotion, in order: a 3p pair unpairs, then the 3s pair.
PROMOTIONS = [(("3p", 0), ("3d", 0)), (("3s", 0), ("3d", 1))]
# Seconds: each state is shown from its start; each promotion runs over the span given.
STATE_STARTS = [0.0, 7.5, 14.5]
PROMOTION_SPANS = [(5.5, 7.5), (12.5, 14.5)]
SUMMARY_START = 20.0

STATE_NAMES = ["Основное состояние", "Первое возбуждённое состояние", "Второе возбуждённое состояние"]
ATOM_NAMES = ["S", "S*", "S**"]
VALENCE_NUMERALS = {2: "II", 4: "IV", 6: "VI"}


@dataclass
class Electron:
    cell: tuple       # (subshell, index)
    spin: int         # +1 up, -1 down


def ground_electrons():
    """Electrons of the ground state: pairs as one up and one down, single ones up."""
    electrons = []
    for subshell, counts in SULFUR_STATES[0]["cells"].items():
        for index, count in enumerate(counts):
            electrons += [Electron((subshell, index), spin) for spin in (1, -1)[:count]]
    return electrons


def promoted(electrons, promotion):
    """The electrons after one promotion: the source cell's down electron moves to the
    target cell and turns up, parallel to the other unpaired ones (Hund's rule)."""
    source, target = promotion
    moving = next(e for e in electrons if e.cell == source and e.spin == -1)
    return [Electron(target, 1) if e is moving else Electron(e.cell, e.spin) for e in electrons], electrons.index(moving)


def electrons_of_state(number):
    electrons = ground_electrons()
    for promotion in PROMOTIONS[:number]:
        electrons, _ = promoted(electrons, promotion)
    return electrons


def cell_counts(electrons):
    counts = {subshell: [0] * cells for subshell, cells in SUBSHELL_CELLS.items()}
    for electron in electrons:
        counts[electron.cell[0]][electron.cell[1]] += 1
    return counts


def cell_box(cell):
    left, top = SUBSHELL_CORNERS[cell[0]]
    left += cell[1] * CELL
    return left, top, left + CELL, top + CELL


def slot(electrons, electron):
    """Centre of an electron's arrow: pairs side by side, a single electron in the middle."""
    left, top, right, bottom = cell_box(electron.cell)
    partners = [e for e in electrons if e.cell == electron.cell]
    middle_y = (top + bottom) / 2.0
    if len(partners) == 1:
        return (left + right) / 2.0, middle_y
    return (left + CELL * 0.3 if electron.spin > 0 else left + CELL * 0.7), middle_y


class ValenceClip(Clip):
    name = "009a"
    output = "content/animation/009a.avi"
    duration = 23.0

    captions = layout.CaptionTrack([
        (0.0, 5.5, "2 неспаренных электрона: валентность II, например H₂S"),
        (5.5, 7.9, "3p-пара распаривается: электрон переходит на 3d-подуровень"),
        (7.9, 12.5, "4 неспаренных электрона: валентность IV, например SO₂"),
        (12.5, 14.9, "3s-пара распаривается: электрон переходит на 3d-подуровень"),
        (14.9, 20.0, "6 неспаренных электронов: валентность VI, например SF₆"),
        (20.0, 23.5, "Валентность серы: II, IV и VI"),
    ])

    def state_at(self, time):
        return max(number for number, start in enumerate(STATE_STARTS) if time >= start)

    def draw(self, frame, time):
        overlay = frame.overlay
        layout.title(overlay, "Валентные возможности серы")
        state = self.state_at(time)
        electrons = electrons_of_state(state)
        self._draw_energy_axis(overlay)
        self._draw_cells(overlay, time, state, electrons)
        self._draw_electrons(overlay, time, state, electrons)
        self._draw_state_words(overlay, time, state)
        self.captions.draw(overlay, time)

    @staticmethod
    def _draw_energy_axis(overlay):
        overlay.arrow((60, 340), (60, 190), width=2.0)
        overlay.text((60, 176), "E", size=18, bold=True)

    def _draw_cells(self, overlay, time, state, electrons):
        counts = cell_counts(electrons)
        lit = ease(time, STATE_STARTS[state] + 0.2, STATE_STARTS[state] + 0.9)
        for subshell, cells in SUBSHELL_CELLS.items():
            for index in range(cells):
                box = cell_box((subshell, index))
                single = counts[subshell][index] == 1
                overlay.box(box, fill=WHITE, outline=DARK, width=2.0)
                if single:
                    overlay.box((box[0] + 2, box[1] + 2, box[2] - 2, box[3] - 2), fill=UNPAIRED_FILL, opacity=lit)
            left, top = SUBSHELL_CORNERS[subshell]
            overlay.text((left + cells * CELL / 2.0, top + CELL + 16), subshell, size=17, bold=True)

    def _draw_electrons(self, overlay, time, state, electrons):
        """Arrows at rest, or, during a promotion, the moving one on its way up."""
        number = next((k for k, (start, end) in enumerate(PROMOTION_SPANS) if start <= time < end), None)
        if number is None:
            for electron in electrons:
                self._draw_arrow(overlay, slot(electrons, electron), 0.0 if electron.spin > 0 else 180.0)
            return
        before = electrons_of_state(number)
        after, moving = promoted(before, PROMOTIONS[number])
        progress = ease(time, *PROMOTION_SPANS[number])
        for index, (old, new) in enumerate(zip(before, after)):
            start, end = slot(before, old), slot(after, new)
            if index == moving:
                # Up and over in an arc, turning from down to up on the way; its path stays dotted.
                path = [self._flight(start, end, step / 24.0) for step in range(25)]
                for point in path[::2]:
                    overlay.disc(point, 1.6, DARK, opacity=0.6 * visible(time, *PROMOTION_SPANS[number], 0.3))
                self._draw_arrow(overlay, self._flight(start, end, progress), 180.0 * (1.0 - progress), bold=True)
            else:
                self._draw_arrow(overlay, (mix(start[0], end[0], progress), mix(start[1], end[1], progress)),
                                 0.0 if old.spin > 0 else 180.0)

    @staticmethod
    def _flight(start, end, progress):
        lift = -60.0 * 4.0 * progress * (1.0 - progress)
        return mix(start[0], end[0], progress), mix(start[1], end[1], progress) + lift

    @staticmethod
    def _draw_arrow(overlay, centre, turn_degrees, bold=False):
        """An electron: an arrow pointing up at 0°, down at 180°."""
        angle = math.radians(turn_degrees)
        dx, dy = math.sin(angle) * ARROW_HALF, -math.cos(angle) * ARROW_HALF
        overlay.arrow((centre[0] - dx, centre[1] - dy), (centre[0] + dx, centre[1] + dy), width=3.0 if bold else 2.4,
                      head=8.0)

    def _draw_state_words(self, overlay, time, state):
        data = SULFUR_STATES[state]
        shown = ease(time, STATE_STARTS[state], STATE_STARTS[state] + 0.6)
        unpaired = unpaired_electrons(data)
        layout.formula(overlay, f"{ATOM_NAMES[state]}  {configuration_text(data)}", opacity=shown)
        overlay.text((20, 70), STATE_NAMES[state], size=17, bold=True, align="left", opacity=shown)
        overlay.text((20, 96), f"неспаренных электронов: {unpaired}", size=16, align="left", opacity=shown)
        valence = ease(time, STATE_STARTS[state] + 0.8, STATE_STARTS[state] + 1.4)
        valence_text = f"валентность {VALENCE_NUMERALS[data['valence']]}"
        overlay.text((20, 130), valence_text, size=24, bold=True, align="left", opacity=valence)
        example_left = 20 + overlay.text_width(valence_text, 24, bold=True) + 24
        overlay.text((example_left, 130), "(" + data["example"] + ")", size=24, bold=True, align="left",
                     opacity=valence)
        summary = visible(time, SUMMARY_START, self.duration + 1.0, 0.5)
        overlay.text((580, 62), "S: II, IV, VI", size=18, bold=True, align="right", opacity=summary)


CLIPS = [ValenceClip()]
