"""The prompt to touch the screen that ends a tutorial tip: rings that
spread from a tapping hand, and under them the words ("tutorial_touch_info",
which repeats once played). The hand stays above the words, pressed or not.
The overlay places it."""

import scene_kit
from screen_kit import keyframes, label, picture, sized_root

W, H = 160, 100
PULSE = 1.0
TUTORIAL = "tutorial.plist"
RING = (80, 70)


def ring(k):
    # Each ring starts a third of a pulse after the one before and grows to
    # full size over one pulse.
    start = k * PULSE / 3.0
    end = 0.2 + 0.8 * (PULSE - start) / PULSE
    return picture(TUTORIAL, "tut_ring_2.png", RING[0], RING[1], animated={"0": {
        "scale": keyframes("ScaleXY", (0, [0.2, 0.2]), (start, [0.2, 0.2]), (PULSE, [end, end])),
        "opacity": keyframes("Byte", (0, 0), (start, 255), (PULSE, int(255 * start)))}})


def document():
    hand = picture(TUTORIAL, "tut_hand_0.png", RING[0], RING[1], at=(0.36, 0.88), animated={"0": {
        "displayFrame": keyframes("SpriteFrame", (0, [TUTORIAL, "tut_hand_1.png"]),
                                  (PULSE * 0.4, [TUTORIAL, "tut_hand_0.png"]), (PULSE, [TUTORIAL, "tut_hand_0.png"]))}})
    root = sized_root(W, H, [ring(k) for k in range(3)] + [hand, label("Touch the screen", 12, W / 2.0, 10)])
    doc = scene_kit.document(root, timelines=(("tutorial_touch_info", PULSE),))
    doc["timelines"][0]["chained"] = 0
    return doc
