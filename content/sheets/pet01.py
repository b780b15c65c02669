"""The pet "pet01" (content/lib/pet_art.py draws it)."""

from pet_art import sheet_frames


def frames():
    return sheet_frames("pet01")
