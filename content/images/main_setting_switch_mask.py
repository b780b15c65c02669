"""The settings switches' mask (the switch's whole shape)."""

from switch_art import HEIGHT, WIDTH, mask as draw

SIZE = (WIDTH, HEIGHT)
