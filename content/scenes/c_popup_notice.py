"""The notice popups (update, news, maintenance): the large frame, the
scrolling area with its edges (the game lays the title and the message out
in the container and scrolls it), and the Close and OK buttons."""

import scene_kit
from screen_kit import LOBBY, POPUP, button, centre, full_root, group, layer, menu, picture, text

VIEW = (300, 152)
BOTTOM = -62


def document():
    w, h = VIEW
    x = -w / 2.0
    container = group(x, BOTTOM, w, h, member="m_pScrollViewContainer", children=[
        text("", 16, w / 2.0, h - 28, at=(0.5, 0), member="m_pTitleLabelTTF", tint="jelly_yellow"),
        text("", 12, w / 2.0, h - 36, at=(0.5, 1), member="m_pDescriptionLabelTTF", box=(w - 20, 0)),
    ])
    frame = centre([
        picture(POPUP, "popup_large.png", 0, 0),
        picture(POPUP, "popup_mark_clock.png", -158, 104, extra=[scene_kit.scale(0.7)]),
        layer("outline", 60, w, h, x=x, y=BOTTOM, member="m_pScrollViewGuideLayerColor"),
        container,
        picture(POPUP, "popup_bound_top.png", 0, BOTTOM + h + 3, member="m_pBoundTopSprite"),
        picture(POPUP, "popup_bound_bottom.png", 0, BOTTOM - 3, member="m_pBoundBottomSprite"),
        menu(button(LOBBY, "main_btn_close.png", "actionCloseButtonDidClick:", 166, 104, member="m_pCloseButton"),
             button(LOBBY, "main_btn_blue.png", "actionOKButtonDidClick:", 0, -94, caption="OK",
                    member="m_pOKButton")),
    ], member="m_pBGNode")
    return scene_kit.document(full_root([frame]))
