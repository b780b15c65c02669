"""A guest moving to Facebook finds a game account there already: the
popup shows that account and asks which one to keep."""

import scene_kit
from screen_kit import LOBBY, POPUP, button, full_root, group, label, menu, picture, popup_frame, text


def document():
    return scene_kit.document(full_root([popup_frame("popup_large.png", "Account found", 106, [
        picture(POPUP, "popup_mark_social.png", -150, 106),
        label("Your Facebook account already has a game account. Which progress do you want to keep?", 11, 0, 62,
              box=(330, 34)),
        group(-150, -10, 56, 56, member="m_pGuidePhoto"),
        text("Lv.1 Player", 14, -84, 36, member="m_pUserNameLabelTTF", at=(0, 0.5), align=0),
        text("0 Gems, 0 Coins\n0 Wendler(s), 0 Charm(s)", 11, -84, 6, member="m_pUserDescriptionLabelTTF",
             at=(0, 0.5), align=0, box=(240, 40)),
        menu(button(LOBBY, "main_btn_blue.png", "actionLoadFacebookAccountButtonDidClick:", -80, -88,
                    caption="Load Facebook", points=12, member="m_pLoadFacebookAccountButton"),
             button(LOBBY, "main_btn_grey.png", "actionSyncDeviceDataButtonDidClick:", 80, -88,
                    caption="Keep this device", points=12, member="m_pSyncDeviceDataButton"),
             button(LOBBY, "main_btn_close.png", "actionCloseButtonDidClick:", 168, 106,
                    member="m_pCloseButton")),
    ], member="m_pBGNode")]))
