"""What the settings panel scrolls: four switches with their captions
(music, sound effects, notifications, tutorial tips; the game puts each
switch, 64 x 28, at its place's corner) and the Help and Credits buttons."""

import scene_kit
from screen_kit import LOBBY, button, group, label, layer, menu, sized_root

W, H = 262, 300
ROW = 50
SWITCH_X = 184
SWITCHES = (("Music", "m_pBGMSwitchGuideNode", None),
            ("Sound effects", "m_pSoundEffectSwitchGuideNode", None),
            ("Notifications", "m_pNotificationSwitchGuideNode", "m_pNotificationLabelTTF"),
            ("Tutorial tips", "m_pTutorialSwitchGuideNode", None))


def document():
    children = []
    for index, (caption, guide, member) in enumerate(SWITCHES):
        y = H - 30 - ROW * index
        children.append(label(caption, 14, 16, y, at=(0, 0.5), member=member))
        children.append(group(SWITCH_X, y - 14, 64, 28, member=guide))
        children.append(layer("white", 30, W - 24, 1, x=12, y=y - ROW / 2.0))
    children.append(menu(
        button(LOBBY, "main_btn_blue.png", "actionHelpButtonDidClick:", 68, 68, caption="Help",
               member="m_pBoostHelpButton"),
        button(LOBBY, "main_btn_green.png", "actionCreditsButtonDidClick:", 194, 68, caption="Credits",
               member="m_pBoostCreditsButton")))
    children.append(label("Thanks for running with us!", 10, W / 2.0, 22))
    return scene_kit.document(sized_root(W, H, children))
