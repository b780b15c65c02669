"""The random draw's result: the reward's picture, title, description, OK."""

import scene_kit
from screen_kit import POPUP, RANK, button, full_root, menu, picture, popup_frame, text

UI = "shop_ui.plist"


def document():
    return scene_kit.document(full_root([popup_frame("popup_medium.png", None, 0, [
        picture(UI, "shop_bottle_special.png", 0, 10, at=(0.5, 0), member="m_pRewardImageSprite"),
        text("", 17, 0, 76, member="m_pTitleLabelTTF"),
        text("", 12, 0, -10, member="m_pDescriptionLabelTTF"),
        menu(button(RANK, "main_rank_btn_login.png", "actionOKButtonDidClick:", 0, -64, caption="OK", points=15,
                    caption_at=(58, 54), member="m_pOKButton")),
    ], member="m_pBGNode")]))
