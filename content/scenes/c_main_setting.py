"""The settings panel: its title and close button, and the scrolling area
(the game hides the guide and puts a scroll view holding the settings' cell
in its place)."""

import scene_kit
from screen_kit import LOBBY, button, label, layer, menu, picture, sized_root

W, H = 294, 290
VIEW = (262, 226)


def document():
    return scene_kit.document(sized_root(W, H, [
        picture(LOBBY, "main_panel.png", W / 2.0, H / 2.0),
        label("Settings", 16, W / 2.0, H - 27),
        layer("outline", 90, VIEW[0], VIEW[1], x=(W - VIEW[0]) / 2.0, y=14, member="m_pScrollViewGuideLayerColor"),
        menu(button(LOBBY, "main_btn_close.png", "actionCloseButtonDidClick:", W - 25, H - 26,
                    member="m_pBoostCloseButton")),
    ]))
