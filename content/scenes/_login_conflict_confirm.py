"""The two confirms of a login conflict: the account that remains on the
left, the one that is deleted on the right, Cancel and OK."""

import scene_kit
from screen_kit import LOBBY, POPUP, button, full_root, group, label, menu, picture, popup_frame, text


def account(side, x, heading):
    return [
        label(heading, 12, x, 64),
        group(x - 28, 0, 56, 56, member="m_p%sGuidePhoto" % side),
        text("Lv.1 Player", 12, x, -14, member="m_p%sUserNameLabelTTF" % side),
        text("0 Gems, 0 Coins\n0 Wendler(s), 0 Charm(s)", 10, x, -40,
             member="m_p%sUserDescriptionLabelTTF" % side, box=(160, 36)),
    ]


def confirm(title):
    return scene_kit.document(full_root([popup_frame("popup_large.png", title, 106, [
        picture(POPUP, "popup_mark_warning.png", -150, 106),
        *account("Remain", -90, "Remains"),
        *account("Deleted", 90, "Will be deleted"),
        menu(button(LOBBY, "main_btn_grey.png", "actionCancelButtonDidClick:", -80, -92, caption="Cancel",
                    member="m_pCancelButton"),
             button(LOBBY, "main_btn_blue.png", "actionOKButtonDidClick:", 80, -92, caption="OK",
                    member="m_pOKButton")),
    ], member="m_pBGNode")]))
