#!/usr/bin/env python3
"""Draws every picture of the tutorial's skin and writes it into the programs' folders.

Run from anywhere as `python3 tools/artwork/generate.py [--root DIR]`; the pictures go to
DIR/shell/pictures, DIR/skin/pictures, DIR/viewer/pictures and DIR/q7/pictures, the
application icon to DIR/package/icons (DIR is the repository root by default). The output is the same, byte for byte, on every run.

Every shape is drawn as a coverage mask at four times the picture size and reduced with
LANCZOS, and each mask only blends one palette colour over the picture. So every pixel is
one of the two skin colours (or white on the dialog buttons) or a blend between them.
"""

import argparse
import math
import os

from system_python import use_interpreter_with_pil

if __name__ == "__main__":
    use_interpreter_with_pil()

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont  # noqa: E402

LIGHT = (193, 212, 255)
DARK = (68, 89, 172)
WHITE = (255, 255, 255)

SCALE = 4
# Device pixels per picture pixel of the pictures drawn now: 2 for a 2x screen
# (double_size.py). Shapes are placed in picture pixels whatever the ratio.
PIXEL_RATIO = 1
FONT_FOLDER = "/usr/share/fonts/truetype/dejavu"
BOLD_FONT = os.path.join(FONT_FOLDER, "DejaVuSans-Bold.ttf")
# Its "l" has a foot, so "Cl" cannot be read as "CI".
BOLD_MONO_FONT = os.path.join(FONT_FOLDER, "DejaVuSansMono-Bold.ttf")

FACE_SIZE = (50, 50)
FACE_CENTRE = 25.0
FACE_RADIUS = 23.0
# Both rings cover radius 20..21, so pixel 25,4 (and 4,25) is light on every lit face
# and dark on every unlit one, whatever the symbol: the screenshot tests sample it.
LIT_RIM = (19.5, 23.0)
UNLIT_RING = (19.75, 21.75)


class Mask:
    """Coverage of one colour, drawn at SCALE times the picture size.

    Coordinates are picture pixels measured from the top-left edge, so a box (x0, y0, x1, y1)
    covers columns x0..x1-1 and a disc at (25, 25) sits in the middle of a 50 x 50 tile.
    """

    def __init__(self, size, image=None):
        self.size = size
        self.image = image if image is not None else Image.new("L", (size[0] * SCALE, size[1] * SCALE), 0)
        self.draw = ImageDraw.Draw(self.image)

    @staticmethod
    def scaled(value):
        return int(round(value * SCALE))

    def box(self, x0, y0, x1, y1):
        return [self.scaled(x0), self.scaled(y0), self.scaled(x1) - 1, self.scaled(y1) - 1]

    def rectangle(self, box, value=255):
        self.draw.rectangle(self.box(*box), fill=value)

    def rounded_rectangle(self, box, radius, value=255):
        self.draw.rounded_rectangle(self.box(*box), radius=self.scaled(radius), fill=value)

    def rounded_outline(self, box, radius, width):
        self.draw.rounded_rectangle(self.box(*box), radius=self.scaled(radius), outline=255,
                                    width=self.scaled(width))

    def ellipse(self, box, value=255):
        self.draw.ellipse(self.box(*box), fill=value)

    def disc(self, centre_x, centre_y, radius, value=255):
        self.ellipse((centre_x - radius, centre_y - radius, centre_x + radius, centre_y + radius), value)

    def ring(self, centre_x, centre_y, inner_radius, outer_radius):
        self.disc(centre_x, centre_y, outer_radius)
        self.disc(centre_x, centre_y, inner_radius, value=0)

    def polygon(self, points, value=255):
        self.draw.polygon([(self.scaled(x), self.scaled(y)) for x, y in points], fill=value)

    def stroke(self, points, width):
        """A line through the points with round joints and round ends, like a pen stroke."""
        self.draw.line([(self.scaled(x), self.scaled(y)) for x, y in points],
                       fill=255, width=self.scaled(width), joint="curve")
        for x, y in (points[0], points[-1]):
            self.disc(x, y, width / 2)

    def arc(self, centre_x, centre_y, radius, start_degrees, end_degrees, width):
        """A band of the given width centred on a circle, clockwise from start to end
        (0 degrees points right; the y axis points down, so 90 degrees points down)."""
        outer = radius + width / 2
        self.draw.arc(self.box(centre_x - outer, centre_y - outer, centre_x + outer, centre_y + outer),
                      start_degrees, end_degrees, fill=255, width=self.scaled(width))

    def ellipse_outline(self, centre_x, centre_y, radius_x, radius_y, width):
        self.draw.ellipse(self.box(centre_x - radius_x, centre_y - radius_y,
                                   centre_x + radius_x, centre_y + radius_y),
                          outline=255, width=self.scaled(width))

    def place(self, ink, centre_x, centre_y):
        """Puts a cropped SCALE-sized ink picture with its middle at the given point."""
        left = self.scaled(centre_x) - ink.width // 2
        top = self.scaled(centre_y) - ink.height // 2
        self.image.paste(255, (left, top), ink)

    def rotated(self, degrees, centre):
        pivot = (self.scaled(centre[0]), self.scaled(centre[1]))
        return Mask(self.size, self.image.rotate(degrees, resample=Image.Resampling.BICUBIC, center=pivot))

    def add(self, other):
        self.image = ImageChops.lighter(self.image, other.image)
        self.draw = ImageDraw.Draw(self.image)

    def smoothed(self, radius):
        """Rounds every corner, convex and concave, by about radius pixels.

        Blurring and cutting at half coverage keeps straight edges where they are but pulls
        sharp corners in and fills sharp notches, so joined shapes read as one moulded piece.
        """
        blurred = self.image.filter(ImageFilter.GaussianBlur(radius * SCALE))
        return Mask(self.size, blurred.point(lambda value: 255 if value >= 128 else 0))

    def coverage(self):
        return self.image.resize((self.size[0] * PIXEL_RATIO, self.size[1] * PIXEL_RATIO), Image.Resampling.LANCZOS)


def paint(picture, mask, colour):
    picture.paste(colour, (0, 0), mask.coverage())


def blank(size, colour=DARK):
    return Image.new("RGB", (size[0] * PIXEL_RATIO, size[1] * PIXEL_RATIO), colour)


# ---------------------------------------------------------------- lettering

def text_ink(text, size_in_pixels, font_file=BOLD_FONT):
    """The text drawn at SCALE, cropped to its ink, so it can be centred by what shows."""
    typeface = ImageFont.truetype(font_file, Mask.scaled(size_in_pixels))
    _, _, right, bottom = typeface.getbbox(text)
    canvas = Image.new("L", (right + 4, bottom + 4), 0)
    ImageDraw.Draw(canvas).text((0, 0), text, font=typeface, fill=255)
    return canvas.crop(canvas.getbbox())


def formula_ink(base, superscript, size_in_pixels):
    """Letters with a raised smaller index after them, written as chemists write sp2."""
    base_ink = text_ink(base, size_in_pixels)
    index_ink = text_ink(superscript, size_in_pixels * 0.62)
    gap = Mask.scaled(1)
    rise = Mask.scaled(2.5)
    width = base_ink.width + gap + index_ink.width
    height = base_ink.height + rise
    canvas = Image.new("L", (width, height), 0)
    canvas.paste(base_ink, (0, rise))
    canvas.paste(index_ink, (base_ink.width + gap, 0))
    return canvas


def fitted_text_ink(text, size_in_pixels, max_width, font_file=BOLD_FONT):
    """The text at the given size, or smaller if it would be wider than max_width pixels."""
    ink = text_ink(text, size_in_pixels, font_file)
    while ink.width > Mask.scaled(max_width):
        size_in_pixels -= 0.5
        ink = text_ink(text, size_in_pixels, font_file)
    return ink


# ---------------------------------------------------------------- button symbols
# Each draws its symbol into a 50 x 50 mask, inside the disc of radius ~18 that both
# faces leave free of rings.

def chevron_left(mask):
    mask.stroke([(29.5, 13.5), (18.5, 25.0), (29.5, 36.5)], width=5.0)


def chevron_right(mask):
    mask.stroke([(20.5, 13.5), (31.5, 25.0), (20.5, 36.5)], width=5.0)


def question_mark(mask):
    mask.place(text_ink("?", 30), FACE_CENTRE, FACE_CENTRE)


def open_door(mask):
    # The doorway stands to the right; its leaf swings out towards the viewer on the left
    # hinge, so its free edge looks taller than the frame.
    frame = (21.0, 12.5, 34.5, 37.5)
    mask.rectangle((frame[0], frame[1], frame[2], frame[1] + 2.0))
    mask.rectangle((frame[2] - 2.0, frame[1], frame[2], frame[3]))
    mask.rectangle((frame[0] - 0.5, frame[3] - 1.5, frame[2] + 2.0, frame[3] + 0.5))
    mask.polygon([(frame[0] + 1.0, frame[1]), (13.5, 10.5), (13.5, 39.5), (frame[0] + 1.0, frame[3])])
    mask.disc(16.0, 26.0, 1.5, value=0)


def letters(text, size, font_file=BOLD_FONT):
    def draw(mask):
        mask.place(fitted_text_ink(text, size, max_width=31, font_file=font_file), FACE_CENTRE, FACE_CENTRE)
    return draw


def formula(base, superscript):
    def draw(mask):
        mask.place(formula_ink(base, superscript, 17), FACE_CENTRE, FACE_CENTRE)
    return draw


def play_triangle(mask):
    # Its weight sits left of the tip, so it is shifted right to look centred in the disc.
    mask.polygon([(18.0, 13.0), (36.0, 25.0), (18.0, 37.0)])


def pause_bars(mask):
    mask.rounded_rectangle((16.5, 14.0, 22.5, 36.0), radius=1.0)
    mask.rounded_rectangle((27.5, 14.0, 33.5, 36.0), radius=1.0)


def stop_square(mask):
    mask.rounded_rectangle((16.0, 16.0, 34.0, 34.0), radius=1.5)


def step_back(mask):
    # A bar with a triangle pointing left at it: back to the previous step.
    mask.rounded_rectangle((14.5, 14.0, 18.5, 36.0), radius=1.0)
    mask.polygon([(35.5, 14.0), (19.5, 25.0), (35.5, 36.0)])


def step_forward(mask):
    mask.polygon([(14.5, 14.0), (30.5, 25.0), (14.5, 36.0)])
    mask.rounded_rectangle((31.5, 14.0, 35.5, 36.0), radius=1.0)


def replay_arrow(mask):
    """A circle running clockwise, open at the top right, with an arrowhead at its end
    pointing on round the circle: play the same step again."""
    # The head makes the top heavier, so the circle sits a pixel below the middle.
    centre_x, centre_y = FACE_CENTRE, FACE_CENTRE + 1.0
    radius, width = 11.0, 4.5
    start, end = -45.0, 255.0
    mask.arc(centre_x, centre_y, radius, start, end, width)
    mask.disc(centre_x + radius * math.cos(math.radians(start)),
              centre_y + radius * math.sin(math.radians(start)), width / 2)
    # At the end the head stands across the band and points along the clockwise tangent.
    outward = (math.cos(math.radians(end)), math.sin(math.radians(end)))
    ahead = (-outward[1], outward[0])
    end_x = centre_x + radius * outward[0]
    end_y = centre_y + radius * outward[1]
    half_base, length = 6.5, 8.0
    mask.polygon([
        (end_x + half_base * outward[0], end_y + half_base * outward[1]),
        (end_x + length * ahead[0], end_y + length * ahead[1]),
        (end_x - half_base * outward[0], end_y - half_base * outward[1]),
    ])


# ---------------------------------------------------------------- pictures

def button_face(symbol, lit):
    """A round 50 x 50 command face on the dark frame.

    Unlit: light disc, thin dark ring inside its edge, dark symbol. Lit: dark disc with a
    bright rim and a light symbol, so the two can be told apart at a glance and by a test
    sampling the rim.
    """
    face = blank(FACE_SIZE)
    rings = Mask(FACE_SIZE)
    if lit:
        rings.ring(FACE_CENTRE, FACE_CENTRE, *LIT_RIM)
        paint(face, rings, LIGHT)
    else:
        rings.disc(FACE_CENTRE, FACE_CENTRE, FACE_RADIUS)
        paint(face, rings, LIGHT)
        ring = Mask(FACE_SIZE)
        ring.ring(FACE_CENTRE, FACE_CENTRE, *UNLIT_RING)
        paint(face, ring, DARK)
    symbol_mask = Mask(FACE_SIZE)
    symbol(symbol_mask)
    paint(face, symbol_mask, LIGHT if lit else DARK)
    return face


def fold_out_handle():
    """10 x 50: a column of six light dots on dark, the grip at either window edge."""
    size = (10, 50)
    picture = blank(size)
    dots = Mask(size)
    for row in range(6):
        dots.disc(5.0, 5.0 + 8.0 * row, 1.8)
    paint(picture, dots, LIGHT)
    return picture


def atom_emblem():
    """50 x 50: a light disc with a dark ring and the course's three sp2 hybrid orbitals round
    the nucleus, in dark: the application icon's drawing in the emblem's colours. Not a
    planetary atom with orbits, which the first lesson explains is the wrong picture."""
    picture = blank(FACE_SIZE)
    disc = Mask(FACE_SIZE)
    disc.disc(FACE_CENTRE, FACE_CENTRE, 23.5)
    paint(picture, disc, LIGHT)
    unit = FACE_SIZE[0] / ICON_UNITS
    drawing = Mask(FACE_SIZE)
    drawing.ring(FACE_CENTRE, FACE_CENTRE, 21.5, 22.5)
    for lobe in ICON_LOBES:
        drawing.polygon([(x * unit, y * unit) for x, y in lobe_outline(*lobe)])
    drawing.disc(FACE_CENTRE, FACE_CENTRE, ICON_CORE * unit, value=0)
    drawing.disc(FACE_CENTRE, FACE_CENTRE, 2.2)
    paint(picture, drawing, DARK)
    return picture


def window_background(size, outline_box, outline_radius, light_fields):
    """A dark window picture with light fields and a thin light line inside the outline.

    outline_box and outline_radius give the window's rounded outline; the line follows it
    4 px inside, which frames the window without touching any control.
    """
    picture = blank(size)
    frame_line = Mask(size)
    x0, y0, x1, y1 = outline_box
    frame_line.rounded_outline((x0 + 3.5, y0 + 3.5, x1 - 3.5, y1 - 3.5), outline_radius - 3.5, width=1.0)
    paint(picture, frame_line, LIGHT)
    paint(picture, light_fields, LIGHT)
    return picture


def title_bar(mask, box):
    """A light bar with fully rounded ends, behind a window's heading and glyphs."""
    mask.rounded_rectangle(box, radius=(box[3] - box[1]) / 2)


def main_window_background():
    """542 x 550: title bar and a folder-shaped content field for the lesson view.

    The folder's raised tab fills the gap between the top buttons and the emblem; a small
    tab below the body at the right balances the status line on the left.
    """
    size = (542, 550)
    fields = Mask(size)
    title_bar(fields, (140, 7, 526, 37))
    folder = Mask(size)
    folder.rounded_rectangle((27, 107, 525, 520), radius=14)
    folder.polygon([(239, 112), (252, 56), (449, 56), (462, 112)])
    folder.rounded_rectangle((400, 500, 506, 535), radius=5)
    fields.add(folder.smoothed(3.0))
    return window_background(size, (2, 1, 542, 550), 25, fields)


def help_window_background():
    """410 x 390: title bar and the field behind the help text; buttons sit below on dark."""
    size = (410, 390)
    fields = Mask(size)
    title_bar(fields, (18, 6, 393, 37))
    fields.rounded_rectangle((22, 40, 390, 338), radius=12)
    return window_background(size, (2, 2, 410, 390), 25, fields)


def about_window_background():
    """360 x 250: title bar and the field behind the labels and the emblem panel."""
    size = (360, 250)
    fields = Mask(size)
    title_bar(fields, (16, 10, 347, 41))
    fields.rounded_rectangle((14, 44, 347, 187), radius=10)
    return window_background(size, (2, 2, 358, 247), 15, fields)


def viewer_window_background():
    """640 x 523: title bar and a light frame round the video panel, which stays dark."""
    size = (640, 523)
    fields = Mask(size)
    title_bar(fields, (40, 9, 626, 38))
    fields.rounded_rectangle((13, 47, 628, 462), radius=9)
    fields.rectangle((20, 54, 620, 454), value=0)
    return window_background(size, (1, 1, 641, 524), 25, fields)


def electron_window_background():
    """600 x 460: the electron promotion window. A title bar and one large field, on which
    the program draws the orbital boxes; the three step buttons and the status line sit
    below it on the dark frame."""
    size = (600, 460)
    fields = Mask(size)
    title_bar(fields, (40, 8, 586, 37))
    fields.rounded_rectangle((16, 44, 585, 375), radius=12)
    return window_background(size, (1, 1, 601, 461), 25, fields)


def dialog_button(size, caption):
    """A rounded dark button face with a light rim and a white caption, for the help and
    about windows, which lay it on their dark frame."""
    picture = blank(size)
    width, height = size
    rim = Mask(size)
    rim.rounded_outline((0.5, 0.5, width - 0.5, height - 0.5), radius=11, width=1.5)
    paint(picture, rim, LIGHT)
    lettering = Mask(size)
    lettering.place(fitted_text_ink(caption, 13, max_width=width - 18), width / 2, height / 2)
    paint(picture, lettering, WHITE)
    return picture


def close_glyph():
    """15 x 15: a dark diagonal cross on light, kept in the top-left 14 x 14 that shows."""
    size = (15, 15)
    picture = blank(size, LIGHT)
    cross = Mask(size)
    cross.stroke([(3.0, 3.0), (11.0, 11.0)], width=2.0)
    cross.stroke([(11.0, 3.0), (3.0, 11.0)], width=2.0)
    paint(picture, cross, DARK)
    return picture


def minimise_glyph():
    """15 x 15: a dark bar low in a light square, like a window lowered to the task bar."""
    size = (15, 15)
    picture = blank(size, LIGHT)
    bar = Mask(size)
    bar.rectangle((3, 9, 11, 11))
    paint(picture, bar, DARK)
    return picture


def silhouette(size):
    """A neutral head-and-shoulders shape, dark on light, as an 8-bit palettised picture.

    The palette holds 256 steps from light to dark and each pixel's index is its coverage,
    so the anti-aliased edge keeps its full smoothness in 8 bits.
    """
    width, height = size
    unit = min(width, 0.8 * height)
    centre_x = width / 2
    head_y = 0.37 * height
    shape = Mask(size)
    head_width, head_height = 0.19 * unit, 0.245 * unit
    shape.ellipse((centre_x - head_width, head_y - head_height, centre_x + head_width, head_y + head_height))
    neck_top = head_y + 0.1 * unit
    shape.rectangle((centre_x - 0.1 * unit, neck_top, centre_x + 0.1 * unit, neck_top + 0.3 * unit))
    # The top half of a wide ellipse gives the shoulders their slope; below its middle
    # the body goes straight down past the bottom edge.
    shoulders_top = head_y + 0.3 * unit
    half_width = 0.47 * unit
    half_height = 0.3 * unit
    shoulders_middle = shoulders_top + half_height
    shape.ellipse((centre_x - half_width, shoulders_top, centre_x + half_width, shoulders_middle + half_height))
    shape.rectangle((centre_x - half_width, shoulders_middle, centre_x + half_width, height))
    coverage = shape.smoothed(0.025 * unit).coverage()
    picture = coverage.convert("P")
    picture.putpalette(light_to_dark_palette())
    return picture


def light_to_dark_palette():
    palette = []
    for index in range(256):
        palette.extend(round(light + (dark - light) * index / 255) for light, dark in zip(LIGHT, DARK))
    return palette


# ---------------------------------------------------------------- application icon

ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)
ICON_UNITS = 256.0  # the icon is designed on a 256 x 256 grid and scaled to each size
ICON_DISC = 120.0
ICON_RING = (110.0, 116.0)
ICON_CORE = 17.0     # the dark gap round the nucleus, where the lobes' tips meet
ICON_NUCLEUS = 9.0
# Three sp2 hybrid orbitals at 120 degrees (one pointing up), each with its small back lobe
# between the other two: (direction in degrees, length, half opening at the tip in degrees).
ICON_LOBES = ([(angle, 104.0, 50.0) for angle in (90, 210, 330)]
              + [(angle, 46.0, 24.0) for angle in (270, 30, 150)])


def lobe_outline(angle_degrees, length, half_opening, steps=48):
    """A hybrid orbital lobe on the icon grid, a teardrop with its tip at the nucleus: the
    polar curve r = length * cos(90 t / half_opening)^1.5 for |t| < half_opening, turned to
    point at the angle (counter-clockwise from the right)."""
    points = []
    for step in range(steps + 1):
        t = -half_opening + 2.0 * half_opening * step / steps
        radius = length * max(0.0, math.cos(math.radians(90.0 * t / half_opening))) ** 1.5
        direction = math.radians(angle_degrees + t)
        points.append((ICON_UNITS / 2 + radius * math.cos(direction),
                       ICON_UNITS / 2 - radius * math.sin(direction)))
    return points


def application_icon(size):
    """size x size, transparent outside a dark disc: a light ring and the three sp2 hybrid
    orbitals of the course round a light nucleus, in the skin's two blues."""
    unit = size / ICON_UNITS
    centre = ICON_UNITS / 2 * unit
    picture = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    disc = Mask((size, size))
    disc.disc(centre, centre, ICON_DISC * unit)
    picture.paste(DARK + (255,), (0, 0), disc.coverage())
    drawing = Mask((size, size))
    drawing.ring(centre, centre, ICON_RING[0] * unit, ICON_RING[1] * unit)
    for lobe in ICON_LOBES:
        drawing.polygon([(x * unit, y * unit) for x, y in lobe_outline(*lobe)])
    drawing.disc(centre, centre, ICON_CORE * unit, value=0)
    drawing.disc(centre, centre, ICON_NUCLEUS * unit)
    picture.paste(LIGHT + (255,), (0, 0), drawing.coverage())
    return picture


def svg_colour(colour):
    return "#%02x%02x%02x" % colour


def application_icon_svg():
    """The same icon as scalable SVG text, from the same geometry."""
    centre = ICON_UNITS / 2
    lobes = "\n".join(
        '    <path d="M ' + " L ".join(f"{x:.2f},{y:.2f}" for x, y in lobe_outline(*lobe)) + ' Z"/>'
        for lobe in ICON_LOBES)
    ring = (ICON_RING[0] + ICON_RING[1]) / 2
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">\n'
            f'  <circle cx="{centre:g}" cy="{centre:g}" r="{ICON_DISC:g}" fill="{svg_colour(DARK)}"/>\n'
            f'  <circle cx="{centre:g}" cy="{centre:g}" r="{ring:g}" fill="none" stroke="{svg_colour(LIGHT)}"'
            f' stroke-width="{ICON_RING[1] - ICON_RING[0]:g}"/>\n'
            f'  <g fill="{svg_colour(LIGHT)}">\n{lobes}\n  </g>\n'
            f'  <circle cx="{centre:g}" cy="{centre:g}" r="{ICON_CORE:g}" fill="{svg_colour(DARK)}"/>\n'
            f'  <circle cx="{centre:g}" cy="{centre:g}" r="{ICON_NUCLEUS:g}" fill="{svg_colour(LIGHT)}"/>\n'
            '</svg>\n')


# ---------------------------------------------------------------- output

def save_jpeg(picture, path):
    picture.save(path, "JPEG", quality=92, progressive=True, optimize=True, subsampling=0)


def save_bmp(picture, path):
    # An RGB picture is written 24 bits per pixel, a palettised one 8 bits with its
    # colour table; both uncompressed and bottom-up.
    picture.save(path, "BMP")


def save_png(picture, path):
    picture.save(path, "PNG", optimize=True)


def save_svg(text, path):
    with open(path, "w", encoding="ascii", newline="\n") as out:
        out.write(text)


def save(picture, path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    savers = {".jpg": save_jpeg, ".png": save_png, ".svg": save_svg}
    savers.get(os.path.splitext(path)[1], save_bmp)(picture, path)


SHELL = "shell/pictures"
SKIN = "skin/pictures"
VIEWER = "viewer/pictures"
Q7 = "q7/pictures"
# The application icon: the menu's hicolor icons and the programs' window icons.
ICONS = "package/icons"

ELEMENT_S = letters("S", 26)
ELEMENT_CL = letters("Cl", 24, BOLD_MONO_FONT)

# (folder, lit name, unlit name, symbol): the lit face shows while the pointer is over it.
BUTTON_FACES = [
    (SHELL, "i1.jpg", "ii1.jpg", chevron_left),
    (SHELL, "i2.jpg", "ii2.jpg", chevron_right),
    (SHELL, "i3.jpg", "ii3.jpg", question_mark),
    (SHELL, "i4.jpg", "ii4.jpg", open_door),
    (SHELL, "l1.bmp", "li1.bmp", letters("SP", 19)),
    (SHELL, "l2.jpg", "li2.jpg", formula("SP", "2")),
    (SHELL, "l3.jpg", "li3.jpg", formula("SP", "3")),
    (SHELL, "l4.jpg", "li4.jpg", letters("ВВ", 19)),
    (SHELL, "r1.jpg", "ri1.jpg", ELEMENT_S),
    (SHELL, "r2.jpg", "ri2.jpg", ELEMENT_CL),
    (SHELL, "r3.jpg", "ri3.jpg", letters("T", 26)),
    (VIEWER, "i1.jpg", "ii1.jpg", play_triangle),
    (VIEWER, "i2.jpg", "ii2.jpg", stop_square),
    (VIEWER, "i3.jpg", "ii3.jpg", pause_bars),
    (Q7, "i1.jpg", "ii1.jpg", step_back),
    (Q7, "i2.jpg", "ii2.jpg", replay_arrow),
    (Q7, "i3.jpg", "ii3.jpg", step_forward),
    # The element switches look like the lesson window's, so the two read as one control.
    (Q7, "s.jpg", "si.jpg", ELEMENT_S),
    (Q7, "cl.jpg", "cli.jpg", ELEMENT_CL),
]

PICTURES = [
    (SHELL, "fon.jpg", main_window_background),
    (SHELL, "dots.jpg", fold_out_handle),
    (SHELL, "emblem.bmp", atom_emblem),
    (SHELL, "fon2.jpg", help_window_background),
    (SHELL, "sbabout.bmp", lambda: dialog_button((120, 41), "О программе")),
    (SHELL, "sbclose.bmp", lambda: dialog_button((120, 42), "Закрыть")),
    (SHELL, "about.jpg", about_window_background),
    (SHELL, "silhouette1.bmp", lambda: silhouette((360, 447))),
    (SHELL, "silhouette2.bmp", lambda: silhouette((407, 576))),
    (SKIN, "close.jpg", close_glyph),
    (SKIN, "min.jpg", minimise_glyph),
    (VIEWER, "fon.jpg", viewer_window_background),
    (Q7, "fon.jpg", electron_window_background),
]


def all_pictures():
    """Every picture of the skin and the application icon as (path relative to the
    repository root, image; SVG text for the scalable icon)."""
    for folder, lit_name, unlit_name, symbol in BUTTON_FACES:
        yield f"{folder}/{lit_name}", button_face(symbol, lit=True)
        yield f"{folder}/{unlit_name}", button_face(symbol, lit=False)
    for folder, name, draw in PICTURES:
        yield f"{folder}/{name}", draw()
    for size in ICON_SIZES:
        yield f"{ICONS}/ulix-{size}.png", application_icon(size)
    yield f"{ICONS}/ulix.svg", application_icon_svg()


def main():
    default_root = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=default_root,
                        help="folder that receives shell/, skin/, viewer/, q7/ and package/ (default: the repository)")
    root = parser.parse_args().root
    for relative_path, picture in all_pictures():
        save(picture, os.path.join(root, relative_path))
        print(relative_path)


if __name__ == "__main__":
    main()
