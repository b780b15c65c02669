"""The other edition's boost shop info panel: the selected item's picture
on its card with a focus frame, its name and description (Korean, in the
Hangul font), the "+1" of an upgrade or a boost, the price row (gem or
coin icon, then the price, in a guide node the game resizes), and the
Purchase and Game Start buttons."""

import scene_kit
from _boost_kko import KKO, hangul_text
from screen_kit import LOBBY, button, group, menu, number, picture, sized_root, text

W, H = 240, 270
ITEM = (120, 196)
SHOP = "shop_ui.plist"


def document():
    price = group(120, 74, 80, 20, at=(0.5, 0.5), member="m_pPriceGuideNode", children=[
        picture(SHOP, "shop_icon_gem.png", 0, 10, at=(0, 0.5), member="m_pPriceGemIconSprite", shown=False),
        picture(SHOP, "shop_icon_coin.png", 0, 10, at=(0, 0.5), member="m_pPriceCoinIconSprite"),
        text("0", 14, 18, 10, at=(0, 0.5), member="m_pPriceLabelTTF"),
    ])
    children = [
        picture(KKO, "boost_info_bg.png", W / 2.0, H / 2.0),
        picture(KKO, "boost_btn_upgrade.png", ITEM[0], ITEM[1], member="m_pSelectedItemBGSprite"),
        picture(KKO, "boost_item_up1.png", ITEM[0], ITEM[1], member="m_pSelectedItemSprite"),
        picture(KKO, "boost_focus.png", ITEM[0], ITEM[1], member="m_pFocusSprite"),
        number("+1", ITEM[0] + 24, ITEM[1] - 22, member="m_pUpgradeItemDescLabelBMFont", shown=False),
        number("+1", ITEM[0] + 24, ITEM[1] - 22, member="m_pBoostItemDescLabelBMFont", shown=False),
        hangul_text("", 16, W / 2.0, 150, member="m_pSelectedItemNameLabelTTF"),
        hangul_text("", 11, W / 2.0, 112, member="m_pSelectedItemDescriptionLabelTTF", box=(210, 50)),
        price,
        menu(button(LOBBY, "main_btn_small_blue.png", "actionPurchaseButtonDidClick:", 66, 32, caption="Purchase",
                    points=12, member="m_pPurchaseButton"),
             button(LOBBY, "main_btn_small_grey.png", "actionGameStartButtonDidClick:", 174, 32,
                    caption="Game Start", points=12, member="m_pGameStartButton")),
    ]
    return scene_kit.document(sized_root(W, H, children))
