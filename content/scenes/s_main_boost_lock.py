"""The lock over a boost the player's level does not reach yet: 42 x 42,
its level on the lock."""

import scene_kit
from screen_kit import LOBBY, picture, sized_root, text


def document():
    return scene_kit.document(sized_root(42, 42, [
        picture(LOBBY, "main_boost_lock.png", 21, 21),
        text("Lv.1", 10, 21, 8, member="m_pMaskDescriptonLabelTTF"),
    ]))
