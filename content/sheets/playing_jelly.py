"""Everything the run draws in its one jelly batch: the coin's spin, the seven
item jellies with their own icons (each a short pulse), the beans at their
three upgrade stages (the bear bean's face grows from stage to stage), the
plain bean the game falls back to, and the letters of the bonus word."""

import math

from contentkit import style

COIN_SIZE = 20
COIN_FRAMES = 6
ITEM_SIZE = 20
ITEM_FRAMES = 4
BEAN_W = 16
BEAN_H = 20
LETTER_SIZE = 20
STAGES = 3


def coin_frame(turn):
    def draw(c):
        style.coin(c, COIN_SIZE / 2.0, COIN_SIZE / 2.0, COIN_SIZE / 2.0 - 0.5, turn)
    return draw


# --- item icons, drawn inside a round jelly of radius r around (cx, cy) ----------

def shield_icon(c, cx, cy, r):
    c.polygon([(cx - r * 0.5, cy - r * 0.5), (cx + r * 0.5, cy - r * 0.5), (cx + r * 0.5, cy),
               (cx, cy + r * 0.6), (cx - r * 0.5, cy)], "white", width=1.0)
    c.line([(cx, cy - r * 0.45), (cx, cy + r * 0.45)], "jelly_blue", 1.0)


def flame_icon(c, cx, cy, r):
    c.polygon([(cx, cy - r * 0.65), (cx + r * 0.45, cy + r * 0.05), (cx + r * 0.3, cy + r * 0.5),
               (cx - r * 0.3, cy + r * 0.5), (cx - r * 0.45, cy + r * 0.05)], "fever_orange", width=1.0)
    c.polygon([(cx, cy - r * 0.1), (cx + r * 0.2, cy + r * 0.3), (cx - r * 0.2, cy + r * 0.3)],
              "runner_accent", outline=None)


def star_icon(c, cx, cy, r):
    c.star(cx, cy, r * 0.62, r * 0.27, "white", width=1.0)


def arrow_icon(c, cx, cy, r):
    c.polygon([(cx, cy - r * 0.6), (cx + r * 0.5, cy - r * 0.05), (cx + r * 0.2, cy - r * 0.05),
               (cx + r * 0.2, cy + r * 0.55), (cx - r * 0.2, cy + r * 0.55), (cx - r * 0.2, cy - r * 0.05),
               (cx - r * 0.5, cy - r * 0.05)], "white", width=1.0)


def magnet_icon(c, cx, cy, r):
    # A horseshoe: a thick arc with two red poles.
    steps = 12
    arc = [(cx + r * 0.38 * math.cos(math.pi * i / steps), cy + r * 0.38 * math.sin(math.pi * i / steps) - r * 0.05)
           for i in range(steps + 1)]
    c.line(arc, "outline", r * 0.42)
    c.line(arc, "white", r * 0.26)
    for side in (-1, 1):
        c.rect(cx + side * r * 0.38 - r * 0.14, cy - r * 0.55, r * 0.28, r * 0.32, "danger", width=1.0)


def coin_stack_icon(c, cx, cy, r):
    for i in range(3):
        c.ellipse(cx, cy + r * 0.35 - i * r * 0.3, r * 0.5, r * 0.2, "coin_face", width=1.0)


def big_jelly_icon(c, cx, cy, r):
    style.bean(c, cx + r * 0.1, cy + r * 0.05, r * 0.7, r * 0.95, "jelly_pink")
    style.bean(c, cx - r * 0.35, cy + r * 0.3, r * 0.35, r * 0.45, "jelly_yellow")


# Name, body colour, icon; the animation name is the file's stem.
ITEMS = (
    ("item01_shield", "jelly_blue", shield_icon),
    ("item02_fever", "fever_magenta", flame_icon),
    ("item03_invincible", "jelly_yellow", star_icon),
    ("item04_biggest", "jelly_mint", arrow_icon),
    ("item05_magnet", "pet", magnet_icon),
    ("item06_coin", "fever_orange", coin_stack_icon),
    ("item07_sjelly", "jelly_mint", big_jelly_icon),
)


def item_frame(body, icon, step):
    # The jelly swells a little and settles again.
    scale = (1.0, 0.94, 0.9, 0.94)[step]

    def draw(c):
        centre = ITEM_SIZE / 2.0
        with c.group(scale=scale, center=(centre, centre)) as g:
            r = ITEM_SIZE / 2.0 - 1.0
            g.circle(centre, centre, r, body)
            icon(g, centre, centre, r)
            g.highlight(centre - r * 0.45, centre - r * 0.55, r * 0.22, r * 0.12)
    return draw


# --- beans -----------------------------------------------------------------------

def plain_bean(colour):
    def make(stage):
        # Higher stages are a little larger and rounder.
        def draw(c):
            w = BEAN_W - 5 + stage * 2
            h = BEAN_H - 4 + stage * 1.5
            style.bean(c, BEAN_W / 2.0, BEAN_H / 2.0, w, h, colour, tilt=-12)
        return draw
    return make


def bear_bean(stage):
    def draw(c):
        cx = BEAN_W / 2.0
        cy = BEAN_H / 2.0 + 1.5
        r = 4.5 + stage * 1.0
        for side in (-1, 1):
            c.circle(cx + side * r * 0.75, cy - r * 0.8, r * 0.42, "runner_body", width=1.5)
        c.circle(cx, cy, r, "runner_body", width=1.5)
        c.ellipse(cx, cy + r * 0.35, r * 0.45, r * 0.3, "runner_accent", width=1.0)
        for side in (-1, 1):
            c.circle(cx + side * r * 0.38, cy - r * 0.15, max(0.6, r * 0.12), "outline", outline=None)
        c.highlight(cx - r * 0.4, cy - r * 0.55, r * 0.2, r * 0.12)
    return draw


BEANS = (
    ("jelly_bean01_", plain_bean("jelly_yellow")),
    ("jelly_bean02_", plain_bean("jelly_pink")),
    ("jelly_bean03_", bear_bean),
    ("jelly_bean04_", plain_bean("jelly_blue")),
    # Drawn for a bean the stat table does not know.
    ("jelly_1", plain_bean("jelly_yellow")),
)


def letter_frame(letter):
    def draw(c):
        style.badge(c, LETTER_SIZE / 2.0, LETTER_SIZE / 2.0, LETTER_SIZE / 2.0 - 1.0, letter, fill="jelly_blue")
    return draw


def frames():
    made = [{"name": "jelly_coin_%d.png" % i, "size": (COIN_SIZE, COIN_SIZE),
             "draw": coin_frame(i / float(COIN_FRAMES))} for i in range(COIN_FRAMES)]
    for name, body, icon in ITEMS:
        made += [{"name": "%s_%d.png" % (name, step), "size": (ITEM_SIZE, ITEM_SIZE),
                  "draw": item_frame(body, icon, step)} for step in range(ITEM_FRAMES)]
    for prefix, make in BEANS:
        made += [{"name": "%s%d.png" % (prefix, stage), "size": (BEAN_W, BEAN_H), "draw": make(stage)}
                 for stage in range(STAGES)]
    made += [{"name": "jelly_alphabet_%s.png" % letter, "size": (LETTER_SIZE, LETTER_SIZE),
              "draw": letter_frame(letter)} for letter in "bonus"]
    return made
