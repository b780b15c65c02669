"""The life shop: four life packs on cards with their prices, the free-video
button, the currency bar and the close button; the ask-friends button the
game keeps hidden."""

import scene_kit
from screen_kit import group, layer, menu, node, picture, position, prop, text

UI = "shop_ui.plist"
W, H = 440, 280
SLOTS = (64, 168, 272, 376)


def shop_button(frame, selector, x, y, member=None, tag=None):
    properties = [position(x, y), prop("SpriteFrame", "normalSpriteFrame", [UI, frame]),
                  prop("SpriteFrame", "selectedSpriteFrame", [UI, frame]),
                  prop("Block", "block", [selector, "owner"])]
    if tag is not None:
        properties.append(prop("Integer", "tag", tag))
    return node("VRKMenuitemImage", *properties, member=member)


def price_line(k, x):
    return group(x, 104, 60, 16, at=(0.5, 0.5), member="m_pSlot%dPriceNode" % k, children=[
        picture(UI, "shop_icon_coin.png", 0, 8, at=(0, 0.5), member="m_pSlot%dPriceIconSprite" % k),
        text("", 14, 18, 8, at=(0, 0.5), tint="runner_accent", member="m_pSlot%dPriceLabelTTF" % k),
    ])


def document():
    buttons = [shop_button("shop_btn_close.png", "actionCloseButtonDidClick:", 418, 258, member="m_pShopCloseButton"),
               shop_button("shop_btn_add_gem.png", "actionAddGemButtonDidClick:", 28, 256, tag=1),
               shop_button("shop_btn_add_coin.png", "actionAddCoinButtonDidClick:", 76, 256, tag=2),
               shop_button("shop_btn_add_life.png", "actionAddLifeButtonDidClick:", 124, 256, tag=3)]
    buttons += [shop_button("shop_slot_card.png", "actionSlot%dButtonDidClick:" % (k + 1), x, 140,
                            member="m_pSlot%dButton" % (k + 1)) for k, x in enumerate(SLOTS)]
    buttons += [shop_button("shop_btn_ad.png", "actionAdButtonDidClick:", 220, 34, member="m_pAdButton"),
                shop_button("shop_slot_card.png", "actionAskFriendsButtonDidClick:", 376, 140,
                            member="m_pAskFriendsButton")]
    slots = []
    for k, x in enumerate(SLOTS):
        slots.append(picture(UI, "shop_life_pack_%d.png" % (k + 1), x, 160, member="m_pSlot%dDescriptionSprite" % (k + 1)))
        slots.append(price_line(k + 1, x))
    panel = group(50, 50, W, H, corner="pct", at=(0.5, 0.5), children=[
        layer("white", 40, 408, 150, x=16, y=70, member="m_pTableViewGuideLayerColor"),
        picture(UI, "label_shoptitle_life.png", 270, 256, member="m_pTitleSprite"),
        menu(*buttons),
    ] + slots + [
        picture(UI, "shop_slot_placeholder.png", 376, 160, member="m_pAskFriendsDescriptionSprite"),
        text("", 15, 238, 34, tint="white", member="m_pAdButtonLabelTTF"),
    ])
    # The coin shop's backdrop: the dim, the panel and its tiles.
    backdrop = node("GEBFile", position(0, 0), prop("GEBFile", "gebFile", "c_main_shop_coin_bg.gebi"),
                    member="m_pBackgroundGEB")
    root = node("GELayer", prop("Size", "contentSize", [100, 100, 1]), children=[backdrop, panel])
    return scene_kit.document(root)
