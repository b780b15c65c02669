"""The prompt to touch the screen that ends a tutorial tip: rings that
spread from a tapping hand, and beside them the words ("tutorial_touch_info",
which repeats once played). The overlay puts it on the ground strip along
the bottom of the run, between the JUMP and SLIDE buttons, where no tip
shows anything: an obstacle, its ghost runners and the runner with the jelly
it took all stand on the ground or above it. So the prompt keeps within 60
points of the bottom, its hand and rings at seven tenths of their size."""

import scene_kit
from screen_kit import keyframes, label, picture, scale, sized_root

W, H = 156, 60
PULSE = 1.0
TUTORIAL = "tutorial.plist"
# The hand's fingertip and the rings' middle; a ring grows to 42 points across.
RING = (24, 36)
SIZE = 0.7


def ring(k):
    # Each ring starts a third of a pulse after the one before and grows to
    # full size over one pulse.
    start = k * PULSE / 3.0
    end = 0.2 + 0.8 * (PULSE - start) / PULSE
    return picture(TUTORIAL, "tut_ring_2.png", RING[0], RING[1], animated={"0": {
        "scale": keyframes("ScaleXY", (0, [0.2 * SIZE] * 2), (start, [0.2 * SIZE] * 2), (PULSE, [end * SIZE] * 2)),
        "opacity": keyframes("Byte", (0, 0), (start, 255), (PULSE, int(255 * start)))}})


def document():
    hand = picture(TUTORIAL, "tut_hand_0.png", RING[0], RING[1], at=(0.36, 0.88), extra=[scale(SIZE)],
                   animated={"0": {"displayFrame": keyframes("SpriteFrame", (0, [TUTORIAL, "tut_hand_1.png"]),
                                                             (PULSE * 0.4, [TUTORIAL, "tut_hand_0.png"]),
                                                             (PULSE, [TUTORIAL, "tut_hand_0.png"]))}})
    root = sized_root(W, H, [ring(k) for k in range(3)] + [hand, label("Touch the screen", 12, 104, 24)])
    doc = scene_kit.document(root, timelines=(("tutorial_touch_info", PULSE),))
    doc["timelines"][0]["chained"] = 0
    return doc
