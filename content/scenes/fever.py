"""The fever banner over the runner: "Fever_start" bursts it open (the run
swaps its course while it ends), "Fever_end" sends it up and away."""

import scene_kit
from scene_kit import anchor, keyframes, node, position, size, sprite

START, END = 1.0, 0.6
W, H = 160, 120


def star(x, y, delay):
    return sprite("effect.plist", "fever_star.png", W / 2, H / 2, animated={
        "0": {"position": keyframes("Position", (delay, [W / 2, H / 2]), (delay + 0.3, [x, y], "easeOut")),
              "scale": keyframes("ScaleXY", (0, [0, 0]), (delay, [0, 0]), (delay + 0.3, [1, 1])),
              "rotation": keyframes("Degrees", (0, 0), (START, 180))},
        "1": {"position": keyframes("Position", (0, [x, y]), (END, [x + (x - W / 2) * 0.6, y + 30])),
              "opacity": keyframes("Byte", (0, 255), (END, 0))}})


def banner():
    burst = sprite("effect.plist", "fever_burst.png", W / 2, H / 2, animated={
        "0": {"scale": keyframes("ScaleXY", (0, [0.2, 0.2]), (0.3, [1.1, 1.1], "easeOut"), (START, [1, 1])),
              "rotation": keyframes("Degrees", (0, 0), (START, 45)),
              "opacity": keyframes("Byte", (0, 0), (0.2, 230))},
        "1": {"scale": keyframes("ScaleXY", (0, [1, 1]), (END, [1.6, 1.6])),
              "rotation": keyframes("Degrees", (0, 45), (END, 75)),
              "opacity": keyframes("Byte", (0, 230), (END, 0))}})
    title = sprite("effect.plist", "fever_title.png", W / 2, H / 2, animated={
        "0": {"scale": keyframes("ScaleXY", (0, [0, 0]), (0.15, [0, 0]), (0.45, [1.25, 1.25], "backOut"),
                                 (0.6, [1, 1])),
              "rotation": keyframes("Degrees", (0.45, 0), (0.6, -6), (0.75, 5), (0.9, 0))},
        "1": {"position": keyframes("Position", (0, [W / 2, H / 2]), (END, [W / 2, H / 2 + 50], "easeIn")),
              "scale": keyframes("ScaleXY", (0, [1, 1]), (END, [1.3, 1.3])),
              "opacity": keyframes("Byte", (0, 255), (END * 0.4, 255), (END, 0))}})
    stars = [star(x, y, d) for x, y, d in ((20, 95, 0.3), (140, 100, 0.35), (10, 30, 0.4), (150, 25, 0.45))]
    return node("GENode", size(W, H), anchor(0.5, 0.5), position(0, 0), children=[burst] + stars + [title])


def document():
    return scene_kit.document(banner(), timelines=(("Fever_start", START), ("Fever_end", END)))
