"""The popup over the lobby when the store holds a paid purchase that no
pending record matches: Contact reports it to the server, Later keeps it for
the next visit."""

import scene_kit
from screen_kit import LOBBY, POPUP, button, full_root, label, menu, picture, popup_frame


def document():
    return scene_kit.document(full_root([popup_frame("popup_medium.png", "Purchase problem", 76, [
        picture(POPUP, "popup_mark_warning.png", -118, 76),
        label("A purchase was paid but could not be matched to its pack. Contact us and we will sort it out.", 12,
              0, 18, box=(270, 64)),
        menu(button(LOBBY, "main_btn_blue.png", "actionContactButtonDidClick:", -70, -60, caption="Contact",
                    member="m_pContactButton"),
             button(LOBBY, "main_btn_grey.png", "actionLaterButtonDidClick:", 72, -60, caption="Later",
                    member="m_pLaterButton")),
    ], member="m_pBGNode")]))
