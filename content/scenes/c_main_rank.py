"""The ranking board of the lobby: the weekly tournament's title and the
countdown to its reset (or the banner a guest sees instead), the inner board
where the login panel or the ranking table goes, and along the bottom the
settings, network, invite and mailbox buttons with the mail count."""

import scene_kit
from screen_kit import (CREAM, LOBBY, NUMBERS, RANK, button, group, label, layer, menu, number, panel_root, picture,
                        scale)

W, H = 292, 280
BOARD = (275, 203)
BOTTOM = 22
# The countdown: right of the backing's clock, digits of lobby_number.fnt
# (11.5 points wide) drawn smaller, units in 10-point text.
COUNTDOWN_LEFT = 21
COUNTDOWN_SCALE = 0.72
COUNTDOWN_DIGIT = 11.5 * COUNTDOWN_SCALE
UNIT_WIDTHS = {"d": 6.4, "h": 6.4, "m": 9.8, "s": 5.3}


def countdown():
    """Days, hours, minutes and seconds, each number followed by its unit.
    The game lays the row out again whenever a number changes, from the
    left edge of the first number: a number of one digit leaves no gap
    before it, and two digits never run into the unit after them. The
    places here are those of the widest row, "0d00h00m00s"."""
    parts = [picture(RANK, "main_rank_time.png", 62, 12)]
    x = COUNTDOWN_LEFT
    for member, unit, digits in (("m_pGELabelDay", "d", 1), ("m_pGELabelHour", "h", 2),
                                 ("m_pGELabelMinute", "m", 2), ("m_pGELabelSec", "s", 2)):
        parts.append(number("0" * digits, x, 12, at=(0, 0.5), member=member, extra=[scale(COUNTDOWN_SCALE)]))
        x += digits * COUNTDOWN_DIGIT + 1.5
        parts.append(label(unit, 10, x, 11, at=(0, 0.5)))
        x += UNIT_WIDTHS[unit] + 3
    return group(222, 258, 124, 24, at=(0.5, 0.5), member="m_pGuideTime", children=parts)


def document():
    children = [
        # The ribbon's right tail ends three points short of the countdown's backing.
        picture(RANK, "main_rank_title.png", 82, 258, member="m_pSpWeeklyTournament",
                children=[label("Weekly Tournament", 12, 50, 56, "pct")]),
        countdown(),
        picture(RANK, "main_rank_banner.png", W / 2.0, 256, member="m_pSpBanner", shown=False,
                children=[label("Log in to join the weekly tournament!", 11, 50, 56, "pct")]),
        layer("outline", 255, BOARD[0], BOARD[1], x=(W - BOARD[0]) / 2.0, y=42, member="m_pGuideBoard",
              rgb_value=CREAM),
        menu(button(RANK, "main_rank_btn_setting.png", "actionSetting", 28, BOTTOM, member="m_pMenuitemSetting"),
             button(RANK, "main_rank_btn_network.png", "actionRefreshNetwork", 76, BOTTOM,
                    member="m_pMenuitemNetwork"),
             button(RANK, "main_rank_btn_invite.png", "actionChallange", 166, BOTTOM, caption="Invite", points=13,
                    caption_at=(60, 54), member="m_pMenuitemInvite"),
             button(RANK, "main_rank_btn_mailbox.png", "actionMailBox", 262, BOTTOM, member="m_pMenuitemMailBox"),
             button(RANK, "main_rank_mail_tag.png", "actionMailBox", 280, BOTTOM + 16, member="m_pMenuitemMailTag",
                    shown=False)),
        # Over the buttons: the network state and the mail count.
        picture(RANK, "main_rank_net_on.png", 76, BOTTOM + 1, member="m_pSpriteNetworkOn", shown=False),
        picture(RANK, "main_rank_net_off.png", 76, BOTTOM + 1, member="m_pSpriteNetworkOff", shown=False),
        picture(RANK, "main_rank_net_ing.png", 76, BOTTOM + 1, member="m_pSpriteNetworkIng"),
        number("0", 280, BOTTOM + 16, member="m_pGELabelNumOfMail", shown=False, extra=[scale(0.8)]),
    ]
    return scene_kit.document(panel_root(W, H, children=children))
