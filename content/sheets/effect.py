"""The run's effects, in one sheet (the batch of the run's effects draws
from its texture): the jelly twinkles in eight colours, the item banners,
the dash flame, the shield breaking, the pet's magnet aura, the coin burst,
the bear-bean light, the double-jump puff; the HUD's bonus-letter flashes
and resume countdowns; the pictures of the fever banner ("fever.gebi")."""

import math

from art import arc_points, glow, sparkle, star_points

# --- Jelly twinkles ---------------------------------------------------------------------

TWINKLE_COLOURS = (("wh", "white"), ("ye", "jelly_yellow"), ("bl", "jelly_blue"), ("pi", "jelly_pink"),
                   ("re", "danger"), ("or", "fever_orange"), ("gr", "jelly_mint"), ("pu", "pet"))


def twinkle(colour):
    def draw(c):
        sparkle(c, 12, 12, 10.5, colour, width=1.5)
        c.circle(12, 12, 2.2, "white", outline=None)
        for x, y, r in ((4, 5, 1.6), (20, 19, 1.3), (20, 5, 1.0)):
            c.circle(x, y, r, colour, width=0.8)
    return draw


# --- Item banners --------------------------------------------------------------------------

BANNERS = (("effect01_shield_text", "SHIELD", "jelly_blue"), ("effect02_fever_text", "FEVER", "fever_magenta"),
           ("effect03_invincible_text", "DASH BOOST", "fever_orange"),
           ("effect04_biggest_text", "GIANT", "jelly_mint"), ("effect05_magnet_text", "MAGNET", "danger"),
           ("effect06_coin_text", "COIN MAKER", "coin_rim"), ("effect07_sjelly_text", "BEAR MAKER", "jelly_pink"))
BANNER_SIZE = (128, 28)


def banner(text, colour):
    def draw(c):
        w, h = BANNER_SIZE
        c.polygon([(2, 4), (12, h / 2.0), (2, h - 4), (16, h - 4), (16, 4)], colour, width=1.5)
        c.polygon([(w - 2, 4), (w - 12, h / 2.0), (w - 2, h - 4), (w - 16, h - 4), (w - 16, 4)], colour, width=1.5)
        c.rounded_rect(10, 1, w - 20, h - 2, 7, colour)
        c.rounded_rect(16, 4, w - 32, 5, 2.5, "highlight@50", outline=None)
        c.text(w / 2.0, h / 2.0 + 1, text, 14, "white", width=1.5)
    return draw


# --- Run effects --------------------------------------------------------------------------------


def dash_puff(c):
    glow(c, 14, 14, 13.5, ("fever_orange@35", "runner_accent@45"), rings=2)
    for angle in (90, 140, 40):
        a = math.radians(angle)
        c.polygon([(14 + math.cos(a - 0.5) * 7, 14 - math.sin(a - 0.5) * 7),
                   (14 + math.cos(a) * 13, 14 - math.sin(a) * 13),
                   (14 + math.cos(a + 0.5) * 7, 14 - math.sin(a + 0.5) * 7)], "fever_orange", width=1.2)
    c.circle(14, 15, 8, "fever_orange", width=1.5)
    c.circle(14, 16, 4.5, "runner_accent", outline=None)
    c.highlight(11, 11, 2.5, 1.4)


def bullet_shield(c):
    shield(c, 10, 10, 8.5, "jelly_blue")


def shield(c, cx, cy, r, fill):
    top = cy - r
    c.polygon([(cx, top), (cx + r * 0.9, top + r * 0.35), (cx + r * 0.75, cy + r * 0.45), (cx, cy + r),
               (cx - r * 0.75, cy + r * 0.45), (cx - r * 0.9, top + r * 0.35)], fill, width=1.5)
    c.polygon([(cx, top + r * 0.35), (cx + r * 0.45, top + r * 0.55), (cx, cy + r * 0.55),
               (cx - r * 0.45, top + r * 0.55)], "white@70", outline=None)


def shield_break(step):
    """A bubble round the runner that cracks and flies apart."""
    def draw(c):
        cx, cy, r = 28, 28, 24
        if step == 0:
            c.circle(cx, cy, r, "jelly_blue@35", width=2.0)
            c.line(arc_points(cx, cy, r - 5, 100, 160, 8), "white@90", 2.5)
            shield(c, cx, cy, 8, "jelly_blue")
            return
        if step == 1:
            c.circle(cx, cy, r, "jelly_blue@30", width=2.0)
            for points in (((cx - 4, cy - r + 2), (cx, cy - 8), (cx - 6, cy + 2), (cx - 2, cy + r - 3)),
                           ((cx + r - 2, cy - 4), (cx + 8, cy), (cx + 12, cy + 12))):
                c.line(list(points), "white", 1.8)
            return
        spread = 1.0 + 0.45 * (step - 1)
        for k in range(8):
            a = math.radians(k * 45 + 20 * step)
            px, py = cx + math.cos(a) * r * 0.75 * spread, cy + math.sin(a) * r * 0.75 * spread
            size = 6.5 - 1.5 * step
            c.polygon([(px + math.cos(a + 2.1) * size, py + math.sin(a + 2.1) * size),
                       (px + math.cos(a) * size * 1.3, py + math.sin(a) * size * 1.3),
                       (px + math.cos(a - 2.1) * size, py + math.sin(a - 2.1) * size)],
                      "jelly_blue@%d" % (85 - 20 * (step - 2)), width=1.2)
    return draw


def magnet_aura(step):
    """Rings drawn in towards the pet: the pull of the magnet."""
    def draw(c):
        cx = cy = 50
        c.circle(cx, cy, 46, "danger@10", outline=None)
        for k in range(2):
            t = ((step / 4.0) + k * 0.5) % 1.0
            r = 44.0 - 30.0 * t
            c.circle(cx, cy, r, None, outline="danger@%d" % int(30 + 50 * t), width=2.5)
            c.circle(cx, cy, r - 2.5, None, outline="white@%d" % int(20 + 40 * t), width=1.2)
        for k in range(4):
            a = math.radians(k * 90 + 45 + step * 10)
            r = 40 - step * 6
            sparkle(c, cx + math.cos(a) * r, cy + math.sin(a) * r, 3.0, "white", width=0.8)
    return draw


def coin_burst(step):
    def draw(c):
        cx = cy = 28
        spread = 6 + step * 5.5
        c.circle(cx, cy, min(26, 8 + step * 5), "coin_face@%d" % max(10, 60 - step * 12), outline=None)
        for k in range(6):
            a = math.radians(k * 60 + 15)
            x, y = cx + math.cos(a) * spread, cy + math.sin(a) * spread
            r = 4.5 - step * 0.4
            c.ellipse(x, y, r * (0.6 + 0.4 * abs(math.cos(step + k))), r, "coin_rim", width=1.0)
            c.ellipse(x, y, max(0.6, r * 0.55 * abs(math.cos(step + k))), r * 0.6, "coin_face", outline=None)
        if step < 3:
            sparkle(c, cx, cy, 9 - step * 2, "white", width=1.2)
    return draw


def bean_light(step):
    def draw(c):
        cx = cy = 22
        length = 8 + step * 4
        for k in range(8):
            a = math.radians(k * 45 + step * 10)
            inner = 5 + step * 2
            c.polygon([(cx + math.cos(a - 0.2) * inner, cy + math.sin(a - 0.2) * inner),
                       (cx + math.cos(a) * (inner + length), cy + math.sin(a) * (inner + length)),
                       (cx + math.cos(a + 0.2) * inner, cy + math.sin(a + 0.2) * inner)],
                      "jelly_yellow@%d" % (90 - step * 20), outline=None)
        c.circle(cx, cy, 7 - step, "white@%d" % (95 - step * 20), outline=None)
    return draw


def jump_puff(step):
    def draw(c):
        cx, cy = 22, 12
        rx, ry = 8 + step * 4, 3 + step * 1.6
        colour = "white@%d" % (95 - step * 18)
        for k in range(7):
            a = math.radians(k * 360 / 7.0 + step * 8)
            c.circle(cx + math.cos(a) * rx, cy + math.sin(a) * ry, 3.4 - step * 0.5, colour, width=1.2)
    return draw


# --- HUD effects ------------------------------------------------------------------------------------


def letter_flash(step):
    def draw(c):
        r = 7 + step * 4.5
        c.circle(20, 20, r, None, outline="jelly_yellow@%d" % (100 - step * 22), width=3.0 - step * 0.5)
        for k in range(4):
            a = math.radians(k * 90 + 45)
            sparkle(c, 20 + math.cos(a) * (r + 1), 20 + math.sin(a) * (r + 1), 4 - step * 0.6, "white", width=0.8)
    return draw


# Tall enough for "BONUS!" to stand under the HUD's fever gauge row, not over it.
BONUS_SIZE = (220, 96)
LETTERS_Y = 24
LETTERS_X = (70, 166)


def bonus_complete(step):
    """Light sweeps over the letters of the word and "BONUS!" pops under them."""
    def draw(c):
        sweep = LETTERS_X[0] - 20 + step * 32
        c.rounded_rect(LETTERS_X[0] - 16, LETTERS_Y - 15, LETTERS_X[1] - LETTERS_X[0] + 32, 30, 15,
                       "jelly_yellow@%d" % (35 if step < 5 else 15), outline=None)
        c.polygon([(sweep - 8, LETTERS_Y + 14), (sweep + 4, LETTERS_Y - 14), (sweep + 14, LETTERS_Y - 14),
                   (sweep + 2, LETTERS_Y + 14)], "white@70", outline=None)
        size = (11, 15, 19, 17, 17, 16)[step]
        c.text(118, 80, "BONUS!", size, "jelly_yellow", width=2.0)
        for k in range(3):
            sparkle(c, 60 + k * 50 + step * 4, 70 + (k % 2) * 16, 3 + (step + k) % 3, "white", width=0.8)
    return draw


def countdown(digit, hanging):
    def draw(c):
        if hanging:
            c.polygon([(6, 0), (50, 0), (50, 38), (28, 54), (6, 38)], "ui_panel", width=2.0)
            c.text(28, 24, str(digit), 30, "jelly_yellow", width=2.0)
        else:
            c.circle(28, 28, 24, "ui_panel", width=2.0)
            c.circle(28, 28, 19, None, outline="jelly_yellow@60", width=2.0)
            c.text(28, 29, str(digit), 30, "jelly_yellow", width=2.0)
    return draw


# --- Fever banner ---------------------------------------------------------------------------------


def fever_title(c):
    c.rounded_rect(6, 10, 148, 40, 20, "fever_magenta")
    c.rounded_rect(16, 14, 128, 8, 4, "highlight@45", outline=None)
    c.text(80, 31, "FEVER!", 28, "fever_yellow", width=2.0)


def fever_burst(c):
    for k in range(12):
        a = math.radians(k * 30)
        colour = "fever_yellow@70" if k % 2 else "fever_orange@70"
        c.polygon([(80 + math.cos(a - 0.13) * 14, 80 + math.sin(a - 0.13) * 14),
                   (80 + math.cos(a) * 78, 80 + math.sin(a) * 78),
                   (80 + math.cos(a + 0.13) * 14, 80 + math.sin(a + 0.13) * 14)], colour, outline=None)
    c.circle(80, 80, 20, "fever_yellow@80", outline=None)


def fever_star(c):
    c.polygon(star_points(10, 10, 9, 4), "fever_yellow", width=1.5)


def frames():
    result = [{"name": "bq_game_eff_%s_0.png" % key, "size": (24, 24), "draw": twinkle(colour)}
              for key, colour in TWINKLE_COLOURS]
    result += [{"name": name + ".png", "size": BANNER_SIZE, "draw": banner(text, colour)}
               for name, text, colour in BANNERS]
    result += [{"name": "effect03_invincible_1.png", "size": (28, 28), "draw": dash_puff},
               {"name": "play_bullet_shield.png", "size": (20, 20), "draw": bullet_shield}]
    result += [{"name": "effect01_shield_%d.png" % k, "size": (56, 56), "draw": shield_break(k)} for k in range(4)]
    result += [{"name": "effect05_magnet_%d.png" % k, "size": (100, 100), "draw": magnet_aura(k)} for k in range(4)]
    result += [{"name": "effect06_coin_%d.png" % k, "size": (56, 56), "draw": coin_burst(k)} for k in range(5)]
    result += [{"name": "effect07_sjelly_%d.png" % k, "size": (44, 44), "draw": bean_light(k)} for k in range(4)]
    result += [{"name": "effect_double_jump_%d.png" % k, "size": (44, 24), "draw": jump_puff(k)} for k in range(4)]
    result += [{"name": "bq_game_eff_bonus_%d.png" % k, "size": (40, 40), "draw": letter_flash(k)} for k in range(4)]
    result += [{"name": "bq_game_eff_bonus_all_%d.png" % k, "size": BONUS_SIZE, "draw": bonus_complete(k)}
               for k in range(6)]
    result += [{"name": "play_restart_%d.png" % k, "size": (56, 56), "draw": countdown(3 - k, False)}
               for k in range(3)]
    result += [{"name": "play_restart2_%d.png" % k, "size": (56, 56), "draw": countdown(3 - k, True)}
               for k in range(3)]
    result += [{"name": "fever_title.png", "size": (160, 60), "draw": fever_title},
               {"name": "fever_burst.png", "size": (160, 160), "draw": fever_burst},
               {"name": "fever_star.png", "size": (20, 20), "draw": fever_star}]
    return result
