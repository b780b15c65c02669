"""The lobby's frame: the backdrop, the stat bar's place along the top, the
content panels' place on the left (the panels centre themselves at
(150, 145) in it) and the character panel's place on the right."""

import scene_kit
from screen_kit import PERCENT_WIDTH, full_root, group, picture

STAT_BAR = 34
CHARACTER_PANEL = 180


def document():
    return scene_kit.document(full_root([
        picture("main_bg.plist", "main_bg.png", 50, 50, "pct", member="m_pGESpriteMainBg"),
        group(0, 0, 300, 320 - STAT_BAR, member="m_pLeftContentBackground"),
        group(CHARACTER_PANEL, 0, CHARACTER_PANEL, 320 - STAT_BAR, "br", member="m_pGuideCharacterNode"),
        group(0, STAT_BAR, 100, STAT_BAR, "tl", member="m_pGuideStatBar", kind=PERCENT_WIDTH),
    ]))
