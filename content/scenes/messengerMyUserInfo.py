"""The messenger user's own record (200 x 200): picture, names and a button
that asks for the record again."""

import scene_kit
from screen_kit import LOBBY, button, group, layer, menu, sized_root, text


def document():
    return scene_kit.document(sized_root(200, 200, [
        layer("ui_panel", 255, 200, 200, member="m_pBackground"),
        group(8, 128, 64, 64, member="m_pGuideProfile"),
        text("Nickname", 14, 80, 170, at=(0, 0.5), align=0, member="m_pGuideUserName"),
        text("User id", 11, 80, 146, at=(0, 0.5), align=0, member="m_pGuideUserID"),
        text("Hashed id", 9, 8, 108, at=(0, 0.5), align=0, member="m_pGuideHashID"),
        menu(button(LOBBY, "main_btn_small_blue.png", "actionGetUserInfo", 100, 30, caption="User info",
                    points=12)),
    ]))
