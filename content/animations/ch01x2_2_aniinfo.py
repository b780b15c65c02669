"""The runner's fever animations for "ch01x2"."""

from runner_art import animation_file


def animation():
    return animation_file("ch01x2", 2)
