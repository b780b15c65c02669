"""The glow behind the winner of the friend-passed result: rays that turn
and breathe ("friendpassed_up_back", which repeats). The root is centred on
the place the screen gives it."""

import scene_kit
from screen_kit import SCREENS, keyframes, picture, sized_root

SIZE = 160
TURN = 2.4


def document():
    glow = picture(SCREENS, "result_passed_back.png", SIZE / 2.0, SIZE / 2.0, animated={"0": {
        "rotation": keyframes("Degrees", (0, 0), (TURN, 45)),
        "scale": keyframes("ScaleXY", (0, [1, 1]), (TURN / 2.0, [1.12, 1.12], "easeInOut"),
                           (TURN, [1, 1], "easeInOut"))}})
    root = sized_root(SIZE, SIZE, [glow])
    root["properties"].append(scene_kit.anchor(0.5, 0.5))
    doc = scene_kit.document(root, timelines=(("friendpassed_up_back", TURN),))
    doc["timelines"][0]["chained"] = 0
    return doc
