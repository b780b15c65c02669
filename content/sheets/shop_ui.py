"""The shop's own pieces, loaded with any shop layout that names them: the
coin and gem shops' title ribbons, the coin and gem price icons, the slot card, the
free-video and close buttons, the currency bar's buttons, the background
tile and the popup frame's corner studs."""

from contentkit import style

ICON = 16
CARD_W = 96
CARD_H = 124
PLACEHOLDER_W = 64
PLACEHOLDER_H = 56
BUTTON = 44
AD_W = 260
AD_H = 44
TILE = 32
CORNER = 12
TITLE_W = 180
TITLE_H = 36
# The character and pet cards and what is on them.
CELL_W = 134
CELL_H = 226
WIDE_W = 104
WIDE_H = 32
LABEL_W = 80
LABEL_H = 18
BOTTLE_W = 96
BOTTLE_H = 112
LOCK = (22, 28)


def gem(c, cx, cy, r, fill="jelly_blue"):
    """A cut gem: a crown over a point, one facet line and one shine."""
    c.polygon([(cx - r, cy - r * 0.25), (cx - r * 0.55, cy - r * 0.8), (cx + r * 0.55, cy - r * 0.8),
               (cx + r, cy - r * 0.25), (cx, cy + r)], fill)
    c.line([(cx - r * 0.7, cy - r * 0.25), (cx + r * 0.7, cy - r * 0.25)], "outline", 1.0)
    c.highlight(cx - r * 0.35, cy - r * 0.5, r * 0.22, r * 0.12)


def heart(c, cx, cy, size, fill="jelly_pink"):
    r = size * 0.27
    c.polygon([(cx - size * 0.48, cy - size * 0.08), (cx + size * 0.48, cy - size * 0.08), (cx, cy + size * 0.45)],
              fill)
    c.circle(cx - r, cy - size * 0.12, r, fill)
    c.circle(cx + r, cy - size * 0.12, r, fill)
    c.polygon([(cx - size * 0.36, cy - size * 0.02), (cx + size * 0.36, cy - size * 0.02), (cx, cy + size * 0.3)],
              fill, outline=None)


def title_coin(c):
    style.button(c, 0, 0, TITLE_W, TITLE_H, fill="coin_rim", radius=TITLE_H / 2.0)
    style.coin(c, 22, TITLE_H / 2.0, 11)
    c.text(TITLE_W / 2.0 + 12, TITLE_H / 2.0 + 1, "COINS", 20, fill="runner_accent")


def title_gem(c):
    style.button(c, 0, 0, TITLE_W, TITLE_H, fill="jelly_blue", radius=TITLE_H / 2.0)
    gem(c, 22, TITLE_H / 2.0, 11, fill="white")
    c.text(TITLE_W / 2.0 + 12, TITLE_H / 2.0 + 1, "GEMS", 20, fill="runner_accent")


def icon_coin(c):
    style.coin(c, ICON / 2.0, ICON / 2.0, ICON / 2.0 - 0.5)


def icon_gem(c):
    gem(c, ICON / 2.0, ICON / 2.0 + 0.5, ICON / 2.0 - 1.0)


def slot_card(c):
    style.panel(c, 0, 0, CARD_W, CARD_H, fill="ui_panel", radius=10)
    c.rounded_rect(8, 8, CARD_W - 16, 72, 8, "white@15", outline=None)


def slot_placeholder(c):
    c.rounded_rect(0, 0, PLACEHOLDER_W, PLACEHOLDER_H, 8, "white@25", outline=None)


def close_button(c):
    c.circle(BUTTON / 2.0, BUTTON / 2.0, BUTTON / 2.0 - 4, "danger")
    for a, b in (((15, 15), (29, 29)), ((29, 15), (15, 29))):
        c.line([a, b], "white", 4.0)


def ad_button(c):
    style.button(c, 0, 0, AD_W, AD_H, fill="hills_near", radius=12)
    # A play mark at the left: the video gives the reward.
    c.circle(24, AD_H / 2.0, 13, "white")
    c.polygon([(19, AD_H / 2.0 - 7), (19, AD_H / 2.0 + 7), (31, AD_H / 2.0)], "hills_near", outline=None)


def add_button(icon):
    def draw(c):
        style.button(c, 0, 0, BUTTON, BUTTON, fill="ui_panel", radius=10)
        icon(c, BUTTON / 2.0 - 3, BUTTON / 2.0 + 1)
        c.circle(BUTTON - 11, 11, 7, "hills_near")
        c.line([(BUTTON - 15, 11), (BUTTON - 7, 11)], "white", 2.0)
        c.line([(BUTTON - 11, 7), (BUTTON - 11, 15)], "white", 2.0)
    return draw


def bg_tile(c):
    # Two faint stripes that meet their neighbours' across the edges.
    c.rect(0, 0, TILE, TILE, "outline@60", outline=None)
    c.polygon([(0, TILE / 2.0), (TILE / 2.0, 0), (TILE, 0), (0, TILE)], "white@6", outline=None)
    c.polygon([(TILE / 2.0, TILE), (TILE, TILE / 2.0), (TILE, TILE)], "white@6", outline=None)


def corner(c):
    # A faint rivet: the panel's own rounded corner stays the corner a player sees.
    c.circle(CORNER / 2.0, CORNER / 2.0, 2, "ui_text@25", outline=None)


def title(caption, icon):
    def draw(c):
        style.button(c, 0, 0, TITLE_W, TITLE_H, fill="coin_rim", radius=TITLE_H / 2.0)
        icon(c, 22, TITLE_H / 2.0)
        c.text(TITLE_W / 2.0 + 12, TITLE_H / 2.0 + 1, caption, 20 if len(caption) < 8 else 16, fill="runner_accent")
    return draw


def star_icon(c, cx, cy):
    c.star(cx, cy, 10, 4.5, "jelly_yellow")


def paw_icon(c, cx, cy):
    c.circle(cx, cy + 2, 6, "jelly_pink")
    for dx, dy in ((-6, -5), (0, -8), (6, -5)):
        c.circle(cx + dx, cy + dy, 2.5, "jelly_pink")


def life_pack(count):
    """Hearts for a life pack: one for every life, up to five drawn."""
    def draw(c):
        c.rounded_rect(0, 0, PLACEHOLDER_W, PLACEHOLDER_H, 8, "white@25", outline=None)
        shown = min(count, 5)
        for k in range(shown):
            heart(c, 14 + k * (36.0 / max(shown - 1, 1)) if shown > 1 else PLACEHOLDER_W / 2.0, 22, 18)
        c.text(PLACEHOLDER_W / 2.0, 45, "x%d" % count, 12)
    return draw


def card_back(c):
    style.panel(c, 0, 0, CELL_W, CELL_H, fill="ui_panel", radius=10)
    c.rounded_rect(8, 84, CELL_W - 16, 132, 8, "white@15", outline=None)


def wide_button(fill):
    def draw(c):
        style.button(c, 0, 0, WIDE_W, WIDE_H, fill=fill, radius=10)
    return draw


def caption(word):
    def draw(c):
        c.text(LABEL_W / 2.0, LABEL_H / 2.0, word, 12, fill="white")
    return draw


def detail_button(c):
    c.circle(12, 12, 10, "jelly_blue")
    c.text(12, 12.5, "i", 13, fill="white")


def separator(c):
    c.rect(0, 0, 2, CELL_H - 20, "white@30", outline=None)


def equipped(c):
    style.button(c, 0, 0, WIDE_W, WIDE_H, fill="hills_near", radius=10)
    c.text(WIDE_W / 2.0, WIDE_H / 2.0, "IN USE", 12, fill="white")


def mask(c):
    c.rounded_rect(0, 0, CELL_W, CELL_H, 10, "outline@70", outline=None)


def card_lock(c):
    # A picture of its own, so the card places it clear of the unlock text.
    w, h = LOCK
    c.rounded_rect(w / 2.0 - 9, h - 17, 18, 16, 3, "coin_face")
    c.line([(w / 2.0 - 5, h - 17), (w / 2.0 - 5, h - 24), (w / 2.0 + 5, h - 24), (w / 2.0 + 5, h - 17)],
           "coin_face", 3.0)


def bottle(fill):
    def draw(c):
        c.rounded_rect(10, 24, BOTTLE_W - 20, BOTTLE_H - 28, 22, fill + "@55")
        c.rect(BOTTLE_W / 2.0 - 10, 4, 20, 22, "coin_rim")
        c.highlight(30, 50, 6, 14)
    return draw


def social_icon(c):
    c.rounded_rect(0, 0, ICON, ICON, 3, "jelly_blue", outline=None)
    c.text(ICON / 2.0, ICON / 2.0 + 1, "f", 12, fill="white", outline=None)


def frames():
    return [
        {"name": "label_shoptitle_life.png", "size": (TITLE_W, TITLE_H),
         "draw": title("LIVES", lambda c, x, y: heart(c, x, y, 20))},
        {"name": "label_shoptitle_characters.png", "size": (TITLE_W, TITLE_H), "draw": title("WENDLERS", star_icon)},
        {"name": "label_shoptitle_pets.png", "size": (TITLE_W, TITLE_H), "draw": title("CHARMS", paw_icon)},
        {"name": "shop_life_pack_1.png", "size": (PLACEHOLDER_W, PLACEHOLDER_H), "draw": life_pack(1)},
        {"name": "shop_life_pack_2.png", "size": (PLACEHOLDER_W, PLACEHOLDER_H), "draw": life_pack(5)},
        {"name": "shop_life_pack_3.png", "size": (PLACEHOLDER_W, PLACEHOLDER_H), "draw": life_pack(10)},
        {"name": "shop_life_pack_4.png", "size": (PLACEHOLDER_W, PLACEHOLDER_H), "draw": life_pack(20)},
        {"name": "shop_card_back.png", "size": (CELL_W, CELL_H), "draw": card_back},
        {"name": "shop_btn_buy.png", "size": (WIDE_W, WIDE_H), "draw": wide_button("hills_near")},
        {"name": "shop_btn_equip.png", "size": (WIDE_W, WIDE_H), "draw": wide_button("jelly_blue")},
        {"name": "shop_btn_like.png", "size": (WIDE_W, WIDE_H), "draw": wide_button("jelly_pink")},
        {"name": "btn_label_recruit.png", "size": (LABEL_W, LABEL_H), "draw": caption("RECRUIT")},
        {"name": "btn_label_rescue.png", "size": (LABEL_W, LABEL_H), "draw": caption("RESCUE")},
        {"name": "btn_label_equip.png", "size": (LABEL_W, LABEL_H), "draw": caption("USE")},
        {"name": "shop_btn_detail.png", "size": (24, 24), "draw": detail_button},
        {"name": "shop_card_separator.png", "size": (2, CELL_H - 20), "draw": separator},
        {"name": "shop_equipped.png", "size": (WIDE_W, WIDE_H), "draw": equipped},
        {"name": "shop_card_mask.png", "size": (CELL_W, CELL_H), "draw": mask},
        {"name": "shop_card_lock.png", "size": LOCK, "draw": card_lock},
        {"name": "shop_bottle_normal.png", "size": (BOTTLE_W, BOTTLE_H), "draw": bottle("jelly_blue")},
        {"name": "shop_bottle_special.png", "size": (BOTTLE_W, BOTTLE_H), "draw": bottle("jelly_yellow")},
        {"name": "shop_icon_facebook.png", "size": (ICON, ICON), "draw": social_icon},

        {"name": "label_shoptitle_coin.png", "size": (TITLE_W, TITLE_H), "draw": title_coin},
        {"name": "label_shoptitle_gem.png", "size": (TITLE_W, TITLE_H), "draw": title_gem},
        {"name": "shop_icon_coin.png", "size": (ICON, ICON), "draw": icon_coin},
        {"name": "shop_icon_gem.png", "size": (ICON, ICON), "draw": icon_gem},
        {"name": "shop_slot_card.png", "size": (CARD_W, CARD_H), "draw": slot_card},
        {"name": "shop_slot_placeholder.png", "size": (PLACEHOLDER_W, PLACEHOLDER_H), "draw": slot_placeholder},
        {"name": "shop_btn_close.png", "size": (BUTTON, BUTTON), "draw": close_button},
        {"name": "shop_btn_ad.png", "size": (AD_W, AD_H), "draw": ad_button},
        {"name": "shop_btn_add_gem.png", "size": (BUTTON, BUTTON),
         "draw": add_button(lambda c, x, y: gem(c, x, y, 10))},
        {"name": "shop_btn_add_coin.png", "size": (BUTTON, BUTTON),
         "draw": add_button(lambda c, x, y: style.coin(c, x, y, 10))},
        {"name": "shop_btn_add_life.png", "size": (BUTTON, BUTTON),
         "draw": add_button(lambda c, x, y: heart(c, x, y, 20))},
        {"name": "shop_bg_tile.png", "size": (TILE, TILE), "draw": bg_tile},
        {"name": "popup_corner.png", "size": (CORNER, CORNER), "draw": corner},
    ]
