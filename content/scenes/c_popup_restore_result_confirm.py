"""The question over the lobby when a run was interrupted: its result was
kept, OK sends it."""

import scene_kit
from screen_kit import LOBBY, POPUP, button, dim, full_root, label, menu, picture, popup_frame


def document():
    return scene_kit.document(full_root([dim(), popup_frame("popup_medium.png", "Your last run", 76, [
        picture(POPUP, "popup_mark_clock.png", -118, 76),
        label("Your last run ended before its result was sent. It was kept: press OK to count it now.", 12, 0, 18,
              box=(270, 64)),
        menu(button(LOBBY, "main_btn_blue.png", "actionOkButtonDidClick:", 0, -60, caption="OK")),
    ])]))
