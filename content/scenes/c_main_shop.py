"""The character or pet shop: the title (the game puts the kind's in), the
close button, the currency bar and the guide of the horizontal card list
(the game puts the list in its place and removes the guide)."""

import scene_kit
from screen_kit import group, layer, menu, node, picture, position, prop

UI = "shop_ui.plist"
W, H = 440, 290


def bar_button(frame, selector, x, tag):
    return node("VRKMenuitemImage", position(x, H - 24), prop("Integer", "tag", tag),
                prop("SpriteFrame", "normalSpriteFrame", [UI, frame]),
                prop("SpriteFrame", "selectedSpriteFrame", [UI, frame]),
                prop("Block", "block", [selector, "owner"]))


def document():
    backdrop = node("GEBFile", position(0, 0), prop("GEBFile", "gebFile", "c_main_shop_coin_bg.gebi"))
    panel = group(50, 50, W, H, corner="pct", at=(0.5, 0.5), children=[
        layer("white", 30, 420, 226, x=10, y=6, member="m_pTableViewGuideLayerColor"),
        picture(UI, "label_shoptitle_characters.png", 270, H - 24, member="m_pTitleSprite"),
        menu(node("VRKMenuitemImage", position(W - 22, H - 22),
                  prop("SpriteFrame", "normalSpriteFrame", [UI, "shop_btn_close.png"]),
                  prop("SpriteFrame", "selectedSpriteFrame", [UI, "shop_btn_close.png"]),
                  prop("Block", "block", ["actionCloseButtonDidClick:", "owner"]), member="m_pShopCloseButton"),
             bar_button("shop_btn_add_gem.png", "actionAddGemButtonDidClick:", 28, 1),
             bar_button("shop_btn_add_coin.png", "actionAddCoinButtonDidClick:", 76, 2),
             bar_button("shop_btn_add_life.png", "actionAddLifeButtonDidClick:", 124, 3)),
    ])
    return scene_kit.document(node("GELayer", prop("Size", "contentSize", [100, 100, 1]),
                                   children=[backdrop, panel]))
