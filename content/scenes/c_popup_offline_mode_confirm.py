"""The question to an offline player who asks for something that needs the
server: log in, or go on offline."""

import scene_kit
from screen_kit import LOBBY, POPUP, RANK, button, full_root, label, menu, picture, popup_frame


def document():
    return scene_kit.document(full_root([popup_frame("popup_medium.png", "Play online?", 76, [
        picture(POPUP, "popup_mark_social.png", -118, 76),
        label("You are playing offline. Log in to play with your friends and keep your progress safe.", 12, 0, 22,
              box=(270, 56)),
        menu(button(RANK, "main_rank_btn_login.png", "actionLogin", -70, -60, caption="Log in", points=15,
                    caption_at=(58, 54)),
             button(LOBBY, "main_btn_grey.png", "actionNoThanksButtonClick:", 72, -60, caption="No thanks"),
             button(LOBBY, "main_btn_close.png", "actionClose", 138, 76)),
    ], member="m_pBGNode")]))
