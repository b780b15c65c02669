"""The frame of the help and credits screens: the large panel with its
title and close button, and the scrolling area with the dark backing the
page scrolls over; the whole frame is placed from the middle of the screen."""

import scene_kit
from screen_kit import LOBBY, POPUP, button, centre, full_root, layer, menu, picture, text

VIEW = (312, 176)


def document():
    x, y = -VIEW[0] / 2.0, -104
    frame = centre([
        picture(POPUP, "popup_large.png", 0, 0),
        text("Help", 18, 0, 108, member="m_pTitleLabelTTF"),
        layer("outline", 120, VIEW[0] + 8, VIEW[1] + 6, x=x - 4, y=y - 3, member="m_pBoundBGLayerColor"),
        layer("outline", 60, VIEW[0], VIEW[1], x=x, y=y, member="m_pScrollViewGuideLayerColor"),
        menu(button(LOBBY, "main_btn_close.png", "actionCloseButtonDidClick:", 166, 106, member="m_pCloseButton")),
    ], member="m_pBGNode")
    return scene_kit.document(full_root([frame]))
