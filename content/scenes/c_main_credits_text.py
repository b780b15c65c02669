"""The credits page, which rolls up by itself from the moment the popup
has opened. Its first heading starts half way down the area, so the first
lines stay whole in view for the first seconds of the roll."""

import scene_kit
from _text_page import page

# About half the height of the popup's scrolling area.
LEAD_IN = 80

SECTIONS = [
    ("Credits", ""),
    ("Design and programming", "The team"),
    ("Engine", "Our own engine, written for this game"),
    ("Art", "Drawn by our content tools from shapes and colours in the repository"),
    ("Music and sound", "Chiptunes and effects synthesised by our sound builder"),
    ("Fonts", "DejaVu fonts"),
    ("Testing", "Everyone who ran a few thousand test runs"),
    ("", "Thank you for playing!"),
]


def document():
    return scene_kit.document(page(SECTIONS, top=LEAD_IN, bottom=40))
