"""The icons that fly into the first result page's counters (score, coins,
experience); the page's rows show them too."""

from ui_art import bean, coin, star


def frames():
    return [
        {"name": "result_jelly_l.png", "size": (26, 26), "draw": lambda c: bean(c, 13, 13, 22)},
        {"name": "result_coin_l.png", "size": (24, 24), "draw": lambda c: coin(c, 12, 12, 23)},
        {"name": "result_star_l.png", "size": (24, 24), "draw": lambda c: star(c, 12, 12, 24)},
    ]
