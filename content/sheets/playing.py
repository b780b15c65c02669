"""The run's HUD ("playing.gebi"): the jump and slide buttons (released and
pressed), the pause button, the score, coin and shield icons, the letters of
the bonus word and their empty slots, the fever gauge (bonus combos towards
the next fever: 0 to 3 pips) and the two fever timer bars that replace it
during fever, and the marks of the boosts chosen for the run."""

from ui_art import BOOSTS, LETTERS, bean, boost_icon, chevron_down, chevron_up, coin, flame, letter_badge, \
    round_button, shield, star

# Whole, upright frames: the timer bars are cropped from their right side as
# they are drawn, and the buttons line up with their pressed copies.
SETTINGS = {"rotate": False, "trim": False}

BUTTON = (80, 80)
GAUGE = (128, 20)
LETTER = 22


def jump_button(pressed):
    def draw(c):
        w, h = BUTTON
        round_button(c, w, h, "jelly_blue" if pressed else "ui_panel", pressed)
        drop = 3 if pressed else 0
        chevron_up(c, w / 2.0, 30 + drop, 15)
        c.text(w / 2.0, 56 + drop, "JUMP", 11, "ui_text", width=1.5)
    return draw


def slide_button(pressed):
    def draw(c):
        w, h = BUTTON
        round_button(c, w, h, "fever_orange" if pressed else "ui_panel", pressed)
        drop = 3 if pressed else 0
        chevron_down(c, w / 2.0, 30 + drop, 15)
        c.text(w / 2.0, 56 + drop, "SLIDE", 11, "ui_text", width=1.5)
    return draw


def pause_button(c):
    round_button(c, 44, 44 + 4, "ui_panel")
    c.rounded_rect(15, 12, 5, 16, 2, "white", width=1.2)
    c.rounded_rect(24, 12, 5, 16, 2, "white", width=1.2)


def gauge_case(c):
    w, h = GAUGE
    c.rounded_rect(12, 3, w - 14, h - 6, (h - 6) / 2.0, "ui_panel")


def gauge_flame(c):
    c.circle(10, 10, 9.5, "fever_deep")
    flame(c, 10, 10, 14, "fever_magenta", "fever_yellow")


def fever_gauge(pips):
    def draw(c):
        gauge_case(c)
        for k in range(3):
            x = 24 + k * 34
            fill = ("fever_magenta", "fever_orange", "fever_yellow")[k] if k < pips else "white@15"
            c.rounded_rect(x, 6, 30, 8, 4, fill, width=1.2 if k < pips else 0.0)
        if pips == 3:
            c.rounded_rect(24, 6, 98, 3, 1.5, "highlight@60", outline=None)
        gauge_flame(c)
    return draw


def timer_background(c):
    gauge_case(c)
    gauge_flame(c)


def timer_bar(fill):
    def draw(c):
        w, h = GAUGE
        c.rounded_rect(22, 6, w - 27, h - 12, (h - 12) / 2.0, fill, width=1.2)
        c.rounded_rect(26, 6.5, w - 35, 2.5, 1.2, "highlight@70", outline=None)
    return draw


def letter_slot(letter):
    def draw(c):
        c.circle(LETTER / 2.0, LETTER / 2.0, LETTER / 2.0 - 0.5, "ui_panel@70", width=1.5)
        c.text(LETTER / 2.0, LETTER / 2.0 + 0.5, letter, 12, "white@35", outline=None)
    return draw


def letter(letter_text, fill):
    return lambda c: letter_badge(c, LETTER / 2.0, LETTER / 2.0, LETTER, letter_text, fill)


def debug_immortal(c):
    shield(c, 10, 10, 19, "fever_yellow")
    star(c, 10, 10.5, 9, "white")


def frames():
    result = [
        {"name": "play_btn_jump.png", "size": BUTTON, "draw": jump_button(False)},
        {"name": "play_btn_jump_p.png", "size": BUTTON, "draw": jump_button(True)},
        {"name": "play_btn_slide.png", "size": BUTTON, "draw": slide_button(False)},
        {"name": "play_btn_slide_p.png", "size": BUTTON, "draw": slide_button(True)},
        {"name": "play_btn_pause.png", "size": (44, 48), "draw": pause_button},
        {"name": "play_icon_score.png", "size": (26, 26), "draw": lambda c: bean(c, 13, 13, 22)},
        {"name": "play_icon_coin.png", "size": (20, 20), "draw": lambda c: coin(c, 10, 10, 20)},
        {"name": "play_icon_shield.png", "size": (22, 22), "draw": lambda c: shield(c, 11, 11, 22)},
        {"name": "fever_timer_bg.png", "size": GAUGE, "draw": timer_background},
        {"name": "fever_timer_1.png", "size": GAUGE, "draw": timer_bar("fever_magenta")},
        {"name": "fever_timer_2.png", "size": GAUGE, "draw": timer_bar("fever_yellow")},
        {"name": "play_boost_slot.png", "size": (24, 24),
         "draw": lambda c: c.circle(12, 12, 11.5, "ui_panel@50", width=1.5)},
        {"name": "play_debug_immortal.png", "size": (20, 20), "draw": debug_immortal},
    ]
    result += [{"name": "play_gage_fever_%d.png" % k, "size": GAUGE, "draw": fever_gauge(k)} for k in range(4)]
    result += [{"name": "play_alphabet_slot_%s.png" % key, "size": (LETTER, LETTER), "draw": letter_slot(key)}
               for key, _ in LETTERS]
    result += [{"name": "play_alphabet_%s.png" % key, "size": (LETTER, LETTER), "draw": letter(key, fill)}
               for key, fill in LETTERS]
    result += [{"name": "%s_playing.png" % key, "size": (24, 24), "draw": boost_icon(key, 24)}
               for key in sorted(BOOSTS)]
    return result
