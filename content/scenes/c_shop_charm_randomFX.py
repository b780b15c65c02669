"""The random draw's effect for a charm: the charm box shakes and glows ("Start",
looping on its own) until the player touches the screen, then bursts open
("stop")."""

import scene_kit
from screen_kit import centre, full_root, keyframes, picture, text

UI = "shop_ui.plist"


def document():
    box = picture(UI, "shop_bottle_special.png", 0, 0, animated={
        "0": {"rotation": keyframes("Degrees", (0, 0), (0.15, 6), (0.3, -6), (0.45, 0))},
        "1": {"scale": keyframes("ScaleXY", (0, [1, 1]), (0.3, [1.6, 1.6], "easeOut"), (0.6, [0.01, 0.01], "easeIn"))}})
    hint = text("Touch the screen", 14, 0, -100, member="m_pTabLabel", tint="white")
    doc = scene_kit.document(full_root([centre([box, hint])]), timelines=(("Start", 0.45), ("stop", 0.6)))
    # The shaking goes on until the touch.
    doc["timelines"][0]["chained"] = 0
    return doc
