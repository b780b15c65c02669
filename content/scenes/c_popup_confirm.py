"""The question when the chosen boosts cost more coins than the player has:
play without them, get coins, or close."""

import scene_kit
from screen_kit import LOBBY, POPUP, button, full_root, label, menu, picture, popup_frame


def document():
    return scene_kit.document(full_root([popup_frame("popup_medium.png", "Not enough coins", 76, [
        picture(POPUP, "popup_mark_warning.png", -118, 76),
        label("You do not have enough coins for your boosts. Play without them?", 12, 0, 22, box=(270, 56)),
        menu(button(LOBBY, "main_btn_blue.png", "actionPlayButtonDidClick:", -70, -60, caption="Play",
                    points=15, member="m_pPlayButton"),
             button(LOBBY, "main_btn_grey.png", "actionGetCoinButtonDidClick:", 72, -60, caption="Get coins",
                    member="m_pGetCoinButton"),
             button(LOBBY, "main_btn_close.png", "actionCloseButtonDidClick:", 138, 76, member="m_pCloseButton")),
    ], member="m_pBGNode")]))
