"""Between the lobby and the run: the runner warms up on a strip of ground
while the bar fills; the run starts when "play_loading" ends."""

import scene_kit
from scene_kit import anchor, colour_layer, keyframes, node, position, scale, size, sprite, ttf_label

SHEET = "loading.plist"
LENGTH = 1.2
STEP = 0.08


def runner():
    frames = [(round(t * STEP, 4), [SHEET, "loading_run_%d.png" % (t % 6)]) for t in range(int(LENGTH / STEP) + 1)]
    return sprite(SHEET, "loading_run_0.png", 0, 0, at=(0.5, 0),
                  animated={"0": {"displayFrame": keyframes("SpriteFrame", *frames)}})


def stage():
    """The runner on its ground, centred on the screen (the feet at the centre)."""
    ground = [sprite(SHEET, "loading_ground.png", 120 * k, 1, at=(0, 1)) for k in range(-3, 3)]
    return node("GENode", position(50, 45, "pct"), children=ground + [runner()])


def bar():
    fill = sprite(SHEET, "loading_bar_fill.png", 0, 8, at=(0, 0.5), extra=[scale(0, 1)],
                  animated={"0": {"scale": keyframes("ScaleXY", (0, [0, 1]), (LENGTH - 0.1, [1, 1]))}})
    return node("GENode", position(50, 20, "pct"), anchor(0.5, 0.5), size(200, 16),
                children=[sprite(SHEET, "loading_bar_bg.png", 100, 8), fill])


def title():
    label = ttf_label("Get ready!", 22, 50, 76, "pct", extra=[scale(1)])
    label["animated"] = {"0": {"scale": keyframes("ScaleXY", (0, [0.6, 0.6]), (0.3, [1, 1], "backOut"))}}
    return label


def screen():
    return node("GELayer", scene_kit.full_size(), children=[
        colour_layer("outline", 255, 100, 100, percent=True), stage(), title(), bar()])


def document():
    return scene_kit.document(screen(), timelines=(("play_loading", LENGTH),))
