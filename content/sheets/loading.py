"""The run's loading overlay ("c_loading.gebi"): the runner running in
place over a strip of ground, and the bar that fills while it runs."""

from contentkit import style

from runner_art import CHARACTERS, figure, run_pose

BAR = (200, 16)


def runner(i):
    body, accent = CHARACTERS["ch01"]
    return lambda c: figure(c, run_pose(i), body, accent)


def bar_case(c):
    w, h = BAR
    c.rounded_rect(0, 0, w, h, h / 2.0, "ui_panel")


def bar_fill(c):
    w, h = BAR
    c.rounded_rect(3, 3, w - 6, h - 6, (h - 6) / 2.0, "jelly_yellow", width=1.2)
    c.rounded_rect(8, 3.5, w - 16, 2.5, 1.2, "highlight@70", outline=None)


def ground(c):
    style.ground(c, 0, 0, 120, 16)


# Whole frames: the bar fills by stretching from its left edge.
SETTINGS = {"trim": False}


def frames():
    return ([{"name": "loading_run_%d.png" % i, "size": (64, 72), "draw": runner(i)} for i in range(6)] +
            [{"name": "loading_bar_bg.png", "size": BAR, "draw": bar_case},
             {"name": "loading_bar_fill.png", "size": BAR, "draw": bar_fill},
             {"name": "loading_ground.png", "size": (120, 16), "draw": ground}])
