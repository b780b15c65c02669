"""One mail, 231 x 56: the sender's picture and name with the heart of a
received life, or the send and gift marks of a send-a-life mail; the
description; the button and its text."""

import scene_kit
from screen_kit import DARK, LOBBY, RANK, button, group, menu, picture, sized_root, text

W, H = 231, 56
MID = H / 2.0
BUTTON_X = 182
TEXT_X = 58
# The description wraps before the button (88 wide): a send-a-life mail's
# says more than one line holds.
DESCRIPTION = (BUTTON_X - 44 - 2 - TEXT_X, 26)


def document():
    return scene_kit.document(sized_root(W, H, [
        picture(LOBBY, "main_mail_cell.png", W / 2.0, MID),
        picture(RANK, "main_rank_photo_back.png", 28, MID, member=None),
        group(8, 8, 40, 40, member="m_pGuideProfile"),
        picture(LOBBY, "main_mail_accept.png", 46, 14, member="m_pSpAcceptIcon"),
        picture(LOBBY, "main_mail_send.png", 18, MID, member="m_pSpSendIcon", shown=False),
        picture(LOBBY, "main_mail_gift.png", 40, MID, member="m_pSpGiftIcon", shown=False),
        text("Name", 12, TEXT_X, 37, at=(0, 0.5), tint=DARK, member="m_pLabelName"),
        text("Sent you a life!", 10, TEXT_X, 19, at=(0, 0.5), tint=DARK, box=DESCRIPTION, align=0,
             member="m_pLabelDescText"),
        text("", 10, TEXT_X, 8, at=(0, 0.5), tint=DARK, member="m_pLabelInviteReward", shown=False),
        menu(button(LOBBY, "main_btn_small_blue.png", "actionAcceptNSend", BUTTON_X, MID, member="m_pCellButton")),
        text("Accept", 11, BUTTON_X, MID + 1, member="m_pLabelButtonText"),
    ]))
