"""What the settings panel scrolls: four switches with their captions
(music, sound effects, notifications, tutorial tips; the game puts each
switch, 64 x 28, at its place's corner) and the Help and Credits buttons.
The cell is as tall as the panel's scrolling area, so every row shows
without a drag."""

import scene_kit
from screen_kit import LOBBY, button, group, label, layer, menu, sized_root

# The size of the panel's scrolling area (c_main_setting's VIEW).
W, H = 262, 226
ROW = 40
SWITCH_X = 184
# Under the last row's line, clear of the area's foot.
BUTTONS_Y = 32
SWITCHES = (("Music", "m_pBGMSwitchGuideNode", None),
            ("Sound effects", "m_pSoundEffectSwitchGuideNode", None),
            ("Notifications", "m_pNotificationSwitchGuideNode", "m_pNotificationLabelTTF"),
            ("Tutorial tips", "m_pTutorialSwitchGuideNode", None))


def document():
    children = []
    for index, (caption, guide, member) in enumerate(SWITCHES):
        y = H - 24 - ROW * index
        children.append(label(caption, 14, 16, y, at=(0, 0.5), member=member))
        children.append(group(SWITCH_X, y - 14, 64, 28, member=guide))
        children.append(layer("white", 30, W - 24, 1, x=12, y=y - ROW / 2.0))
    children.append(menu(
        button(LOBBY, "main_btn_blue.png", "actionHelpButtonDidClick:", 68, BUTTONS_Y, caption="Help",
               member="m_pBoostHelpButton"),
        button(LOBBY, "main_btn_green.png", "actionCreditsButtonDidClick:", 194, BUTTONS_Y, caption="Credits",
               member="m_pBoostCreditsButton")))
    return scene_kit.document(sized_root(W, H, children))
