"""The runner "ch02" twice as large: the giant, and every size on 2x screens."""

from runner_art import giant_settings, sheet_frames

SETTINGS = giant_settings()


def frames():
    return sheet_frames("ch02x2")
