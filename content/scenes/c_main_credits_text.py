"""The credits page, which rolls up by itself."""

import scene_kit
from _text_page import page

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
    return scene_kit.document(page(SECTIONS, top=24, bottom=40))
