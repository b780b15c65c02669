"""A soft white dot: particles tint it with their own colours."""

SIZE = (32, 32)
RINGS = 12


def draw(c):
    # Rings from the rim inwards, each a little more opaque: a glow without a gradient fill.
    for ring in range(RINGS):
        radius = 16.0 * (1.0 - ring / float(RINGS))
        c.circle(16, 16, radius, "white@%d" % (8 + ring * 4), outline=None)
