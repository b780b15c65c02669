"""The game's one palette (content/palette.json) and colour parsing."""

import json
import re

from .errors import ContentError

_HEX = re.compile(r"^#([0-9A-Fa-f]{6})([0-9A-Fa-f]{2})?$")


def parse_hex(text):
    """'#RRGGBB' or '#RRGGBBAA' as an (r, g, b, a) tuple, or None."""
    match = _HEX.match(text)
    if not match:
        return None
    rgb = match.group(1)
    alpha = int(match.group(2), 16) if match.group(2) else 255
    return (int(rgb[0:2], 16), int(rgb[2:4], 16), int(rgb[4:6], 16), alpha)


class Palette:
    """Named colours. A colour is a palette name, '#RRGGBB[AA]', or either of
    those followed by '@' and an opacity in percent ('ui_panel@50')."""

    def __init__(self, colours, source="palette"):
        self.source = source
        self.colours = {}
        for name, value in colours.items():
            rgba = parse_hex(value) if isinstance(value, str) else None
            if rgba is None:
                raise ContentError(source, "colour %r is not '#RRGGBB' or '#RRGGBBAA': %r" % (name, value))
            self.colours[name] = rgba

    @classmethod
    def load(cls, path):
        try:
            with open(path, encoding="utf-8") as f:
                colours = json.load(f)
        except (OSError, ValueError) as e:
            raise ContentError(path, "cannot read the palette: %s" % e)
        if not isinstance(colours, dict):
            raise ContentError(path, "the palette must be an object of colour names")
        return cls(colours, path)

    def names(self):
        return sorted(self.colours)

    def rgba(self, colour, source=None):
        """The (r, g, b, a) of a colour; a tuple or list passes through."""
        if isinstance(colour, (tuple, list)) and len(colour) in (3, 4):
            values = tuple(int(v) for v in colour)
            if any(v < 0 or v > 255 for v in values):
                raise ContentError(source or self.source, "colour %r is outside 0-255" % (colour,))
            return values if len(values) == 4 else values + (255,)
        if not isinstance(colour, str):
            raise ContentError(source or self.source, "not a colour: %r" % (colour,))
        name, _, percent = colour.partition("@")
        rgba = parse_hex(name) if name.startswith("#") else self.colours.get(name)
        if rgba is None:
            raise ContentError(source or self.source,
                               "unknown colour %r (palette names: %s)" % (colour, ", ".join(self.names())))
        if percent:
            try:
                opacity = float(percent)
            except ValueError:
                opacity = -1.0
            if not 0.0 <= opacity <= 100.0:
                raise ContentError(source or self.source, "opacity of %r must be 0-100" % colour)
            rgba = rgba[:3] + (int(round(rgba[3] * opacity / 100.0)),)
        return rgba

    def mix(self, a, b, t):
        """A colour between a (t = 0) and b (t = 1); for palette shifts of themes."""
        ca, cb = self.rgba(a), self.rgba(b)
        return tuple(int(round(x + (y - x) * t)) for x, y in zip(ca, cb))
