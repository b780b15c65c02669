"""The wipe between result pages. Both timelines cover the page from the
right with the running character: "result_screen_change2" is how the first
page and the restored run's page leave, "result_screen_change" how the later
result screens leave; the next page comes when the cover ends. The later
screens also play "result_screen_change2" as they come in, so the file
starts hidden and the screens show it only when they leave (each result
screen uncovers itself)."""

import scene_kit
from scene_kit import colour_layer, keyframes, node, sprite, visible

LENGTH = 0.45
STEP = 0.075


def runner():
    frames = [(round(t * STEP, 4), ["result.plist", "result_runner_%d.png" % (t % 6)])
              for t in range(int(LENGTH / STEP) + 1)]
    return sprite("result.plist", "result_runner_0.png", 50, 40, "pct", at=(0.5, 0), animated={
        "0": {"displayFrame": keyframes("SpriteFrame", *frames)},
        "1": {"displayFrame": keyframes("SpriteFrame", *frames)}})


def wipe():
    cover = keyframes("Position", (0, [100, 0]), (LENGTH, [0, 0], "easeOut"))
    curtain = colour_layer("outline", 255, 100, 100, percent=True, children=[runner()],
                           animated={"0": {"position": cover}, "1": {"position": cover}})
    curtain["properties"][0] = scene_kit.position(100, 0, "pct")
    return node("GELayer", scene_kit.full_size(), visible(False), children=[curtain])


def document():
    return scene_kit.document(wipe(), timelines=(("result_screen_change", LENGTH),
                                                 ("result_screen_change2", LENGTH)))
