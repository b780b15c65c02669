"""The popup that confirms a purchase problem was reported to the server."""

import scene_kit
from screen_kit import LOBBY, POPUP, button, full_root, label, menu, picture, popup_frame


def document():
    return scene_kit.document(full_root([popup_frame("popup_medium.png", "Purchase reported", 76, [
        picture(POPUP, "popup_mark_warning.png", -118, 76),
        label("Thank you. Your report was sent; your purchase will be checked.", 12, 0, 18, box=(270, 64)),
        menu(button(LOBBY, "main_btn_blue.png", "actionOKButtonDidClick:", 0, -60, caption="OK",
                    member="m_pOKButton")),
    ], member="m_pBGNode")]))
