"""Icons and buttons of the run's screens (HUD, pause, results, loading),
drawn the same way wherever they appear. Every function draws into a box
given by its centre and size, in points."""

import math

from contentkit import style

from art import arc_points, sparkle, star_points

LETTERS = (("b", "jelly_pink"), ("o", "jelly_blue"), ("n", "jelly_yellow"), ("u", "jelly_mint"),
           ("s", "fever_orange"))


def bean(c, cx, cy, size, fill="jelly_pink"):
    style.bean(c, cx, cy, size * 0.62, size * 0.9, fill, tilt=-30)


def coin(c, cx, cy, size):
    style.coin(c, cx, cy, size / 2.0 - 0.5)


def shield(c, cx, cy, size, fill="jelly_blue"):
    r = size / 2.0 - 0.5
    top = cy - r
    c.polygon([(cx, top), (cx + r * 0.92, top + r * 0.35), (cx + r * 0.78, cy + r * 0.45), (cx, cy + r),
               (cx - r * 0.78, cy + r * 0.45), (cx - r * 0.92, top + r * 0.35)], fill, width=1.5)
    c.polygon([(cx, top + r * 0.4), (cx + r * 0.42, top + r * 0.58), (cx, cy + r * 0.5),
               (cx - r * 0.42, top + r * 0.58)], "white@75", outline=None)


def star(c, cx, cy, size, fill="jelly_yellow"):
    r = size / 2.0 - 0.5
    c.polygon(star_points(cx, cy, r, r * 0.45), fill, width=1.5)
    c.highlight(cx - r * 0.2, cy - r * 0.3, r * 0.2, r * 0.12)


def heart(c, cx, cy, size, fill="jelly_pink"):
    r = size * 0.26
    c.polygon([(cx - size * 0.46, cy - size * 0.06), (cx + size * 0.46, cy - size * 0.06), (cx, cy + size * 0.44)],
              fill, width=1.5)
    c.circle(cx - r, cy - size * 0.1, r, fill, width=1.5)
    c.circle(cx + r, cy - size * 0.1, r, fill, width=1.5)
    c.polygon([(cx - size * 0.34, cy), (cx + size * 0.34, cy), (cx, cy + size * 0.3)], fill, outline=None)
    c.highlight(cx - r, cy - size * 0.18, r * 0.4, r * 0.28)


def flame(c, cx, cy, size, outer="fever_magenta", inner="fever_orange"):
    h = size / 2.0
    for scale, colour, outline in ((1.0, outer, "outline"), (0.6, inner, None)):
        points = []
        for k in range(21):
            t = k / 20.0
            a = math.pi * 2 * t
            # A drop with a flicker at its tip.
            x = cx + math.sin(a) * h * 0.62 * scale
            y = cy + h * 0.25 - math.cos(a) * h * 0.7 * scale
            if math.cos(a) > 0.5:
                y -= (math.cos(a) - 0.5) * h * 0.9 * scale
            points.append((x, y + (1.0 - scale) * h * 0.35))
        c.polygon(points, colour, outline=outline, width=1.5)


def magnet(c, cx, cy, size):
    """A horseshoe magnet, open side down, with metal tips."""
    r = size * 0.38
    top = cy - r * 0.15
    points = arc_points(cx, top, r, 0, 180, 14)
    points += [(cx - r, cy + r * 0.9), (cx - r * 0.45, cy + r * 0.9)]
    points += arc_points(cx, top, r * 0.45, 180, 0, 10)
    points += [(cx + r * 0.45, cy + r * 0.9), (cx + r, cy + r * 0.9)]
    c.polygon(points, "danger", width=1.5)
    c.rect(cx - r, cy + r * 0.35, r * 0.55, r * 0.6, "metal", width=1.2)
    c.rect(cx + r * 0.45, cy + r * 0.35, r * 0.55, r * 0.6, "metal", width=1.2)


def up_arrow(c, cx, cy, size, fill="jelly_mint"):
    s = size / 2.0
    c.polygon([(cx, cy - s), (cx + s * 0.8, cy), (cx + s * 0.3, cy), (cx + s * 0.3, cy + s * 0.8),
               (cx - s * 0.3, cy + s * 0.8), (cx - s * 0.3, cy), (cx - s * 0.8, cy)], fill, width=1.2)


def letter_badge(c, cx, cy, size, letter, fill):
    style.badge(c, cx, cy, size / 2.0 - 0.5, letter, fill)


BOOSTS = {
    "boost01": lambda c, x, y, s: magnet(c, x, y, s),
    "boost02": lambda c, x, y, s: heart(c, x, y + s * 0.04, s * 0.82),
    "boost03": lambda c, x, y, s: flame(c, x, y, s * 0.9),
    "boost04": lambda c, x, y, s: (bean(c, x - s * 0.1, y + s * 0.05, s * 0.75),
                                   up_arrow(c, x + s * 0.25, y - s * 0.12, s * 0.45)),
    "boost05": lambda c, x, y, s: (coin(c, x - s * 0.08, y + s * 0.06, s * 0.72),
                                   up_arrow(c, x + s * 0.25, y - s * 0.12, s * 0.45)),
    "boost06": lambda c, x, y, s: shield(c, x, y, s * 0.85),
    "boost07": lambda c, x, y, s: (star(c, x, y, s * 0.85, "fever_yellow"), sparkle(c, x + s * 0.3, y - s * 0.3,
                                                                                   s * 0.14, "white", width=0.8)),
    "boost08": lambda c, x, y, s: (star(c, x - s * 0.06, y + s * 0.06, s * 0.78, "jelly_mint"),
                                   up_arrow(c, x + s * 0.25, y - s * 0.14, s * 0.42, "jelly_yellow")),
}


def boost_card(c, key, x, y, size):
    """The boost on its card, the card's top left corner at x, y."""
    c.rounded_rect(x + 1, y + 1, size - 2, size - 2, size * 0.2, "ui_panel")
    c.rounded_rect(x + 4, y + 4, size - 8, size * 0.2, size * 0.1, "highlight@35", outline=None)
    BOOSTS[key](c, x + size / 2.0, y + size / 2.0, size * 0.72)


def boost_icon(key, size, card=False):
    """The boost's picture: on a round badge for the HUD, on a card for lists."""
    def draw(c):
        if card:
            boost_card(c, key, 0, 0, size)
            return
        c.circle(size / 2.0, size / 2.0, size / 2.0 - 0.5, "ui_panel", width=1.5)
        BOOSTS[key](c, size / 2.0, size / 2.0, size * 0.72)
    return draw


def round_button(c, w, h, fill, pressed=False):
    """The HUD's big round-cornered buttons; pressed ones sit lower and lit."""
    drop = 3.0 if pressed else 0.0
    if not pressed:
        c.rounded_rect(2, 6, w - 4, h - 8, 16, "outline@45", outline=None)
    style.button(c, 2, 2 + drop, w - 4, h - 8, fill, radius=16)


def chevron_up(c, cx, cy, s, fill="white"):
    c.polygon([(cx - s, cy + s * 0.45), (cx, cy - s * 0.55), (cx + s, cy + s * 0.45), (cx + s * 0.55, cy + s * 0.8),
               (cx, cy), (cx - s * 0.55, cy + s * 0.8)], fill, width=1.5)


def chevron_down(c, cx, cy, s, fill="white"):
    """Down, onto a bar: the slide."""
    c.polygon([(cx - s, cy - s * 0.65), (cx, cy + s * 0.35), (cx + s, cy - s * 0.65), (cx + s * 0.55, cy - s),
               (cx, cy - s * 0.2), (cx - s * 0.55, cy - s)], fill, width=1.5)
    c.rounded_rect(cx - s, cy + s * 0.55, 2 * s, s * 0.35, s * 0.17, fill, width=1.5)
