"""Confetti over a result screen or a shop popup: coloured bits fall across
the whole screen, turning ("result_confetti", played once)."""

import random

import scene_kit
from screen_kit import SCREENS, full_root, keyframes, picture

LENGTH = 2.4
COUNT = 28


def bit(k, rng):
    x = rng.uniform(3, 97)
    drift = rng.uniform(-8, 8)
    start = rng.uniform(0, 0.7)
    fall = rng.uniform(1.2, LENGTH - start)
    spin = rng.choice((-1, 1)) * rng.uniform(180, 540)
    frame = "result_confetti_%d.png" % (k % 6)
    return picture(SCREENS, frame, x, 106, "pct", animated={"0": {
        "position": keyframes("Position", (0, [x, 106]), (start, [x, 106]), (start + fall, [x + drift, -6], "easeIn")),
        "rotation": keyframes("Degrees", (0, 0), (start, 0), (start + fall, spin)),
        "scale": keyframes("ScaleXY", (0, [1.2, 1.2]), (start + fall, [0.9, 0.9]))}})


def document():
    rng = random.Random(36)
    return scene_kit.document(full_root([bit(k, rng) for k in range(COUNT)]),
                              timelines=(("result_confetti", LENGTH),))
