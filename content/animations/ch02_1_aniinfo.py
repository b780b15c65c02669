"""The runner's run, jump, slide, rail and crash animations for "ch02"."""

from runner_art import animation_file


def animation():
    return animation_file("ch02", 1)
