"""The lobby's frame and its content panels: the character panel with the
big Play button and the two shop buttons, the panel every content mode
shows, the buttons the panels share, and the pieces of the boost, mailbox,
friend detail, weekly result, settings and offline panels. Texts are labels
of the scene files, so they can be translated; the frames carry none."""

from lobby_art import (CHARACTER_COLOURS, button, check_mark, close_mark, coin_icon, envelope, face, heart_icon,
                       light_panel, lock, panel, people, pet, play_triangle, sparkle_at, star_icon, up_arrow)

CHAR_PANEL = (176, 280)
CONTENT = (292, 280)
BUTTONS = {"blue": (120, 42), "orange": (120, 42), "green": (120, 42), "pink": (120, 42), "grey": (120, 42)}


def char_panel(c):
    w, h = CHAR_PANEL
    panel(c, 0, 0, w, h, radius=16)
    c.ellipse(w / 2.0, 214, 62, 12, "outline@35", outline=None)


def play_button(c):
    w, h = 164, 56
    button(c, w, h, "fever_orange")
    play_triangle(c, 30, 24, 10)


def shop_button(kind):
    def draw(c):
        button(c, 82, 44, "jelly_blue" if kind == "wendler" else "pet")
        if kind == "wendler":
            body, accent = CHARACTER_COLOURS["ch01"]
            face(c, 14, 22, 9.5, body, accent)
        else:
            pet(c, "pet01", 14, 22, 0.62)
    return draw


def content_panel(c):
    # Opaque: the rows of text it carries must not be crossed by the hills behind.
    w, h = CONTENT
    panel(c, 0, 0, w, h, radius=16, title_band=30, fill="ui_panel_solid")


def close_button(c):
    close_mark(c, 20, 20, 14)


def plain_button(colour, size):
    return lambda c: button(c, size[0], size[1], colour)


def empty_slot(c):
    c.rounded_rect(1, 1, 42, 42, 10, "white@12", width=1.5)
    c.rounded_rect(15, 20, 14, 4, 2, "white@30", outline=None)
    c.rounded_rect(20, 15, 4, 14, 2, "white@30", outline=None)


def boost_lock(c):
    c.rounded_rect(1, 1, 40, 40, 9, "outline@75", width=1.5)
    lock(c, 21, 17, 18)


def total_pill(c):
    light_panel(c, 1, 1, 112, 26, radius=13)


def mail_cell(c):
    light_panel(c, 1, 1, 227, 50, radius=10)


def gift(c):
    c.rect(3, 9, 18, 13, "jelly_pink", width=1.5)
    c.rect(2, 6, 20, 5, "jelly_pink", width=1.5)
    c.rect(10, 6, 4, 16, "jelly_yellow", width=1.0)
    c.polygon([(12, 6), (6, 1), (5, 5)], "jelly_yellow", width=1.0)
    c.polygon([(12, 6), (18, 1), (19, 5)], "jelly_yellow", width=1.0)


def send_heart(c):
    heart_icon(c, 11, 13, 19)
    up_arrow(c, 19, 7, 5, "jelly_mint")


def mail_empty(c):
    envelope(c, 34, 28, 56, 38, "white")
    heart_icon(c, 34, 34, 16)
    sparkle_at(c, 62, 8, 5, "jelly_yellow")


def trophy(c):
    c.polygon([(8, 6), (32, 6), (30, 20), (24, 27), (16, 27), (10, 20)], "coin_face", width=1.5)
    c.line([(8, 9), (3, 10), (4, 17), (10, 20)], "outline", 1.6)
    c.line([(32, 9), (37, 10), (36, 17), (30, 20)], "outline", 1.6)
    c.rect(17, 26, 6, 6, "coin_rim", width=1.2)
    c.rounded_rect(11, 31, 18, 6, 2, "coin_rim", width=1.5)
    star_icon(c, 20, 15, 10, "white")


def share_button(c):
    button(c, 110, 40, "jelly_blue")
    people(c, 22, 19, 20, "white")


def stage(c):
    c.ellipse(72, 10, 70, 9, "outline@35", outline=None)


def checkbox(c):
    c.rounded_rect(1, 1, 24, 24, 6, "white", width=1.5)


def tick(c):
    check_mark(c, 13, 13, 9)


def coin_small(c):
    coin_icon(c, 8, 8, 15)


def frames():
    result = [
        {"name": "main_char_panel.png", "size": CHAR_PANEL, "draw": char_panel},
        {"name": "main_btn_play.png", "size": (164, 56), "draw": play_button},
        {"name": "main_btn_wendler.png", "size": (82, 44), "draw": shop_button("wendler")},
        {"name": "main_btn_charm.png", "size": (82, 44), "draw": shop_button("charm")},
        {"name": "main_panel.png", "size": CONTENT, "draw": content_panel},
        {"name": "main_btn_close.png", "size": (40, 40), "draw": close_button},
        {"name": "main_btn_small_blue.png", "size": (88, 36), "draw": plain_button("jelly_blue", (88, 36))},
        {"name": "main_btn_small_grey.png", "size": (88, 36), "draw": plain_button("metal", (88, 36))},
        {"name": "main_boost_slot.png", "size": (44, 44), "draw": empty_slot},
        {"name": "main_boost_lock.png", "size": (42, 42), "draw": boost_lock},
        {"name": "main_total_pill.png", "size": (114, 28), "draw": total_pill},
        {"name": "main_coin_small.png", "size": (16, 16), "draw": coin_small},
        {"name": "main_mail_cell.png", "size": (229, 52), "draw": mail_cell},
        {"name": "main_mail_accept.png", "size": (24, 24), "draw": lambda c: heart_icon(c, 12, 12.5, 21)},
        {"name": "main_mail_send.png", "size": (24, 24), "draw": send_heart},
        {"name": "main_mail_gift.png", "size": (24, 24), "draw": gift},
        {"name": "main_mail_empty.png", "size": (70, 52), "draw": mail_empty},
        {"name": "main_trophy.png", "size": (40, 40), "draw": trophy},
        {"name": "main_btn_share.png", "size": (110, 40), "draw": share_button},
        {"name": "main_stage.png", "size": (144, 20), "draw": stage},
        {"name": "main_checkbox.png", "size": (26, 26), "draw": checkbox},
        {"name": "main_tick.png", "size": (26, 26), "draw": tick},
    ]
    result += [{"name": "main_btn_%s.png" % colour, "size": size, "draw": plain_button(colour, size)}
               for colour, size in sorted(BUTTONS.items())]
    return result
