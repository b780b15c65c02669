"""The title screen: the game's name, the meadow it runs in, the runner with
a few jellies, and the panel under the loading status line."""

import math

from contentkit import style

WIDTH = 480
HEIGHT = 320
LOGO_W = 300
LOGO_H = 84
HILLS_H = 70
GROUND_H = 40
RUNNER_W = 44
RUNNER_H = 52
STATUS_W = 300
STATUS_H = 36

LETTER_FILLS = ("runner_body", "jelly_pink", "jelly_yellow", "jelly_blue", "jelly_mint", "runner_body")


def sky(c):
    style.sky(c)


def logo(c):
    # Each letter in a jelly colour, riding a gentle wave.
    word = "RUNNER"
    step = LOGO_W / float(len(word) + 0.4)
    for i, letter in enumerate(word):
        cx = step * (i + 0.7)
        cy = LOGO_H / 2.0 + 6.0 * math.sin(i * 1.1)
        c.text(cx, cy, letter, 54, fill=LETTER_FILLS[i % len(LETTER_FILLS)], width=3.0)


def hills(c):
    style.hills(c, 8, 26, "hills_far", waves=2, phase=0.25)
    style.hills(c, 34, 22, "hills_near", waves=3)


def ground(c):
    style.ground(c, 0, 0, WIDTH, GROUND_H)


def runner(c):
    # Two oval legs under a round body with big eyes, mid-stride.
    c.ellipse(15, 46, 7, 5, "runner_accent")
    c.ellipse(30, 45, 7, 5, "runner_accent")
    c.circle(22, 24, 19, "runner_body")
    c.highlight(14, 13, 6, 3.5)
    style.eyes(c, 26, 22, 12, 4.5, look=(0.6, 0.0))


def jelly(fill, tilt):
    def draw(c):
        style.bean(c, 9, 9, 14, 10, fill, tilt=tilt)
    return draw


def coin(c):
    style.coin(c, 9, 9, 8)


def status_panel(c):
    style.panel(c, 0, 0, STATUS_W, STATUS_H, radius=STATUS_H / 2.0)


def frames():
    return [
        {"name": "title_sky.png", "size": (WIDTH, HEIGHT), "draw": sky},
        {"name": "title_logo.png", "size": (LOGO_W, LOGO_H), "draw": logo},
        {"name": "title_hills.png", "size": (WIDTH, HILLS_H), "draw": hills},
        {"name": "title_ground.png", "size": (WIDTH, GROUND_H), "draw": ground},
        {"name": "title_runner.png", "size": (RUNNER_W, RUNNER_H), "draw": runner},
        {"name": "title_jelly_pink.png", "size": (18, 18), "draw": jelly("jelly_pink", 20)},
        {"name": "title_jelly_blue.png", "size": (18, 18), "draw": jelly("jelly_blue", -15)},
        {"name": "title_coin.png", "size": (18, 18), "draw": coin},
        {"name": "title_status_panel.png", "size": (STATUS_W, STATUS_H), "draw": status_panel},
    ]
