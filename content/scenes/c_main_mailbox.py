"""The mailbox panel: the number of mails by its title, and the cream area
whose list of mails (rows of 231 x 56) or empty note the game fills."""

import scene_kit
from screen_kit import CREAM, RANK, group, layer, number, panel_root, picture

W, H = 292, 280


def document():
    children = [
        picture(RANK, "main_rank_mail_tag.png", 196, H - 21),
        number("0", 196, H - 21, member="m_pLabelNumOfMail", extra=[scene_kit.scale(0.8)]),
        # The game makes the background 230 x 230.
        layer("outline", 255, 230, 230, x=31, y=12, member="m_pMailBoxBackground", rgb_value=CREAM),
        group(30, 15, 231, 224, member="m_pGuideMailBoxTable"),
    ]
    return scene_kit.document(panel_root(W, H, title="Mailbox", close="actionExit", children=children))
