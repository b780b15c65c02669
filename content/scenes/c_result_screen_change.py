"""The wipe between result pages: "result_screen_change2" covers the page
(the next one comes when it ends), "result_screen_change" uncovers one."""

import scene_kit
from scene_kit import colour_layer, keyframes, node, sprite

LENGTH = 0.45
STEP = 0.075


def runner():
    frames = [(round(t * STEP, 4), ["result.plist", "result_runner_%d.png" % (t % 6)])
              for t in range(int(LENGTH / STEP) + 1)]
    return sprite("result.plist", "result_runner_0.png", 50, 40, "pct", at=(0.5, 0), animated={
        "0": {"displayFrame": keyframes("SpriteFrame", *frames)},
        "1": {"displayFrame": keyframes("SpriteFrame", *frames)}})


def wipe():
    curtain = colour_layer("outline", 255, 100, 100, percent=True, children=[runner()], animated={
        "0": {"position": keyframes("Position", (0, [0, 0]), (LENGTH, [-100, 0], "easeIn"))},
        "1": {"position": keyframes("Position", (0, [100, 0]), (LENGTH, [0, 0], "easeOut"))}})
    curtain["properties"][0] = scene_kit.position(0, 0, "pct")
    return node("GELayer", scene_kit.full_size(), children=[curtain])


def document():
    return scene_kit.document(wipe(), timelines=(("result_screen_change", LENGTH),
                                                 ("result_screen_change2", LENGTH)))
