"""The detail of one runner or charm: its picture in the frame of its kind
(a runner, an animated charm, or a charm in its bottle), and its name and
descriptions in a scrolling box; OK and Close."""

import scene_kit
from screen_kit import LOBBY, POPUP, button, centre, full_root, group, layer, menu, picture, text

UI = "shop_ui.plist"
SCROLL_W, SCROLL_H = 190, 150


def guide(member, box_member, box, children=()):
    w, h = box
    return group(-160, -64, 130, 150, member=member, children=list(children) + [
        layer("white", 30, w, h, x=65, y=4, at=(0.5, 0), member=box_member)])


def document():
    bottles = [picture(UI, "shop_bottle_normal.png", 65, 4, at=(0.5, 0), member="m_pNormalBottleSprite"),
               picture(UI, "shop_bottle_special.png", 65, 4, at=(0.5, 0), member="m_pSpecialBottleSprite",
                       shown=False)]
    corners = [picture(UI, "popup_corner.png", x, y, member=name) for name, x, y in (
        ("m_pBoundLeftTopSprite", -184, 122), ("m_pBoundLeftBottomSprite", -184, -122),
        ("m_pBoundRightTopSprite", 184, 122), ("m_pBoundRightBottomSprite", 184, -122))]
    scroll = group(0, 0, SCROLL_W, SCROLL_H, member="m_pScrollNode", children=[
        text("", 15, 7, 120, at=(0, 0), member="m_pNameLabelTTF"),
        text("", 11, 7, 20, at=(0, 0), member="m_pDescriptionLabelTTF", box=(176, 0), align=0),
    ])
    return scene_kit.document(full_root([centre([
        # No title of its own: the item's name heads its descriptions.
        picture(POPUP, "popup_large_untitled.png", 0, 0),
        guide("m_pCharacterGuideNode", "m_pCharacterGuideLayerColor", (110, 130)),
        guide("m_pEquipPetGuideNode", "m_pEquipPetGuideLayerColor", (100, 110)),
        guide("m_pBuyPetGuideNode", "m_pBuyPetGuideLayerColor", (80, 90), bottles),
        layer("white", 20, SCROLL_W, SCROLL_H, x=-20, y=-64, member="m_pScrollViewGuideNode"),
        scroll,
        menu(button(LOBBY, "main_btn_blue.png", "actionOKButtonDidClick:", 76, -96, caption="OK", points=15,
                    member="m_pOKButton"),
             button(LOBBY, "main_btn_close.png", "actionCloseButtonDidClick:", 168, 106)),
    ] + corners, member="m_pBGNode")]))
