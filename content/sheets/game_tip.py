"""Pictures of the tips: the seven item jellies as the run's tip overlay and
the level-unlocked result show them ("game_tip12.png" to "game_tip18.png",
the item's id less 389; the two energy jellies follow as "game_tip19.png"
and "game_tip110.png"), the beans at their higher tiers
("unlock_tier_<key><tier>.png"), and the little scenes of the result tips."""

from contentkit import style

from art import sparkle
from lobby_art import clock, light_panel, runner, up_arrow
from runner_art import Pose, fly_pose, run_pose, tuck_pose
from ui_art import bean, boost_card, coin, flame, heart, letter_badge, magnet, shield, star, LETTERS

CARD = (88, 88)
SCENE = (132, 84)


def jelly_disc(c, body):
    c.circle(44, 42, 28, body)
    c.highlight(32, 28, 7, 4)


ITEMS = [
    ("jelly_blue", lambda c: shield(c, 44, 43, 30, "white")),
    ("fever_magenta", lambda c: flame(c, 44, 42, 34, "fever_orange", "runner_accent")),
    ("jelly_yellow", lambda c: star(c, 44, 43, 34, "white")),
    ("jelly_mint", lambda c: (bean(c, 40, 46, 26, "jelly_pink"), up_arrow(c, 56, 32, 8, "white"))),
    ("pet", lambda c: magnet(c, 44, 44, 34)),
    ("fever_orange", lambda c: [coin(c, 44 + dx, 50 - dy, 18) for dx, dy in ((-7, 0), (6, 4), (0, 12))]),
    ("jelly_mint", lambda c: (bean(c, 48, 44, 30, "jelly_pink"), bean(c, 34, 52, 14, "jelly_yellow"))),
    ("jelly_pink", lambda c: heart(c, 44, 44, 22, "white")),
    ("danger", lambda c: heart(c, 44, 44, 34, "white")),
]


def item_card(body, icon):
    def draw(c):
        light_panel(c, 2, 2, CARD[0] - 4, CARD[1] - 4, radius=14)
        jelly_disc(c, body)
        icon(c)
        sparkle(c, 70, 18, 6, "jelly_yellow", width=0.8)
        sparkle(c, 18, 70, 4, "jelly_yellow", width=0.8)
    return draw


BEANS = {
    "jelly_bean01_": "jelly_yellow",
    "jelly_bean02_": "jelly_pink",
    "jelly_bean03_": None,
    "jelly_bean04_": "jelly_blue",
}


def bear(c, cx, cy, r):
    for side in (-1, 1):
        c.circle(cx + side * r * 0.75, cy - r * 0.8, r * 0.42, "runner_body", width=1.5)
    c.circle(cx, cy, r, "runner_body")
    c.ellipse(cx, cy + r * 0.35, r * 0.45, r * 0.3, "runner_accent", width=1.2)
    for side in (-1, 1):
        c.circle(cx + side * r * 0.38, cy - r * 0.15, r * 0.12, "outline", outline=None)
    c.highlight(cx - r * 0.4, cy - r * 0.55, r * 0.2, r * 0.12)


def tier_card(colour, tier):
    def draw(c):
        light_panel(c, 2, 2, CARD[0] - 4, CARD[1] - 4, radius=14)
        size = 26 + 8 * tier
        if colour is None:
            bear(c, 44, 46, size * 0.5)
        else:
            style.bean(c, 44, 46, size * 0.7, size, colour, tilt=-12)
        for k in range(tier):
            c.star(44 + (k - (tier - 1) / 2.0) * 16, 16, 7, 3.2, "jelly_yellow", width=1.2)
    return draw


def scene_base(c):
    light_panel(c, 2, 2, SCENE[0] - 4, SCENE[1] - 4, radius=12, fill="sky_bottom")
    c.rect(3, 66, SCENE[0] - 6, 15, "ground_body", outline=None)
    c.rect(3, 66, SCENE[0] - 6, 4, "ground_top", outline=None)
    c.line([(3, 66), (SCENE[0] - 3, 66)], "outline", 1.5)


def arc(c, x0, x1, top, dots=7):
    for k in range(dots):
        t = (k + 0.5) / dots
        x = x0 + (x1 - x0) * t
        y = 62 - (62 - top) * 4 * t * (1 - t)
        c.circle(x, y, 1.6, "outline@55", outline=None)


def tip_jump(c):
    scene_base(c)
    style.spikes(c, 66, 52, 24, 14, 2)
    arc(c, 26, 110, 18)
    runner(c, "ch01", 40, 46, 0.55, fly_pose(0))


def tip_double(c):
    scene_base(c)
    style.spikes(c, 60, 38, 30, 28, 2)
    arc(c, 20, 70, 26, 5)
    arc(c, 64, 118, 8, 5)
    runner(c, "ch01", 74, 34, 0.5, tuck_pose(-40.0, mouth="grin"))


def tip_slide(c):
    scene_base(c)
    c.rect(70, 3, 12, 40, "metal", width=1.5)
    c.polygon([(66, 43), (86, 43), (76, 52)], "outline")
    runner(c, "ch01", 54, 68, 0.55, Pose(sx=1.38, sy=0.6, lean=4.0, legs=((75.0, 2.0), (82.0, 1.0)),
                                        arms=(-105.0, -95.0), reach=(9.0, 9.0), mouth="grin"))


def tip_letters(c):
    scene_base(c)
    for k, (letter, fill) in enumerate(LETTERS):
        letter_badge(c, 22 + k * 22, 30, 18, letter, fill)
    sparkle(c, 120, 14, 5, "jelly_yellow", width=0.8)
    runner(c, "ch01", 30, 66, 0.4, run_pose(1))


def tip_fever(c):
    scene_base(c)
    c.rounded_rect(20, 12, 92, 14, 7, "ui_panel", width=1.5)
    c.rounded_rect(22, 14, 80, 10, 5, "fever_magenta", outline=None)
    flame(c, 104, 20, 22)
    runner(c, "ch01", 60, 66, 0.5, run_pose(2, mouth="grin"))
    for k in range(3):
        bean(c, 92 + k * 12, 52 - (k % 2) * 6, 11, ("jelly_pink", "jelly_blue", "jelly_yellow")[k])


def tip_coins(c):
    scene_base(c)
    for k in range(5):
        coin(c, 70 + k * 12, 44 - abs(k - 2) * 5, 11)
    magnet(c, 40, 30, 24)
    runner(c, "ch01", 36, 66, 0.42, run_pose(3))


def tip_lives(c):
    # Four lives and the fifth on its way back.
    scene_base(c)
    for k in range(5):
        heart(c, 22 + k * 22, 26, 17, "jelly_pink" if k < 4 else "metal")
    clock(c, 110, 50, 8)
    runner(c, "ch01", 40, 66, 0.42, run_pose(2))


def tip_boosts(c):
    # The cards on the scene's light sky: on the tip page's dark panel a
    # boost's card alone would show only its top bar.
    scene_base(c)
    for k, key in enumerate(("boost01", "boost05", "boost06")):
        boost_card(c, key, 44 + k * 28, 12, 26)
    runner(c, "ch01", 24, 66, 0.42, run_pose(1))


TIPS = [("game_tip_jump.png", tip_jump), ("game_tip_double.png", tip_double), ("game_tip_slide.png", tip_slide),
        ("game_tip_letters.png", tip_letters), ("game_tip_fever.png", tip_fever),
        ("game_tip_coins.png", tip_coins), ("game_tip_boosts.png", tip_boosts), ("game_tip_lives.png", tip_lives)]


def frames():
    result = []
    for index, (body, icon) in enumerate(ITEMS):
        result.append({"name": "game_tip1%d.png" % (index + 2), "size": CARD, "draw": item_card(body, icon)})
    for key, colour in sorted(BEANS.items()):
        for tier in (1, 2):
            result.append({"name": "unlock_tier_%s%d.png" % (key, tier), "size": CARD, "draw": tier_card(colour, tier)})
    result += [{"name": name, "size": SCENE, "draw": draw} for name, draw in TIPS]
    return result
