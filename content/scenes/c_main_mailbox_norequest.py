"""The note of an empty mailbox, with the button that asks every friend for
a life; the game centres it in the mailbox."""

import scene_kit
from screen_kit import DARK, LOBBY, button, label, menu, picture, sized_root

W, H = 220, 170


def document():
    return scene_kit.document(sized_root(W, H, [
        picture(LOBBY, "main_mail_empty.png", W / 2.0, 126),
        label("No lives in your mailbox yet.", 12, W / 2.0, 84, tint=DARK),
        menu(button(LOBBY, "main_btn_pink.png", "actionAskAllFriends", W / 2.0, 36, caption="Ask friends")),
    ]))
