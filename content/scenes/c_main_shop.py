"""The character or pet shop: the title (the game puts the kind's in), the
close button, the currency bar and the guide of the horizontal card list
(the game puts the list in its place and removes the guide)."""

import scene_kit
from screen_kit import group, layer, menu, node, opacity, picture, position, prop, scale

UI = "shop_ui.plist"
W, H = 440, 290


def bar_button(frame, selector, x, tag):
    return node("VRKMenuitemImage", position(x, H - 24), prop("Integer", "tag", tag),
                prop("SpriteFrame", "normalSpriteFrame", [UI, frame]),
                prop("SpriteFrame", "selectedSpriteFrame", [UI, frame]),
                prop("Block", "block", [selector, "owner"]))


def document():
    backdrop = layer("outline", 127, 100, 100, percent=True, rgb_value=(0, 0, 0))
    panel = group(50, 50, W, H, corner="pct", at=(0.5, 0.5), children=[
        layer("ui_panel", 230, W, H, rgb_value=(43, 34, 51)),
        picture(UI, "shop_bg_tile.png", W / 2.0, H / 2.0, member="m_pBGTileSprite",
                extra=[scale(W / 32.0, H / 32.0), opacity(90)]),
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
