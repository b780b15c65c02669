"""The effect test: the fever banner's three timelines, which the screen
plays one after the other ("Fever_start" is the first)."""

import scene_kit
from screen_kit import full_root, keyframes, layer, node, picture, position, size, anchor

EFFECTS = "effect.plist"
START, LOADING, END = 1.0, 1.2, 0.6
W, H = 160, 120


def star(x, y, delay):
    centre = [W / 2.0, H / 2.0]
    return picture(EFFECTS, "fever_star.png", W / 2.0, H / 2.0, animated={
        "0": {"position": keyframes("Position", (delay, centre), (delay + 0.3, [x, y], "easeOut")),
              "scale": keyframes("ScaleXY", (0, [0, 0]), (delay, [0, 0]), (delay + 0.3, [1, 1]))},
        "1": {"position": keyframes("Position", (0, [x, y]), (LOADING / 2.0, [x, y + 6], "easeInOut"),
                                    (LOADING, [x, y], "easeInOut")),
              "rotation": keyframes("Degrees", (0, 0), (LOADING, 360))},
        "2": {"position": keyframes("Position", (0, [x, y]), (END, [x + (x - W / 2.0) * 0.6, y + 30])),
              "opacity": keyframes("Byte", (0, 255), (END, 0))}})


def banner():
    burst = picture(EFFECTS, "fever_burst.png", W / 2.0, H / 2.0, animated={
        "0": {"scale": keyframes("ScaleXY", (0, [0.2, 0.2]), (0.3, [1.1, 1.1], "easeOut"), (START, [1, 1])),
              "opacity": keyframes("Byte", (0, 0), (0.2, 230))},
        "1": {"rotation": keyframes("Degrees", (0, 0), (LOADING, 90)),
              "scale": keyframes("ScaleXY", (0, [1, 1]), (LOADING / 2.0, [1.15, 1.15], "easeInOut"),
                                 (LOADING, [1, 1], "easeInOut"))},
        "2": {"scale": keyframes("ScaleXY", (0, [1, 1]), (END, [1.6, 1.6])),
              "opacity": keyframes("Byte", (0, 230), (END, 0))}})
    title = picture(EFFECTS, "fever_title.png", W / 2.0, H / 2.0, animated={
        "0": {"scale": keyframes("ScaleXY", (0, [0, 0]), (0.15, [0, 0]), (0.45, [1.25, 1.25], "backOut"),
                                 (0.6, [1, 1]))},
        "1": {"scale": keyframes("ScaleXY", (0, [1, 1]), (0.3, [1.1, 1.1]), (0.6, [1, 1]), (0.9, [1.1, 1.1]),
                                 (LOADING, [1, 1]))},
        "2": {"position": keyframes("Position", (0, [W / 2.0, H / 2.0]), (END, [W / 2.0, H / 2.0 + 50], "easeIn")),
              "opacity": keyframes("Byte", (0, 255), (END, 0))}})
    stars = [star(x, y, d) for x, y, d in ((20, 95, 0.3), (140, 100, 0.35), (10, 30, 0.4), (150, 25, 0.45))]
    return node("GENode", position(50, 50, "pct"), size(W, H), anchor(0.5, 0.5), children=[burst] + stars + [title])


def document():
    root = full_root([layer("fever_deep", 255, 100, 100, percent=True), banner()])
    return scene_kit.document(root, timelines=(("Fever_start", START), ("Fever_loading", LOADING), ("Fever_end", END)))
