"""One card of the character and pet shop list (134 x 226): the picture in
its frame (a runner, an animated charm, or a charm in its bottle), name,
description, the buy, equip and like buttons with their captions and the
price line, the in-use marker, the separator, the detail button, the
corner tags and the lock mask. The game shows what fits the card's state."""

import scene_kit
from screen_kit import group, layer, menu, picture, sized_root, text

UI = "shop_ui.plist"
W, H = 134, 226
# The picture's frame: above the texts.
FRAME_Y = 86
FRAME_H = 132
# The middle of the unlock text on a locked card.
UNLOCK_Y = 100


def guide(member, box_member, box, children=()):
    """A frame for a picture: the placeholder box gives its size and place."""
    w, h = box
    return group(0, FRAME_Y, W, FRAME_H, member=member, children=list(children) + [
        layer("white", 30, w, h, x=W / 2.0, y=4, at=(0.5, 0), member=box_member)])


def document():
    bottles = [picture(UI, "shop_bottle_normal.png", W / 2.0, 4, at=(0.5, 0), member="m_pNormalBottleSprite"),
               picture(UI, "shop_bottle_special.png", W / 2.0, 4, at=(0.5, 0), member="m_pSpecialBottleSprite",
                       shown=False)]
    buttons = menu(
        scene_kit.button(UI, "shop_btn_buy.png", "actionBuyButtonDidClick:", W / 2.0, 22, member="m_pBuyButton"),
        scene_kit.button(UI, "shop_btn_equip.png", "actionEquipButtonDidClick:", W / 2.0, 22,
                         member="m_pEquipButton"),
        scene_kit.button(UI, "shop_btn_like.png", "actionFacebookButtonDidClick:", W / 2.0, 22,
                         member="m_pFacebookLikeButton"),
        scene_kit.button(UI, "shop_btn_detail.png", "actionDetailInfoButtonDidClick:", W - 16, H - 16,
                         member="m_pDetailInfoButton"))
    return scene_kit.document(sized_root(W, H, [
        picture(UI, "shop_card_back.png", W / 2.0, H / 2.0),
        guide("m_pCharacterGuideNode", "m_pCharacterGuideLayerColor", (100, 120)),
        guide("m_pEquipPetGuideNode", "m_pEquipPetGuideLayerColor", (90, 100)),
        guide("m_pBuyPetGuideNode", "m_pBuyPetGuideLayerColor", (70, 80), bottles),
        text("", 14, W / 2.0, 74, member="m_pNameLabelTTF"),
        text("", 10, W / 2.0, 52, member="m_pDescriptionLabelTTF", box=(120, 34)),
        buttons,
        picture(UI, "btn_label_recruit.png", W / 2.0, 29, member="m_pBuyLabelSprite"),
        picture(UI, "btn_label_equip.png", W / 2.0, 22, member="m_pEquipLabelSprite"),
        group(W / 2.0, 14, 60, 14, at=(0.5, 0.5), member="m_pPriceGuideNode", children=[
            picture(UI, "shop_icon_coin.png", 0, 7, at=(0, 0.5), member="m_pPriceCoinIconSprite"),
            picture(UI, "shop_icon_gem.png", 0, 7, at=(0, 0.5), member="m_pPriceGemIconSprite"),
            picture(UI, "shop_icon_facebook.png", 0, 7, at=(0, 0.5), member="m_pPriceFacebookIconSprite"),
            text("", 11, 18, 7, at=(0, 0.5), tint="white", member="m_pPriceLabelTTF"),
        ]),
        group(W / 2.0, 22, 104, 32, at=(0.5, 0.5), member="m_pEquipedGuideNode", children=[
            picture(UI, "shop_equipped.png", 52, 16)]),
        picture(UI, "shop_card_separator.png", W - 1, H / 2.0, member="m_pSeparatorSprite"),
        picture("", "shop_tag_special.png", 0, H, at=(0, 1), member="m_pCharacterTag", shown=False),
        picture("", "shop_tag_special.png", 0, H, at=(0, 1), member="m_pPetTag", shown=False),
        # The padlock comes and goes with the mask, above the unlock text.
        picture(UI, "shop_card_mask.png", W / 2.0, H / 2.0, member="m_pMaskSprite", shown=False, children=[
            picture(UI, "shop_card_lock.png", W / 2.0, UNLOCK_Y + 38)]),
        text("", 12, W / 2.0, UNLOCK_Y, member="m_pMaskDescriptonLabelTTF", tint="white", box=(120, 40)),
    ]))
