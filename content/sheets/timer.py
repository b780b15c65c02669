"""The network-wait spinner: twelve frames of a ring of jelly dots with one
bright dot running round, trailing two dimmer ones."""

import math

SIZE = (44, 44)
DOTS = 12


def spinner(step):
    def draw(c):
        c.circle(22, 22, 21.5, "ui_panel")
        for k in range(DOTS):
            a = math.radians(90 - k * 360.0 / DOTS)
            x, y = 22 + math.cos(a) * 14, 22 - math.sin(a) * 14
            behind = (step - k) % DOTS
            if behind == 0:
                c.circle(x, y, 4.2, "jelly_yellow", width=1.2)
            elif behind <= 2:
                c.circle(x, y, 3.6 - behind * 0.4, "jelly_yellow@%d" % (80 - behind * 25), width=1.0)
            else:
                c.circle(x, y, 2.2, "white@25", outline=None)
    return draw


def frames():
    return [{"name": "timer_%02d.png" % (k + 1), "size": SIZE, "draw": spinner(k)} for k in range(DOTS)]
