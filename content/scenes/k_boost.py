"""The other edition's boost shop slot panel: three upgrade slots along the
top and six boost slots below (the game fills the boost slots from the
catalogue and writes the owned counts), each a card button placed by its
lower left corner, and the close button. Upgrade slots carry tags 0 to 2,
boost slots 0 to 5: a touch shows that item in the info panel."""

import scene_kit
from _boost_kko import KKO, hangul_text
from scene_kit import prop
from screen_kit import LOBBY, button, group, menu, number, panel_root, picture

W, H = 292, 291
CARD = 56
UPGRADE_X = (40, 118, 196)
UPGRADE_Y = 176
BOOST_X = (40, 118, 196)
BOOST_Y = (86, 16)


def card(frame, selector, x, y, tag, member):
    result = button(KKO, frame, selector, x, y, at=(0, 0), member=member)
    result["properties"].append(prop("Integer", "tag", tag))
    return result


def document():
    buttons, pictures, counts = [], [], []
    for k, x in enumerate(UPGRADE_X):
        buttons.append(card("boost_btn_upgrade.png", "actionUpgradeSlot%dButtonDidClick:" % (k + 1), x, UPGRADE_Y, k,
                            "m_pUpgradeSlot%dButton" % (k + 1)))
        pictures.append(_picture("boost_item_up%d.png" % (k + 1), x, UPGRADE_Y, "m_pUpgradeSlot%dSprite" % (k + 1)))
        counts.append(number("+0", x + CARD / 2.0, UPGRADE_Y - 7, member="m_pUserUpgradeDesc%dLabelBMFont" % (k + 1)))
    for k in range(6):
        x, y = BOOST_X[k % 3], BOOST_Y[k // 3]
        buttons.append(card("boost_btn_boost.png", "actionBoostSlot%dButtonDidClick:" % (k + 1), x, y, k,
                            "m_pBoostSlot%dButton" % (k + 1)))
        pictures.append(_picture("boost_item_bst%d.png" % (k + 1), x, y, "m_pBoostSlot%dSprite" % (k + 1)))
        counts.append(number("0", x + CARD - 4, y + 6, member="m_pUserBoostAmount%dLabelBMFont" % (k + 1)))
    children = [
        hangul_text("강화", 14, 24, 250, at=(0, 0.5)),
        hangul_text("부스트", 14, 24, 158, at=(0, 0.5)),
        menu(*(buttons + [button(LOBBY, "main_btn_close.png", "actionCloseButtonDidClick:", W - 24, H - 27,
                                 member="m_pBoostShopCloseButton")])),
        # The game swaps the pictures inside their own group, below the counts.
        group(0, 0, W, H, children=pictures),
    ] + counts
    return _document(panel_root(W, H, children=children))


def _picture(frame, x, y, member):
    return picture(KKO, frame, x + CARD / 2.0, y + CARD / 2.0, member=member)


def _document(root):
    # The panel's frame is 280 points high inside the 291 of the panel.
    root["children"][0]["properties"][0] = scene_kit.position(W / 2.0, 145)
    return scene_kit.document(root)
