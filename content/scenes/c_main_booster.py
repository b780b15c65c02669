"""The boost panel: eight boosts with their coin prices (the buttons show
the boosts of the catalogue's order, boost01 to boost08), the three slots of
the chosen ones, the total cost on a light pill (the game colours it black
or red) and the description line."""

import scene_kit
from screen_kit import DARK, LOBBY, button, label, menu, panel_root, picture, text

W, H = 292, 291
BOOSTS = "shop_item_boost.plist"
# Boost buttons are 42 x 42 on screen (their 56-point pictures at 0.75),
# placed by their lower left corner, where a level lock of 42 x 42 covers them.
BOOST_SCALE = 0.75
BOOST_SIDE = 42
COLUMNS = (24, 90, 156, 222)
ROWS = (192, 128)
SLOTS = (46, 98, 150)
SLOT_Y = 42


def boosts():
    buttons, prices = [], []
    for index in range(8):
        x, y = COLUMNS[index % 4], ROWS[index // 4]
        buttons.append(button(BOOSTS, "boost%02d_shop.png" % (index + 1), "actionBoostSlot%dButtonDidClick:" % (index + 1),
                              x, y, at=(0, 0), scale_by=BOOST_SCALE, member="m_pBoostSlot%dButton" % (index + 1)))
        prices.append(picture(LOBBY, "main_coin_small.png", x + 6, y - 9))
        prices.append(text("0", 11, x + 15, y - 9, at=(0, 0.5), member="m_pBoostSlot%dPriceLabelTTF" % (index + 1)))
    return buttons, prices


def document():
    buttons, prices = boosts()
    slots = [picture(LOBBY, "main_boost_slot.png", x, SLOT_Y) for x in SLOTS]
    chosen = [button(BOOSTS, "boost01_shop.png", "actionSelectedSlot%dButtonDidClick:" % (k + 1), x, SLOT_Y,
                     scale_by=BOOST_SCALE, member="m_pSelectedSlot%dButton" % (k + 1), shown=False, enabled=False)
              for k, x in enumerate(SLOTS)]
    children = [label("Your boosts", 10, 98, SLOT_Y + 28)] + slots + prices + [
        text("Choose up to 3 boosts per play", 11, W / 2.0, 95, member="m_pSelectedBoostDescriptionLabelTTF",
             box=(256, 28)),
        picture(LOBBY, "main_total_pill.png", 230, SLOT_Y),
        label("Total", 10, 180, SLOT_Y, at=(0, 0.5), tint=DARK),
        picture(LOBBY, "main_coin_small.png", 218, SLOT_Y),
        text("0", 13, 280, SLOT_Y, at=(1, 0.5), tint=DARK, member="m_pSelectedBoostTotalCostLabelTTF"),
        menu(*(buttons + chosen + [button(LOBBY, "main_btn_close.png", "actionCloseButtonDidClick:", W - 24, H - 27,
                                          member="m_pBoostShopCloseButton")])),
    ]
    root = panel_root(W, H, title="Boosts", children=children)
    # The panel's frame is 280 points high inside the 291 of the panel.
    root["children"][0]["properties"][0] = scene_kit.position(W / 2.0, 145)
    root["children"][1]["properties"][0] = scene_kit.position(W / 2.0, H - 27)
    return scene_kit.document(root)
