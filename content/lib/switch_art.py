"""The settings panel's on/off switches. The switch slides its on and off
pictures and its thumb under a mask: the mask is the switch's whole shape;
the on picture, lit, runs from the left edge to under the thumb's centre
when the switch is on; the off picture, grey, from under the thumb's centre
to the right edge when it is off; the thumb is round and each switch has
its own mark on it."""

from art import arc_points

WIDTH = 64
HEIGHT = 28
THUMB = 28
# The thumb's centre stops at the mask's edge less half a thumb, so the
# pictures under it are the mask's width less half a thumb.
SIDE = WIDTH - THUMB // 2


def mask(c):
    c.rounded_rect(0, 0, WIDTH, HEIGHT, HEIGHT / 2.0, "white", outline=None)


def side(on):
    def draw(c):
        fill = "hills_far" if on else "metal"
        c.rect(0, 0, SIDE, HEIGHT, fill, outline=None)
        c.rect(0, 0, SIDE, 2, "outline", outline=None)
        c.rect(0, HEIGHT - 2, SIDE, 2, "outline", outline=None)
        c.rect(0, 5, SIDE, 3, "white@30", outline=None)
        if on:
            # "I": the sign of on.
            c.rounded_rect(SIDE * 0.42 - 1.5, 8, 3, 12, 1.5, "white", outline=None)
        else:
            # "O": the sign of off.
            c.circle(SIDE * 0.62, HEIGHT / 2.0, 4.5, "metal", outline="white", width=1.6)
    return draw


def note(c, cx, cy):
    c.line([(cx + 2, cy + 5), (cx + 2, cy - 6), (cx + 7, cy - 4)], "outline", 1.8)
    c.ellipse(cx - 1, cy + 5, 3.4, 2.6, "outline", outline=None)


def speaker(c, cx, cy):
    c.polygon([(cx - 7, cy - 2.5), (cx - 3, cy - 2.5), (cx + 1, cy - 6), (cx + 1, cy + 6), (cx - 3, cy + 2.5),
               (cx - 7, cy + 2.5)], "outline", outline=None)
    c.line(arc_points(cx + 1, cy, 5, -45, 45, 6), "outline", 1.5)


def bell(c, cx, cy):
    c.polygon(arc_points(cx, cy - 1, 5.5, 0, 180, 10) + [(cx - 6.5, cy + 4.5), (cx + 6.5, cy + 4.5)], "outline",
              outline=None)
    c.circle(cx, cy + 6, 1.8, "outline", outline=None)


def book(c, cx, cy):
    c.polygon([(cx - 7, cy - 5), (cx, cy - 3), (cx + 7, cy - 5), (cx + 7, cy + 5), (cx, cy + 7), (cx - 7, cy + 5)],
              "outline", outline=None)
    c.line([(cx, cy - 3), (cx, cy + 7)], "white", 1.0)


MARKS = {"": note, "2": speaker, "3": bell, "4": book}


def thumb(kind):
    def draw(c):
        r = THUMB / 2.0
        c.circle(r, r, r - 0.5, "white")
        c.highlight(r - 4, r - 6, 4, 2)
        MARKS[kind](c, r, r)
    return draw
