"""Last week's tournament: the three winners as ranking rows (their
backgrounds 244 points wide, rank 1 on top) and the player's own result
below them, or, for a player among the three, the button that shares it.
The picture holder, with its frame, shows only with the player's own
picture."""

import scene_kit
from screen_kit import (CREAM, LOBBY, RANK, button, group, label, layer, menu, number, panel_root, picture, scale,
                        text)

W, H = 292, 280
ROWS = (24, 86, 244, 156)
MINE = (24, 12, 244, 60)


def document():
    x, y, w, h = MINE
    mine = [
        layer("outline", 110, w, h, x=x, y=y),
        label("Your result", 10, x + 54, y + h - 10, at=(0, 0.5)),
        group(x + 6, y + 6, 40, 40, member="m_pGuidePhoto", shown=False, children=[
            picture(RANK, "main_rank_photo_back.png", 20, 20)]),
        text("Name", 12, x + 54, y + 30, at=(0, 0.5), member="m_pLabelName", shown=False),
        number("0", x + 54, y + 13, at=(0, 0.5), member="m_pLabelScore", shown=False),
        picture(RANK, "main_rank_badge_gold.png", x + w - 24, y + 28, member="m_pSpriteBadgeGold", shown=False),
        picture(RANK, "main_rank_badge_silver.png", x + w - 24, y + 28, member="m_pSpriteBadgeSilver", shown=False),
        picture(RANK, "main_rank_badge_bronze.png", x + w - 24, y + 28, member="m_pSpriteBadgeBronze", shown=False),
        number("0", x + w - 24, y + 28, member="m_pLabelRank", shown=False, extra=[scale(1.3)]),
        group(x, y, w, h, member="m_pGuideShare", shown=False, children=[
            label("You made the top three!", 11, 54, 30, at=(0, 0.5), box=(90, 34), align=0),
            menu(button(LOBBY, "main_btn_share.png", "actionShare", 186, 28, caption="Share", points=13,
                        caption_at=(60, 52), scale_by=0.9)),
        ]),
    ]
    rx, ry, rw, rh = ROWS
    children = [
        picture(LOBBY, "main_trophy.png", 30, H - 22),
        layer("outline", 255, rw, rh, x=rx, y=ry, rgb_value=CREAM),
        group(rx, ry, rw, rh, member="m_pGuideTableView"),
    ] + mine
    return scene_kit.document(panel_root(W, H, title="Last week's winners", close="actionExit", children=children))
