"""A friend in detail: picture, name, level and best score, and the friend's
last character and pet standing on the stage."""

import scene_kit
from screen_kit import LOBBY, RANK, group, label, number, panel_root, picture, scale, text

W, H = 292, 280


def document():
    children = [
        text("Friend", 16, W / 2.0, H - 22, member="m_pLabelName"),
        picture(RANK, "main_rank_photo_back.png", 58, 202, extra=[scale(1.5)]),
        group(28, 172, 60, 60, member="m_pGuideProfile"),
        label("Level", 12, 110, 222, at=(0, 0.5)),
        picture(RANK, "main_rank_lv.png", 186, 222),
        number("1", 186, 221, member="m_pLabelLevel", extra=[scale(0.8)]),
        label("Best score", 12, 110, 194, at=(0, 0.5)),
        number("0", 110, 174, at=(0, 0.5), member="m_pLabelHighScore", extra=[scale(1.2)]),
        picture(LOBBY, "main_stage.png", 150, 30),
        group(74, 30, 144, 156, member="m_pGuideCharacter"),
        group(28, 92, 96, 73, member="m_pGuidePet"),
    ]
    return scene_kit.document(panel_root(W, H, close="actionExit", children=children))
