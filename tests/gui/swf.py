"""Small Flash movies for the tests, written as the file format gives them: an uncompressed
movie whose stage has a background colour and whose frames each show one filled rectangle,
in the colour of that frame, so that a test tells from the screen that the movie is shown and
that its frames go on."""
import math
import struct


class Bits:
    """The format's bit fields, written from the most significant bit, padded to a byte."""

    def __init__(self):
        self.bits = []

    def unsigned(self, value, count):
        self.bits += [(value >> (count - 1 - index)) & 1 for index in range(count)]

    def signed(self, value, count):
        self.unsigned(value & ((1 << count) - 1), count)

    def data(self):
        padded = self.bits + [0] * (-len(self.bits) % 8)
        return bytes(int("".join(map(str, padded[index:index + 8])), 2) for index in range(0, len(padded), 8))


def signed_bits(*values):
    return max(value.bit_length() for value in values) + 1 if any(values) else 1


def rectangle(left, right, top, bottom):
    """A RECT in twips."""
    bits = Bits()
    count = signed_bits(left, right, top, bottom)
    bits.unsigned(count, 5)
    for value in (left, right, top, bottom):
        bits.signed(value, count)
    return bits.data()


def tag(code, body):
    if len(body) < 63:
        return struct.pack("<H", code << 6 | len(body)) + body
    return struct.pack("<HI", code << 6 | 0x3F, len(body)) + body


def filled_rectangle_shape(shape_id, width, height, colour):
    """DefineShape: a rectangle of `width` x `height` twips from the origin, filled with `colour`."""
    body = struct.pack("<H", shape_id) + rectangle(0, width, 0, height)
    body += bytes([1, 0x00, *colour])  # one solid fill style
    body += bytes([0])                 # no line styles
    bits = Bits()
    bits.unsigned(1, 4)  # fill style index bits
    bits.unsigned(0, 4)  # line style index bits
    # A style change: move to the origin and take fill style 1.
    bits.unsigned(0, 1)
    bits.unsigned(0b00101, 5)  # no new styles, no line style, fill style 1, no fill style 0, move to
    bits.unsigned(1, 5)
    bits.signed(0, 1)
    bits.signed(0, 1)
    bits.unsigned(1, 1)
    for dx, dy in ((width, 0), (0, height), (-width, 0), (0, -height)):
        count = max(signed_bits(dx, dy), 2)
        bits.unsigned(1, 1)  # an edge
        bits.unsigned(1, 1)  # straight
        bits.unsigned(count - 2, 4)
        bits.unsigned(0, 1)  # a vertical or horizontal line
        bits.unsigned(1 if dx == 0 else 0, 1)
        bits.signed(dy if dx == 0 else dx, count)
    bits.unsigned(0, 6)  # the end of the shape
    return tag(2, body + bits.data())


def tone(sound_id, seconds=1.0, frequency=440, rate=22050):
    """DefineSound: a sine tone, uncompressed 16-bit mono samples at 22 kHz."""
    count = int(seconds * rate)
    samples = b"".join(struct.pack("<h", int(12000 * math.sin(2 * math.pi * frequency * index / rate)))
                       for index in range(count))
    return tag(14, struct.pack("<HBI", sound_id, 0x3A, count) + samples)


def movie(width, height, background, frame_colours, frame_rate=4, sound=False):
    """The bytes of a movie `width` x `height` pixels: its stage of `background` colour, and each
    frame showing a rectangle of a quarter of the stage, in the middle, in that frame's colour;
    with `sound`, a tone that starts in the first frame and repeats for a minute."""
    twips_w, twips_h = width * 20, height * 20
    tags = tag(9, bytes(background))
    if sound:
        tags += tone(100) + tag(15, struct.pack("<HBH", 100, 0x04, 60))  # StartSound, looping
    for index, colour in enumerate(frame_colours):
        shape_id = index + 1
        tags += filled_rectangle_shape(shape_id, twips_w // 2, twips_h // 2, colour)
        if index:
            tags += tag(28, struct.pack("<H", 1))  # RemoveObject2 at depth 1
        tags += place(shape_id, 1, twips_w // 4, twips_h // 4)  # in the middle of the stage
        tags += tag(1, b"")  # ShowFrame
    tags += tag(0, b"")
    header = rectangle(0, twips_w, 0, twips_h) + struct.pack("<HH", frame_rate << 8, len(frame_colours))
    body = header + tags
    return b"FWS" + bytes([6]) + struct.pack("<I", 8 + len(body)) + body


def place(character_id, depth, x, y):
    """PlaceObject2 of a character at a depth, moved by (x, y) twips."""
    bits = Bits()
    bits.unsigned(0, 1)  # no scale
    bits.unsigned(0, 1)  # no rotation
    count = signed_bits(x, y)
    bits.unsigned(count, 5)
    bits.signed(x, count)
    bits.signed(y, count)
    return tag(26, bytes([0x06]) + struct.pack("<HH", depth, character_id) + bits.data())


STOP = tag(12, bytes([0x07, 0x00]))  # DoAction: stop


def button_movie(width, height, background, before, after):
    """A movie that stands still on its first frame, a rectangle of `before` colour in the middle
    of its stage that is a button; a click on it takes the movie to its second frame, where the
    rectangle has the colour `after`."""
    twips_w, twips_h = width * 20, height * 20
    x, y = twips_w // 4, twips_h // 4
    tags = tag(9, bytes(background))
    tags += filled_rectangle_shape(1, twips_w // 2, twips_h // 2, before)
    # DefineButton: shape 1 in all four states, and on release the action "next frame".
    record = bytes([0x0F]) + struct.pack("<HH", 1, 1) + bytes([0x00])
    tags += tag(7, struct.pack("<H", 2) + record + bytes([0x00]) + bytes([0x04, 0x00]))
    tags += place(2, 1, x, y) + STOP + tag(1, b"")
    tags += filled_rectangle_shape(3, twips_w // 2, twips_h // 2, after)
    tags += tag(28, struct.pack("<H", 1)) + place(3, 1, x, y) + STOP + tag(1, b"")
    tags += tag(0, b"")
    header = rectangle(0, twips_w, 0, twips_h) + struct.pack("<HH", 12 << 8, 2)
    body = header + tags
    return b"FWS" + bytes([6]) + struct.pack("<I", 8 + len(body)) + body
