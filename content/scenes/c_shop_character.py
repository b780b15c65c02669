"""The seven characters' preview: the game shows the one of its index and
hides the others. Each stands on the bottom middle of the 144 x 156 box and
waves in a loop."""

import scene_kit
from lobby_art import CHARACTER_KEYS
from screen_kit import keyframes, picture, sized_root

W, H = 144, 156
LOOP = 1.6
SHEET = "shop_item_ch.plist"


def idle(key):
    rest, wave = [SHEET, "%s_shop.png" % key], [SHEET, "%s_shop_1.png" % key]
    return {"0": {
        "displayFrame": keyframes("SpriteFrame", (0, rest), (0.9, wave), (1.3, rest), (LOOP, rest)),
        "scale": keyframes("ScaleXY", (0, [1, 1]), (0.4, [1.03, 0.97], "easeInOut"), (0.8, [1, 1], "easeInOut"),
                           (1.2, [1.03, 0.97], "easeInOut"), (LOOP, [1, 1], "easeInOut"))}}


def document():
    previews = [picture(SHEET, "%s_shop.png" % key, W / 2.0, 2, at=(0.5, 0), member="m_pChar%02d" % (i + 1),
                        shown=i == 0, animated=idle(key)) for i, key in enumerate(CHARACTER_KEYS)]
    doc = scene_kit.document(sized_root(W, H, previews), timelines=(("idle", LOOP),), auto_play=0)
    doc["timelines"][0]["chained"] = 0
    return doc
