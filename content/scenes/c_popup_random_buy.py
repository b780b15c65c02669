"""The random draw's offer: the box's picture (a runner ball or a charm
box), title, one line of description, the price, Buy and Close."""

import scene_kit
from screen_kit import LOBBY, POPUP, button, centre, full_root, group, layer, menu, picture, text

UI = "shop_ui.plist"
BOTTLE_BOTTOM = -76


def document():
    return scene_kit.document(full_root([
        picture(UI, "shop_bg_tile.png", 50, 50, "pct", extra=[scene_kit.scale(15, 10), scene_kit.opacity(60)]),
        centre([
            picture(POPUP, "popup_medium.png", 0, 0),
            layer("white", 0, 10, 10, x=-150, y=-90, member="m_pTableViewGuideNode"),
            # The box stands in the middle of the body, below the title band.
            picture(UI, "shop_bottle_special.png", -90, BOTTLE_BOTTOM, at=(0.5, 0), member="m_pCharmImageSprite"),
            picture(UI, "shop_bottle_normal.png", -90, BOTTLE_BOTTOM, at=(0.5, 0), member="m_pWendlerImageSprite"),
            text("", 17, 40, 70, member="m_pTitleLabelTTF"),
            text("", 12, 40, 36, member="m_pDescriptionLabelTTF"),
            group(40, 4, 60, 16, at=(0.5, 0.5), member="m_pPriceGuideNode", children=[
                picture(UI, "shop_icon_coin.png", 0, 8, at=(0, 0.5), member="m_pPriceCoinIconSprite"),
                picture(UI, "shop_icon_gem.png", 0, 8, at=(0, 0.5), member="m_pPriceGemIconSprite"),
                text("", 14, 18, 8, at=(0, 0.5), tint="runner_accent", member="m_pPriceLabelTTF"),
            ]),
            menu(button(LOBBY, "main_btn_blue.png", "actionBuyButtonDidClick:", 40, -60, caption="Buy",
                        points=15, member="m_pBuyButton"),
                 button(LOBBY, "main_btn_close.png", "actionCloseButtonDidClick:", 138, 76,
                        member="m_pCloseButton")),
        ]),
    ]))
