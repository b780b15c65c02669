"""The other edition's boost shop: the upgrade and boost slot cards, the
upgrade and boost pictures its info panel shows ("boost_item_up1..3",
"boost_item_bst1..6"), the focus frame, the shine behind the picture and
the panel's backdrop."""

from ui_art import BOOSTS, boost_icon, up_arrow

CARD = 56
ITEM = 44
FOCUS = 62


def card(fill):
    def draw(c):
        c.rounded_rect(1, 1, CARD - 2, CARD - 2, CARD * 0.2, fill)
        c.rounded_rect(4, 4, CARD - 8, CARD * 0.2, CARD * 0.1, "highlight@35", outline=None)
    return draw


def upgrade(level):
    def draw(c):
        c.circle(ITEM / 2.0, ITEM / 2.0, ITEM / 2.0 - 2, "jelly_mint@60")
        for k in range(level):
            up_arrow(c, ITEM / 2.0 + (k - (level - 1) / 2.0) * 11, ITEM / 2.0, ITEM * 0.42, "jelly_yellow")
    return draw


def focus(c):
    c.rounded_rect(2, 2, FOCUS - 4, FOCUS - 4, FOCUS * 0.2, "clear", outline="jelly_yellow", width=3)


def shine(c):
    for r, alpha in ((46, 18), (36, 30), (26, 45)):
        c.circle(48, 48, r, "white@%d" % alpha, outline=None)


def backdrop(c):
    c.rounded_rect(1, 1, 238, 268, 18, "ui_panel")


def frames():
    result = [
        {"name": "boost_btn_upgrade.png", "size": (CARD, CARD), "draw": card("jelly_mint@70")},
        {"name": "boost_btn_boost.png", "size": (CARD, CARD), "draw": card("jelly_blue@70")},
        {"name": "boost_focus.png", "size": (FOCUS, FOCUS), "draw": focus},
        {"name": "boost_shine.png", "size": (96, 96), "draw": shine},
        {"name": "boost_info_bg.png", "size": (240, 270), "draw": backdrop},
    ]
    result += [{"name": "boost_item_up%d.png" % (k + 1), "size": (ITEM, ITEM), "draw": upgrade(k + 1)}
               for k in range(3)]
    result += [{"name": "boost_item_bst%d.png" % (k + 1), "size": (ITEM, ITEM), "draw": boost_icon(key, ITEM)}
               for k, key in enumerate(sorted(BOOSTS)[:6])]
    return result
