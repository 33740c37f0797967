"""The looping emblem of the about window: a stylised atom, a nucleus with electrons
running on three elliptic orbits, in the skin's two colours.

Every electron goes round its orbit a whole number of times per loop, so the frame after
the last is the first again and the loop has no seam. Drawn at 150 x 150; the about
window scales it into 75 x 75.
"""

import math

from clipkit.clip import Clip
from clipkit.palette import DARK, LIGHT

SIZE = 150
CENTRE = SIZE / 2.0
ORBIT_AXES = (62.0, 21.0)          # half-lengths of each ellipse
ORBIT_TILTS = (90.0, 30.0, 150.0)  # degrees; 60° apart
LAPS = (1, 1, 1)                   # turns per loop, whole numbers for a seamless loop
NUCLEUS_RADIUS = 13.0
ELECTRON_RADIUS = 6.5


def orbit_point(tilt_degrees, phase):
    """Point of an orbit at a phase (radians) in frame pixels."""
    tilt = math.radians(tilt_degrees)
    x, y = ORBIT_AXES[0] * math.cos(phase), ORBIT_AXES[1] * math.sin(phase)
    return (CENTRE + x * math.cos(tilt) - y * math.sin(tilt), CENTRE + x * math.sin(tilt) + y * math.cos(tilt))


class EmblemClip(Clip):
    name = "emblema"
    output = "content/emblema.avi"
    duration = 2.4
    size = (SIZE, SIZE)
    supersample = 4
    background = LIGHT

    def electron_phase(self, orbit, time):
        return 2.0 * math.pi * (LAPS[orbit] * time / self.duration + orbit / 3.0)

    def draw(self, frame, time):
        overlay = frame.overlay
        for tilt in ORBIT_TILTS:
            points = [orbit_point(tilt, 2.0 * math.pi * k / 96) for k in range(97)]
            overlay.line(points, colour=DARK, width=2.6)
        overlay.disc((CENTRE, CENTRE), NUCLEUS_RADIUS, DARK)
        overlay.disc((CENTRE - 4.0, CENTRE - 4.0), 4.0, LIGHT)
        for orbit, tilt in enumerate(ORBIT_TILTS):
            x, y = orbit_point(tilt, self.electron_phase(orbit, time))
            overlay.disc((x, y), ELECTRON_RADIUS + 1.8, LIGHT)   # a light rim parts it from the orbit line
            overlay.disc((x, y), ELECTRON_RADIUS, DARK)
            overlay.disc((x - 2.0, y - 2.0), 1.8, LIGHT)


CLIPS = [EmblemClip()]
