"""The turning timer of the loading screens: twelve frames of a ring of
dots, one of them lit and larger, going round clockwise."""

import math

SIZE = 24
DOTS = 12


def frame(lit):
    def draw(c):
        centre = SIZE / 2.0
        for i in range(DOTS):
            # Dot 0 at the top; frame n lights dot n - 1, and the two before it fade.
            angle = 2.0 * math.pi * i / DOTS
            x = centre + 8.5 * math.sin(angle)
            y = centre - 8.5 * math.cos(angle)
            behind = (lit - i) % DOTS
            if behind == 0:
                c.circle(x, y, 2.6, "white", outline=None)
            elif behind <= 2:
                c.circle(x, y, 2.2, "white@%d" % (80 - 25 * behind), outline=None)
            else:
                c.circle(x, y, 1.8, "white@30", outline=None)
    return draw


def frames():
    return [{"name": "timer_%02d.png" % (n + 1), "size": (SIZE, SIZE), "draw": frame(n)} for n in range(DOTS)]
