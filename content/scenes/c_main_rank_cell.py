"""One row of the weekly ranking, 275 x 52: the place (a badge for the top
three, else the number), the picture with the level star on its corner, the
name and the weekly score, and on a friend's row the button that sends a
life, its sent mark and the countdown shown on demand. The same file holds
the invite row and the login row offered to guests; the game shows one of
the three and colours the background."""

import scene_kit
from screen_kit import (DARK, RANK, button, group, label, layer, menu, number, picture, scale, sized_root, text)

W, H = 275, 52
MID = H / 2.0
SEND_X = 248


def user_row():
    return group(0, 0, W, H, member="m_pNodeNormalCell", children=[
        picture(RANK, "main_rank_badge_gold.png", 22, MID, member="m_pSpriteBadgeGold"),
        picture(RANK, "main_rank_badge_silver.png", 22, MID, member="m_pSpriteBadgeSilver", shown=False),
        picture(RANK, "main_rank_badge_bronze.png", 22, MID, member="m_pSpriteBadgeBronze", shown=False),
        number("4", 22, MID, member="m_pLabelRank", shown=False),
        picture(RANK, "main_rank_photo_back.png", 64, MID),
        group(44, 6, 40, 40, member="m_pGuidePhoto"),
        picture(RANK, "main_rank_lv.png", 84, 11),
        number("1", 84, 10, member="m_pLabelLevel", extra=[scale(0.7)]),
        text("Name", 13, 98, 36, at=(0, 0.5), tint=DARK, member="m_pLabelName"),
        number("0", 98, 15, at=(0, 0.5), member="m_pLabelScore"),
        menu(button(RANK, "main_rank_btn_send.png", "actionSend", SEND_X, MID, member="m_pMenuItemSend",
                    shown=False),
             button(RANK, "main_rank_btn_sent.png", "actionSent", SEND_X, MID, member="m_pMenuItemSent",
                    shown=False)),
        group(SEND_X, MID, 62, 22, at=(0.5, 0.5), member="m_pNodeWait", shown=False, children=[
            picture(RANK, "main_rank_wait.png", 31, 11),
            text("00:59", 11, 38, 11, member="m_pLabelWaitTime")]),
    ])


def invite_row():
    return group(0, 0, W, H, member="m_pNodeInviteCell", shown=False, children=[
        label("Invite your friends to run with you!", 12, 14, 34, at=(0, 0.5), tint=DARK, box=(150, 32), align=0),
        text("", 11, 14, 12, at=(0, 0.5), tint="fever_orange", member="m_pLabelInviteReward"),
        menu(button(RANK, "main_rank_btn_invite.png", "actionInvite", 216, MID, caption="Invite", points=13,
                    caption_at=(60, 54), member="m_pMenuItemInvite"), member="m_pMenuInvite"),
    ])


def login_row():
    return group(0, 0, W, H, member="m_pNodeFacebookLoginCell", shown=False, children=[
        label("Play with your friends!", 12, 52, MID, at=(0, 0.5), tint=DARK, box=(90, 40), align=0),
        menu(button(RANK, "main_rank_login_mark.png", "actionFacebookLogin", 26, MID,
                    member="m_pMenuItemFacebookLoginMark"),
             button(RANK, "main_rank_btn_login.png", "actionFacebookLogin", 206, MID, caption="Log in", points=14,
                    caption_at=(58, 54), member="m_pMenuItemFacebookLogin")),
    ])


def document():
    return scene_kit.document(sized_root(W, H, [
        # No line under the row: the rows' colours part them, and a line as
        # wide as the row would run past the narrower rows of last week's
        # winners.
        layer("white", 255, W, H, member="m_pLayerCellBackground"),
        user_row(), invite_row(), login_row(),
    ]))
