"""Drawing helpers shared by the character, pet and effect sheets.

A Pen draws on a Canvas through a transform (squash about a pivot, then a
turn about it, then a shift), so a whole figure can lean, spin or flatten
without the cost of a turned layer: every shape becomes a polygon whose
points are moved. The outline keeps its 2 points whatever the squash.
"""

import math

from contentkit.canvas import OUTLINE

OVAL_POINTS = 40


class Pen:
    """Draws on `c` with points turned by `angle` degrees (counter-clockwise
    as seen) about `pivot`, after a squash of (sx, sy) about it, then moved
    by `shift`."""

    def __init__(self, c, pivot=(0.0, 0.0), angle=0.0, sx=1.0, sy=1.0, shift=(0.0, 0.0)):
        self.c = c
        self.pivot = pivot
        self.sx = sx
        self.sy = sy
        self.shift = shift
        radians = math.radians(angle)
        self.cos = math.cos(radians)
        self.sin = math.sin(radians)

    def pt(self, x, y):
        px, py = self.pivot
        dx = (x - px) * self.sx
        dy = (y - py) * self.sy
        # y grows downwards, so a counter-clockwise turn as seen is this way round.
        return (px + dx * self.cos + dy * self.sin + self.shift[0],
                py - dx * self.sin + dy * self.cos + self.shift[1])

    def polygon(self, points, fill, outline="outline", width=OUTLINE):
        self.c.polygon([self.pt(x, y) for x, y in points], fill, outline=outline, width=width)

    def oval(self, cx, cy, rx, ry, fill, angle=0.0, outline="outline", width=OUTLINE):
        """An ellipse turned by `angle` degrees about its own centre."""
        self.polygon(oval_points(cx, cy, rx, ry, angle), fill, outline, width)

    def highlight(self, cx, cy, rx, ry, angle=0.0, colour="highlight"):
        self.oval(cx, cy, rx, ry, colour, angle, outline=None)

    def line(self, points, colour="outline", width=OUTLINE):
        self.c.line([self.pt(x, y) for x, y in points], colour, width)

    def star(self, cx, cy, outer, inner, fill, points=5, rotate=0.0, outline="outline", width=OUTLINE):
        self.polygon(star_points(cx, cy, outer, inner, points, rotate), fill, outline, width)


def oval_points(cx, cy, rx, ry, angle=0.0, count=OVAL_POINTS):
    radians = math.radians(angle)
    cos, sin = math.cos(radians), math.sin(radians)
    points = []
    for i in range(count):
        t = 2.0 * math.pi * i / count
        x, y = rx * math.cos(t), ry * math.sin(t)
        points.append((cx + x * cos + y * sin, cy - x * sin + y * cos))
    return points


def star_points(cx, cy, outer, inner, points=5, rotate=0.0):
    corners = []
    for i in range(points * 2):
        angle = math.radians(rotate) - math.pi / 2 + i * math.pi / points
        radius = outer if i % 2 == 0 else inner
        corners.append((cx + radius * math.cos(angle), cy + radius * math.sin(angle)))
    return corners


def arc_points(cx, cy, r, start, end, count=16):
    """Points along a circle from `start` to `end` degrees (0 = right, counter-clockwise as seen)."""
    return [(cx + r * math.cos(math.radians(start + (end - start) * i / count)),
             cy - r * math.sin(math.radians(start + (end - start) * i / count))) for i in range(count + 1)]


def glow(c, cx, cy, radius, colours, rings=4):
    """A soft halo: translucent discs from the rim inwards, no outline."""
    for ring in range(rings):
        r = radius * (1.0 - ring / float(rings + 1))
        colour = colours[ring % len(colours)]
        c.circle(cx, cy, r, colour, outline=None)


def sparkle(c, cx, cy, size, fill="white", outline="outline", width=1.0):
    """A four-pointed twinkle."""
    c.polygon(star_points(cx, cy, size, size * 0.32, points=4), fill, outline=outline, width=width)
