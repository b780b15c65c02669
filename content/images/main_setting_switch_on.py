"""The settings switches' on picture, slid under the mask."""

from switch_art import HEIGHT, SIDE, side

SIZE = (SIDE, HEIGHT)
draw = side(True)
