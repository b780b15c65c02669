"""The lobby's backdrop, wide enough for 568-point screens: the morning sky
with a soft sun, clouds, two bands of hills and the ground the runners stand
on in the character panel. The lobby scales it by the content scale itself,
so both copies hold the 1x pixels."""

from contentkit import style

from lobby_art import rays

SIZE = (568, 320)
SETTINGS = {"contentScaled": True, "trim": False, "rotate": False}


def cloud(c, cx, cy, s):
    for dx, dy, r in ((-0.9, 0.15, 0.55), (-0.3, -0.2, 0.75), (0.45, -0.05, 0.65), (1.0, 0.2, 0.45)):
        c.circle(cx + dx * s, cy + dy * s, r * s, "meadow_cloud", outline=None)
    c.rounded_rect(cx - 1.4 * s, cy, 2.8 * s, 0.65 * s, 0.3 * s, "meadow_cloud", outline=None)


def draw(c):
    w, h = SIZE
    style.sky(c)
    rays(c, 420, 70, 260, 14, "white@14")
    c.circle(420, 70, 34, "runner_accent@85", outline=None)
    c.circle(420, 70, 26, "jelly_yellow", outline=None)
    for cx, cy, s in ((90, 60, 22), (250, 40, 16), (520, 120, 18), (330, 110, 12)):
        cloud(c, cx, cy, s)
    style.hills(c, 170, 50, "hills_far", waves=3, phase=0.2)
    style.hills(c, 215, 40, "hills_near", waves=2, phase=0.65)
    style.ground(c, 0, 282, w, h - 282)
    for x in range(16, w, 48):
        c.circle(x, 300, 3, "ground_top@70", outline=None)


def frames():
    return [{"name": "main_bg.png", "size": SIZE, "draw": draw}]
