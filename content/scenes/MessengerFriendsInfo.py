"""The messenger user's friends (230 x 300): the table's place and the
buttons that fetch the lists again and switch between them."""

import scene_kit
from screen_kit import LOBBY, button, group, layer, menu, sized_root


def document():
    return scene_kit.document(sized_root(230, 300, [
        layer("ui_panel", 255, 230, 300, member="m_pBackground"),
        group(15, 50, 200, 240, member="m_pGuideFriendsTable"),
        menu(button(LOBBY, "main_btn_small_grey.png", "actionRefreshFriends", 40, 24, caption="Refresh",
                    points=10, scale_by=0.8),
             button(LOBBY, "main_btn_small_blue.png", "actionAppFriends", 115, 24, caption="Players",
                    points=10, scale_by=0.8),
             button(LOBBY, "main_btn_small_blue.png", "actionAllFriends", 190, 24, caption="All",
                    points=10, scale_by=0.8)),
    ]))
