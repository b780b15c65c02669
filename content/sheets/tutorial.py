"""The tutorial's pieces: the hand that taps and holds, the ring of the
touch prompt, the tip panel, the how-to-play page's panel, and the tick box
of "never show again"."""

from lobby_art import check_mark, light_panel, panel

HAND = (44, 52)


def hand(pressed):
    def draw(c):
        dy = 4 if pressed else 0
        if pressed:
            c.circle(16, 9, 8, "white@45", outline=None)
        # A pointing hand: the finger up, the fist below.
        c.rounded_rect(11, 6 + dy, 10, 26, 5, "white", width=1.5)
        c.rounded_rect(8, 22 + dy, 30, 24, 9, "white", width=1.8)
        for k in range(3):
            c.line([(21 + k * 6, 24 + dy), (21 + k * 6, 31 + dy)], "outline@70", 1.2)
        c.rounded_rect(8, 40 + dy, 30, 6, 3, "jelly_blue", width=1.2)
    return draw


def ring(step):
    def draw(c):
        r = 10 + step * 7
        c.circle(30, 30, r, "white@%d" % (60 - step * 18), width=1.5)
    return draw


def tip_panel(c):
    panel(c, 0, 0, 320, 96, radius=14)


def page(c):
    panel(c, 0, 0, 420, 280, radius=18, title_band=36)
    light_panel(c, 18, 52, 184, 160, radius=12, fill="sky_bottom")
    light_panel(c, 218, 52, 184, 160, radius=12, fill="sky_bottom")


def check_box(c):
    c.rounded_rect(1, 1, 26, 26, 6, "white", width=1.5)


def tick(c):
    check_mark(c, 14, 14, 10)


def frames():
    return [
        {"name": "tut_hand_0.png", "size": HAND, "draw": hand(False)},
        {"name": "tut_hand_1.png", "size": HAND, "draw": hand(True)},
        {"name": "tut_panel.png", "size": (320, 96), "draw": tip_panel},
        {"name": "tut_page.png", "size": (420, 280), "draw": page},
        {"name": "tut_check_box.png", "size": (28, 28), "draw": check_box},
        {"name": "tut_check_tick.png", "size": (28, 28), "draw": tick},
    ] + [{"name": "tut_ring_%d.png" % k, "size": (60, 60), "draw": ring(k)} for k in range(3)]
