"""The lobby's stat bar: the level gauge with its background, the life heart
and the heart's pop when a run spends a life."""

GAUGE_W = 120
GAUGE_H = 16
HEART = 20
POP_FRAMES = 4

# Upright frames: a progress bar crops its gauge from the right, which needs
# the gauge as drawn.
SETTINGS = {"rotate": False}


def heart(c, cx, cy, size, fill="jelly_pink"):
    r = size * 0.27
    c.polygon([(cx - size * 0.48, cy - size * 0.08), (cx + size * 0.48, cy - size * 0.08), (cx, cy + size * 0.45)],
              fill)
    c.circle(cx - r, cy - size * 0.12, r, fill)
    c.circle(cx + r, cy - size * 0.12, r, fill)
    c.polygon([(cx - size * 0.36, cy - size * 0.02), (cx + size * 0.36, cy - size * 0.02), (cx, cy + size * 0.3)],
              fill, outline=None)
    c.highlight(cx - r, cy - size * 0.2, r * 0.4, r * 0.3)


def background(c):
    c.rounded_rect(0, 0, GAUGE_W, GAUGE_H, GAUGE_H / 2.0, "ui_panel")


def gauge(c):
    c.rounded_rect(0, 0, GAUGE_W, GAUGE_H, GAUGE_H / 2.0, "jelly_mint")
    c.highlight(GAUGE_W / 2.0, GAUGE_H * 0.32, GAUGE_W * 0.4, GAUGE_H * 0.12)


def life(c):
    heart(c, HEART / 2.0, HEART / 2.0, HEART - 2)


def pop_frame(step):
    # The heart swells and fades away.
    def draw(c):
        with c.group(scale=1.0 + 0.15 * step, center=(HEART / 2.0, HEART / 2.0),
                     opacity=100.0 - 25.0 * step) as g:
            heart(g, HEART / 2.0, HEART / 2.0, HEART - 6)
    return draw


def frames():
    return ([{"name": "stat_bg_level.png", "size": (GAUGE_W, GAUGE_H), "draw": background},
             {"name": "stat_level_gauge.png", "size": (GAUGE_W, GAUGE_H), "draw": gauge},
             {"name": "stat_life.png", "size": (HEART, HEART), "draw": life}] +
            [{"name": "stat_life_use_%d.png" % i, "size": (HEART, HEART), "draw": pop_frame(i)}
             for i in range(POP_FRAMES)])
