"""A soft white dot: particles tint it with their own colours. The fever
trail's particles are drawn at up to 32 points, so the fall-off is made of
many thin rings, too fine to show as steps."""

SIZE = (32, 32)
RINGS = 24


def draw(c):
    # Rings from the rim inwards, each adding a little opacity: a glow
    # without a gradient fill, brightest at the heart.
    for ring in range(RINGS):
        radius = 16.0 * (1.0 - ring / float(RINGS))
        c.circle(16, 16, radius, "white@7", outline=None)
    c.circle(16, 16, 4.5, "white@60", outline=None)
