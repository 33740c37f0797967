"""Colours and fonts shared by every clip."""

import os

LIGHT = (193, 212, 255)   # the skin's light colour
DARK = (68, 89, 172)      # the skin's dark colour; all text
WHITE = (255, 255, 255)
TOP_OF_BACKGROUND = (240, 245, 255)

# Phase signs of the wave function: one colour for "+", one for "−", in every clip.
PLUS = (52, 104, 222)
MINUS = (222, 70, 64)
LONE_PAIR = (236, 178, 52)

# Atom colours, kept away from the two phase colours where chemistry allows.
ATOM_COLOURS = {
    "H": (236, 236, 236),
    "Be": (168, 200, 70),
    "B": (236, 160, 140),
    "C": (86, 86, 92),
    "N": (120, 96, 196),
    "O": (214, 96, 150),
    "F": (126, 196, 96),
    "Cl": (74, 172, 84),
    "S": (222, 196, 56),
}

FONT_FOLDER = "/usr/share/fonts/truetype/dejavu"
REGULAR_FONT = os.path.join(FONT_FOLDER, "DejaVuSans.ttf")
BOLD_FONT = os.path.join(FONT_FOLDER, "DejaVuSans-Bold.ttf")
