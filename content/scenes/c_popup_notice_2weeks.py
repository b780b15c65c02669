"""The notice to a guest that a deleted game loses its progress, with OK
and Later (which keeps it away for two weeks)."""

import scene_kit
from screen_kit import LOBBY, POPUP, button, dim, full_root, menu, picture, popup_frame, text


def document():
    return scene_kit.document(full_root([dim(), popup_frame("popup_medium.png", "Keep your progress", 76, [
        picture(POPUP, "popup_mark_warning.png", -118, 76),
        text("", 11, 0, 16, member="m_pDescriptionLabelTTF", box=(280, 84)),
        menu(button(LOBBY, "main_btn_blue.png", "actionOkButtonDidClick:", -68, -66, caption="OK"),
             button(LOBBY, "main_btn_grey.png", "actionLaterButtonDidClick:", 68, -66, caption="Later")),
    ])]))
