"""The lobby's character panel: the current character and pet standing on
their stage (the panel puts their previews in the two places), the buttons
to the character and pet shops, and the big Play button."""

import scene_kit
from screen_kit import LOBBY, button, group, menu, node, picture, position, size

W, H = 176, 280
STAGE = 110


def document():
    children = [
        picture(LOBBY, "main_char_panel.png", W / 2.0, H / 2.0),
        # The previews are 144 x 156 (character) and 96 x 73 (pet), placed by their corner.
        group(16, STAGE - 2, 144, 156, member="m_pGuideChar"),
        group(-2, 196, 96, 73, member="m_pGuidePet"),
        menu(button(LOBBY, "main_btn_wendler.png", "actionWendler", 45, 84, caption="Wendlers", points=11,
                    caption_at=(64, 52), member="m_pMenuitemWendler"),
             button(LOBBY, "main_btn_charm.png", "actionCharm", 131, 84, caption="Charms", points=11,
                    caption_at=(63, 52), member="m_pMenuitemCharm"),
             button(LOBBY, "main_btn_play.png", "actionPlay", W / 2.0, 31, caption="Play", points=24,
                    caption_at=(55, 56), member="m_pMenuitemPlay")),
    ]
    # The panel stands 2 points in from the screen's right edge and bottom.
    return scene_kit.document(node("GENode", position(2, 3), size(W, H), children=children))
