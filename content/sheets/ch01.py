"""The runner "ch01" at its normal size (content/lib/runner_art.py draws it)."""

from runner_art import sheet_frames


def frames():
    return sheet_frames("ch01")
