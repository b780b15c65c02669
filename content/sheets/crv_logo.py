"""The developer screens' logo: the jelly mascot hops over the words of a
development build, three frames the test logo screen steps through."""

from contentkit import style

from art import sparkle

SIZE = (220, 110)
HOPS = ((0.0, 1.0, 1.0), (-12.0, 0.92, 1.08), (0.0, 1.12, 0.86))


def logo(step):
    lift, sx, sy = HOPS[step]

    def draw(c):
        c.rounded_rect(2, 62, 216, 44, 22, "ui_panel")
        c.text(110, 84, "DEV BUILD", 22, "white", width=2.0)
        c.ellipse(110, 58, 18 * sx, 4, "outline@40", outline=None)
        style.bean(c, 110, 38 + lift, 24 * sx, 34 * sy, "jelly_pink", tilt=-10)
        style.eyes(c, 112, 36 + lift, 8, 2.4)
        if step == 1:
            sparkle(c, 140, 14, 7, "jelly_yellow", width=0.8)
            sparkle(c, 80, 22, 5, "jelly_mint", width=0.8)
    return draw


def frames():
    return [{"name": "crv_logo_%d.png" % step, "size": SIZE, "draw": logo(step)} for step in range(3)]
