"""The lobby's stat bar: the level star and gauge with its background, the
life hearts with their empty slots, the heart's pop when a run spends a life,
the coin and gem icons, the shop buttons, the backing pills and the banners
of an offline player."""

from lobby_art import coin_icon, gem, level_star, pill, plus_mark

GAUGE_W = 120
GAUGE_H = 16
HEART = 20
POP_FRAMES = 4

# Pills behind the groups of the bar, and the shop button (a 36 x 34 touch
# area round its mark).
LEVEL_PILL = (128, 30)
LIFE_PILL = (112, 32)
MONEY_PILL = (96, 26)
PLUS = (36, 34)
# A balance's shop button: its pill and icon with the plus at the right end,
# so that a bar without shops (an offline player's) shows no empty box.
MONEY_BUTTON = (110, 34)

# Upright frames: a progress bar crops its gauge from the right, which needs
# the gauge as drawn.
SETTINGS = {"rotate": False}


def heart(c, cx, cy, size, fill="jelly_pink", outline="outline"):
    r = size * 0.27
    c.polygon([(cx - size * 0.48, cy - size * 0.08), (cx + size * 0.48, cy - size * 0.08), (cx, cy + size * 0.45)],
              fill, outline=outline)
    c.circle(cx - r, cy - size * 0.12, r, fill, outline=outline)
    c.circle(cx + r, cy - size * 0.12, r, fill, outline=outline)
    c.polygon([(cx - size * 0.36, cy - size * 0.02), (cx + size * 0.36, cy - size * 0.02), (cx, cy + size * 0.3)],
              fill, outline=None)
    if fill == "jelly_pink":
        c.highlight(cx - r, cy - size * 0.2, r * 0.4, r * 0.3)


def background(c):
    c.rounded_rect(0, 0, GAUGE_W, GAUGE_H, GAUGE_H / 2.0, "ui_panel")


def gauge(c):
    c.rounded_rect(0, 0, GAUGE_W, GAUGE_H, GAUGE_H / 2.0, "jelly_mint")
    c.highlight(GAUGE_W / 2.0, GAUGE_H * 0.32, GAUGE_W * 0.4, GAUGE_H * 0.12)


def life(c):
    heart(c, HEART / 2.0, HEART / 2.0, HEART - 2)


def life_slot(c):
    heart(c, HEART / 2.0, HEART / 2.0, HEART - 2, "white@18", outline="outline@70")


def pop_frame(step):
    # The heart swells and fades away.
    def draw(c):
        with c.group(scale=1.0 + 0.15 * step, center=(HEART / 2.0, HEART / 2.0),
                     opacity=100.0 - 25.0 * step) as g:
            heart(g, HEART / 2.0, HEART / 2.0, HEART - 6)
    return draw


def backing(size):
    return lambda c: pill(c, 1, 1, size[0] - 2, size[1] - 2, "ui_panel")


def plus_button(c):
    plus_mark(c, PLUS[0] / 2.0, PLUS[1] / 2.0, 10.5)


def money_button(icon):
    def draw(c):
        top = (MONEY_BUTTON[1] - MONEY_PILL[1]) / 2.0
        pill(c, 1, top + 1, MONEY_PILL[0] - 2, MONEY_PILL[1] - 2, "ui_panel")
        icon(c)
        plus_mark(c, MONEY_BUTTON[0] - PLUS[0] / 2.0, MONEY_BUTTON[1] / 2.0, 10.5)
    return draw


def offline_banner(c):
    c.rounded_rect(1, 1, 120, 24, 12, "metal")
    c.rounded_rect(10, 4, 102, 4, 2, "highlight@40", outline=None)


def offline_tag(c):
    c.rounded_rect(1, 1, 62, 14, 7, "danger", width=1.5)


def frames():
    return ([{"name": "stat_bg_level.png", "size": (GAUGE_W, GAUGE_H), "draw": background},
             {"name": "stat_level_gauge.png", "size": (GAUGE_W, GAUGE_H), "draw": gauge},
             {"name": "stat_life.png", "size": (HEART, HEART), "draw": life},
             {"name": "stat_life_slot.png", "size": (HEART, HEART), "draw": life_slot},
             {"name": "stat_star.png", "size": (32, 32), "draw": lambda c: level_star(c, 16, 16.5, 15)},
             {"name": "stat_pill_level.png", "size": LEVEL_PILL, "draw": backing(LEVEL_PILL)},
             {"name": "stat_pill_life.png", "size": LIFE_PILL, "draw": backing(LIFE_PILL)},
             {"name": "stat_btn_coin.png", "size": MONEY_BUTTON,
              "draw": money_button(lambda c: coin_icon(c, 11, MONEY_BUTTON[1] / 2.0, 21))},
             {"name": "stat_btn_gem.png", "size": MONEY_BUTTON,
              "draw": money_button(lambda c: gem(c, 11, MONEY_BUTTON[1] / 2.0 + 0.5, 21))},
             {"name": "stat_btn_plus.png", "size": PLUS, "draw": plus_button},
             {"name": "stat_offline_banner.png", "size": (122, 26), "draw": offline_banner},
             {"name": "stat_offline_tag.png", "size": (64, 16), "draw": offline_tag}] +
            [{"name": "stat_life_use_%d.png" % i, "size": (HEART, HEART), "draw": pop_frame(i)}
             for i in range(POP_FRAMES)])
