"""One friend of the messenger developer screen (200 x 50): picture, name
(dark, on the row's light ground) and a button that sends a test message."""

import scene_kit
from scene_kit import control_button
from screen_kit import DARK, group, layer, sized_root, text


def document():
    return scene_kit.document(sized_root(200, 50, [
        layer("white", 255, 200, 50, member="m_pBackground"),
        group(5, 5, 40, 40, member="m_pGuideProfile"),
        text("Friend", 12, 52, 25, at=(0, 0.5), align=0, tint=DARK, member="m_pLabelUserName"),
        control_button("Send", "actionSendMessage", 160, 25, w=64, h=26),
    ]))
