"""The new-record badge of the first result page, popped by "result_newrecord"."""

import scene_kit
from scene_kit import anchor, keyframes, node, size, sprite

LENGTH = 0.9


def badge():
    mark = sprite("result.plist", "result_newrecord.png", 48, 22, animated={"0": {
        "scale": keyframes("ScaleXY", (0, [0, 0]), (0.3, [1.15, 1.15], "backOut"), (0.45, [1, 1])),
        "rotation": keyframes("Degrees", (0.3, 0), (0.45, -8), (0.6, 6), (0.75, -3), (LENGTH, 0))}})
    return node("GENode", size(96, 44), anchor(0.5, 0.5), children=[mark])


def document():
    return scene_kit.document(badge(), timelines=(("result_newrecord", LENGTH),))
