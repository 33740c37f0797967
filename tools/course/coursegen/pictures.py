"""Button faces for the help pages.

The skin's own faces (shell/pictures/) are copied into html/img/ when they
exist, so the help shows the very buttons of the window. Until they exist, the
help shows stand-ins drawn here, and still works.
"""

import shutil
from dataclasses import dataclass
from pathlib import Path

from .svg import SvgDrawing

DARK = "#4459AC"
LIGHT = "#C1D4FF"


@dataclass
class ButtonPicture:
    skin_file: str  # name in shell/pictures/
    label: str  # what the stand-in shows
    shown_as: str = ""  # file name below html/img/, set by provide_pictures

    @property
    def stand_in_file(self):
        return "button-" + self.skin_file.rsplit(".", 1)[0] + ".svg"


TOP_ROW = {
    "back": ButtonPicture("ii1.jpg", "\u2039"),
    "forward": ButtonPicture("ii2.jpg", "\u203a"),
    "help": ButtonPicture("ii3.jpg", "?"),
    "exit": ButtonPicture("ii4.jpg", "\u00d7"),
}
LEFT_PANEL = {
    "sp1": ButtonPicture("li1.bmp", "SP"),
    "sp2": ButtonPicture("li2.jpg", "SP2"),
    "sp3": ButtonPicture("li3.jpg", "SP3"),
    "valence": ButtonPicture("li4.jpg", "ВВ"),
}
RIGHT_PANEL = {
    "sulfur": ButtonPicture("ri1.jpg", "S"),
    "chlorine": ButtonPicture("ri2.jpg", "Cl"),
    "test": ButtonPicture("ri3.jpg", "T"),
}
HANDLE = ButtonPicture("dots.jpg", "")


def all_pictures():
    return [*TOP_ROW.values(), *LEFT_PANEL.values(), *RIGHT_PANEL.values(), HANDLE]


def stand_in_button(label):
    drawing = SvgDrawing(50, 50, label or "полоска")
    drawing.rectangle(0, 0, 50, 50, DARK)
    drawing.circle(25, 25, 23, LIGHT)
    drawing.circle(25, 25, 21, "none", stroke=DARK, width=1.5)
    size = 24 if len(label) == 1 else 15 if len(label) == 2 else 12
    drawing.text(25, 25 + size * 0.36, label, size=size, weight="bold", colour=DARK)
    return drawing


def stand_in_handle():
    drawing = SvgDrawing(10, 50, "полоска")
    drawing.rectangle(0, 0, 10, 50, DARK)
    for index in range(6):
        drawing.circle(5, 5 + index * 8, 1.6, LIGHT)
    return drawing


def provide_pictures(skin_folder, image_folder):
    """Copies each face that exists, draws a stand-in for each that does not; returns the missing ones."""
    missing = []
    for picture in all_pictures():
        source = Path(skin_folder) / picture.skin_file
        if source.is_file():
            shutil.copyfile(source, Path(image_folder) / picture.skin_file)
            picture.shown_as = picture.skin_file
        else:
            drawing = stand_in_handle() if picture is HANDLE else stand_in_button(picture.label)
            (Path(image_folder) / picture.stand_in_file).write_bytes(drawing.render())
            picture.shown_as = picture.stand_in_file
            missing.append(picture.skin_file)
    return missing
