"""The twelve pets' preview: the game shows the one of its index and hides
the others. Each floats in the middle of the 96 x 73 box, bobbing and
flapping in a loop."""

import scene_kit
from lobby_art import PET_KEYS
from screen_kit import keyframes, picture, sized_root

W, H = 96, 73
LOOP = 1.2
SHEET = "shop_item_pet.plist"


def idle(key):
    rest, flap = [SHEET, "%s_shop.png" % key], [SHEET, "%s_shop_1.png" % key]
    return {"0": {
        "displayFrame": keyframes("SpriteFrame", (0, rest), (0.3, flap), (0.6, rest), (0.9, flap), (LOOP, rest)),
        "position": keyframes("Position", (0, [W / 2.0, H / 2.0]), (0.6, [W / 2.0, H / 2.0 + 4], "easeInOut"),
                              (LOOP, [W / 2.0, H / 2.0], "easeInOut"))}}


def document():
    previews = [picture(SHEET, "%s_shop.png" % key, W / 2.0, H / 2.0, member="m_pPet%02d" % (i + 1),
                        shown=i == 0, animated=idle(key)) for i, key in enumerate(PET_KEYS)]
    doc = scene_kit.document(sized_root(W, H, previews), timelines=(("idle", LOOP),), auto_play=0)
    doc["timelines"][0]["chained"] = 0
    return doc
