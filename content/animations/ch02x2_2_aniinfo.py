"""The runner's fever animations for "ch02x2"."""

from runner_art import animation_file


def animation():
    return animation_file("ch02x2", 2)
