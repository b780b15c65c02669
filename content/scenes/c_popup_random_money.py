"""The random draw's result: the reward's picture, title, description, OK."""

import scene_kit
from screen_kit import LOBBY, POPUP, button, full_root, menu, picture, popup_frame, text

UI = "shop_ui.plist"


def document():
    return scene_kit.document(full_root([popup_frame("popup_medium.png", None, 0, [
        # Small enough to stand between the title band and the description.
        picture(UI, "shop_bottle_special.png", 0, 20, member="m_pRewardImageSprite", extra=[scene_kit.scale(0.65)]),
        text("", 17, 0, 76, member="m_pTitleLabelTTF"),
        text("", 12, 0, -26, member="m_pDescriptionLabelTTF"),
        menu(button(LOBBY, "main_btn_blue.png", "actionOKButtonDidClick:", 0, -64, caption="OK", points=15,
                    member="m_pOKButton")),
    ], member="m_pBGNode")]))
