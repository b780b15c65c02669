"""The boosts' pictures for lists and the result page ("<key>_shop.png")."""

from ui_art import BOOSTS, boost_icon


def frames():
    return [{"name": "%s_shop.png" % key, "size": (56, 56), "draw": boost_icon(key, 56, card=True)}
            for key in sorted(BOOSTS)]
