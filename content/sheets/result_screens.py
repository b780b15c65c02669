"""The result screens after the first page: the passed friend's duel with
the winner's back effect and crown, the medals, the level-up star and title,
the reward icons, the unlocked item's burst and tag, the share and no-thanks
buttons, and the confetti that falls over them."""

from art import sparkle
from lobby_art import (MEDAL_COLOURS, button, coin_icon, gem, level_star, medal, people, rays, ribbon, up_arrow)

CONFETTI = ("jelly_pink", "jelly_blue", "jelly_yellow", "jelly_mint", "fever_orange", "pet")


def crown(c):
    c.polygon([(3, 26), (3, 8), (12, 16), (20, 3), (28, 16), (37, 8), (37, 26)], "coin_face")
    c.rect(3, 22, 34, 6, "coin_rim", width=1.5)
    c.circle(20, 12, 2.5, "jelly_pink", width=1.0)


def back_effect(c):
    rays(c, 80, 80, 78, 16, "jelly_yellow@55")
    c.circle(80, 80, 44, "white@35", outline=None)


def duel_arrow(c):
    up_arrow(c, 24, 28, 22, "jelly_mint")


def medal_frame(place):
    def draw(c):
        rays(c, 60, 76, 58, 12, "white@40")
        medal(c, 60, 80, 36, MEDAL_COLOURS[place])
        c.text(60, 82, str(place), 30, "white", width=2.0)
        sparkle(c, 98, 46, 7, "white", width=0.8)
    return draw


def big_star(c):
    rays(c, 60, 60, 58, 14, "white@40")
    level_star(c, 60, 62, 48)


def title(colour):
    return lambda c: ribbon(c, 1, 2, 238, 44, colour)


def reward(kind):
    def draw(c):
        c.circle(26, 26, 24, "white@30", outline=None)
        if kind == "gem":
            gem(c, 26, 27, 38)
        else:
            coin_icon(c, 26, 26, 36)
    return draw


def burst(c):
    rays(c, 80, 80, 80, 18, "jelly_yellow@45")
    c.circle(80, 80, 52, "white@45", outline=None)


def new_tag(c):
    c.rounded_rect(2, 2, 60, 24, 12, "danger")
    c.rounded_rect(10, 5, 44, 4, 2, "highlight@45", outline=None)


def share(c):
    button(c, 124, 46, "jelly_blue")
    people(c, 24, 21, 24, "white")


def no_thanks(c):
    button(c, 124, 46, "metal")


def confetti(index):
    colour = CONFETTI[index]

    def draw(c):
        if index % 3 == 0:
            c.circle(5, 5, 4, colour, width=1.0)
        elif index % 3 == 1:
            c.rect(2, 1, 6, 9, colour, width=1.0)
        else:
            c.polygon([(1, 9), (5, 1), (9, 9)], colour, width=1.0)
    return draw


def frames():
    result = [
        {"name": "result_crown.png", "size": (40, 30), "draw": crown},
        {"name": "result_passed_back.png", "size": (160, 160), "draw": back_effect},
        {"name": "result_passed_arrow.png", "size": (48, 52), "draw": duel_arrow},
        {"name": "result_ribbon_pink.png", "size": (240, 48), "draw": title("jelly_pink")},
        {"name": "result_ribbon_blue.png", "size": (240, 48), "draw": title("jelly_blue")},
        {"name": "result_ribbon_orange.png", "size": (240, 48), "draw": title("fever_orange")},
        {"name": "result_level_star.png", "size": (120, 120), "draw": big_star},
        {"name": "result_reward_gem.png", "size": (52, 52), "draw": reward("gem")},
        {"name": "result_reward_coin.png", "size": (52, 52), "draw": reward("coin")},
        {"name": "result_unlock_burst.png", "size": (160, 160), "draw": burst},
        {"name": "result_new_tag.png", "size": (64, 28), "draw": new_tag},
        {"name": "result_btn_share.png", "size": (124, 50), "draw": share},
        {"name": "result_btn_nothanks.png", "size": (124, 50), "draw": no_thanks},
    ]
    result += [{"name": "result_medal_%d.png" % place, "size": (120, 130), "draw": medal_frame(place)}
               for place in (1, 2, 3)]
    result += [{"name": "result_confetti_%d.png" % k, "size": (10, 10), "draw": confetti(k)}
               for k in range(len(CONFETTI))]
    return result
