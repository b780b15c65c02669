"""The ranking board and its rows: the tournament title and the guests'
banner, the countdown's backing, the board's buttons and network states, the
place badges, the send and sent marks, the login row's pieces, and the
portraits the rows show (the dummy friends', the covered dummy's and the
guest's own, one per character)."""

from lobby_art import (CHARACTER_COLOURS, CHARACTER_KEYS, button, check_mark, clock, envelope, gear,
                       heart_icon, level_star, mystery_portrait, people, pill, portrait, rank_badge, ribbon, signal,
                       social_mark, up_arrow)

PORTRAIT = 64
TITLE = (154, 30)

# The dummy friends' portraits by picture key: backdrop, face, trim, hair.
DUMMIES = {
    "dummy01": ("jelly_blue", "jelly_yellow", "jelly_pink", "tuft"),
    "dummy02": ("jelly_pink", "runner_body", "jelly_blue", None),
    "dummy03": ("hills_far", "ground_top", "ground_body", "cap"),
    "dummy04": ("pet", "jelly_mint", "white", "tuft"),
    "dummy05": ("fever_orange", "jelly_yellow", "hills_near", None),
    "dummy06": ("metal", "white", "danger", "cap"),
    "dummy07": ("jelly_mint", "jelly_pink", "pet", "tuft"),
    "dummy08": ("coin_rim", "runner_accent", "outline", None),
}


def round_button(fill, icon=None):
    def draw(c):
        c.circle(22, 23, 19.5, "outline@45", outline=None)
        c.circle(22, 21, 19, fill)
        c.highlight(15, 12, 7, 3)
        if icon is not None:
            icon(c)
    return draw


def invite_button(c):
    button(c, 104, 40, "jelly_pink")
    people(c, 20, 19, 22, "white")


def send_button(sent):
    def draw(c):
        c.rounded_rect(2, 4, 40, 34, 12, "outline@45", outline=None)
        c.rounded_rect(2, 2, 40, 34, 12, "metal" if sent else "jelly_pink")
        heart_icon(c, 20, 20, 20, "white" if sent else "jelly_pink")
        if sent:
            check_mark(c, 29, 26, 7)
        else:
            up_arrow(c, 31, 13, 6, "jelly_mint")
    return draw


def time_backing(c):
    pill(c, 1, 1, 122, 22)
    clock(c, 12, 12, 6.5)


def wait_backing(c):
    pill(c, 1, 1, 60, 20)
    clock(c, 11, 11, 5.5)


def login_button(c):
    button(c, 126, 38, "jelly_blue")
    social_mark(c, 20, 17, 11)


def dummy_portrait(key):
    backdrop, body, accent, hair = DUMMIES[key]
    return lambda c: portrait(c, PORTRAIT, backdrop, body, accent, hair, ears=key in ("dummy04", "dummy07"))


def your_portrait(key):
    body, accent = CHARACTER_COLOURS[key]
    return lambda c: portrait(c, PORTRAIT, "sky_top", body, accent)


def frames():
    result = [
        # Narrow enough that its tails end short of the countdown's backing beside it.
        {"name": "main_rank_title.png", "size": TITLE,
         "draw": lambda c: ribbon(c, 1, 2, TITLE[0] - 2, 26, "jelly_pink")},
        {"name": "main_rank_banner.png", "size": (272, 34), "draw": lambda c: ribbon(c, 1, 2, 270, 30, "jelly_blue")},
        {"name": "main_rank_time.png", "size": (124, 24), "draw": time_backing},
        {"name": "main_rank_btn_setting.png", "size": (44, 44),
         "draw": round_button("ui_panel", lambda c: gear(c, 22, 21, 11))},
        {"name": "main_rank_btn_network.png", "size": (44, 44), "draw": round_button("ui_panel")},
        {"name": "main_rank_btn_mailbox.png", "size": (44, 44),
         "draw": round_button("jelly_yellow", lambda c: envelope(c, 22, 21, 22, 15))},
        {"name": "main_rank_btn_invite.png", "size": (104, 40), "draw": invite_button},
        {"name": "main_rank_mail_tag.png", "size": (24, 24), "draw": lambda c: c.circle(12, 12, 11, "danger")},
        {"name": "main_rank_badge_gold.png", "size": (32, 32), "draw": lambda c: rank_badge(c, 16, 16, 14, 1)},
        {"name": "main_rank_badge_silver.png", "size": (32, 32), "draw": lambda c: rank_badge(c, 16, 16, 14, 2)},
        {"name": "main_rank_badge_bronze.png", "size": (32, 32), "draw": lambda c: rank_badge(c, 16, 16, 14, 3)},
        {"name": "main_rank_lv.png", "size": (24, 24), "draw": lambda c: level_star(c, 12, 12.5, 11)},
        {"name": "main_rank_btn_send.png", "size": (44, 40), "draw": send_button(False)},
        {"name": "main_rank_btn_sent.png", "size": (44, 40), "draw": send_button(True)},
        {"name": "main_rank_wait.png", "size": (62, 22), "draw": wait_backing},
        {"name": "main_rank_btn_login.png", "size": (128, 40), "draw": login_button},
        {"name": "main_rank_login_mark.png", "size": (36, 36), "draw": lambda c: social_mark(c, 18, 18, 16)},
        {"name": "main_rank_photo_back.png", "size": (44, 44),
         "draw": lambda c: c.rounded_rect(1, 1, 42, 42, 8, "white", width=1.5)},
        {"name": "main_rank_dummy_0.png", "size": (PORTRAIT, PORTRAIT),
         "draw": lambda c: mystery_portrait(c, PORTRAIT)},
    ]
    for state in ("on", "off", "ing"):
        result.append({"name": "main_rank_net_%s.png" % state, "size": (28, 28),
                       "draw": lambda c, s=state: signal(c, 14, 14, 26, s)})
    result += [{"name": "main_rank_%s.png" % key, "size": (PORTRAIT, PORTRAIT), "draw": dummy_portrait(key)}
               for key in sorted(DUMMIES)]
    # By the equipment table's resource key, which the game looks the portrait up by.
    result += [{"name": "main_rank_you_%s.png" % key, "size": (PORTRAIT, PORTRAIT),
                "draw": your_portrait(key)} for key in CHARACTER_KEYS]
    return result
