"""The thumb of a settings switch with its own mark."""

from switch_art import THUMB, thumb

SIZE = (THUMB, THUMB)
draw = thumb("")
