"""The focus on a touched slot of the other edition's boost shop: a frame
over the 56-point card (the game puts the root 3 points left of and 2
below the card's corner) that pulses once ("Default Timeline")."""

import scene_kit
from _boost_kko import KKO
from screen_kit import keyframes, picture, sized_root

SIDE = 62


def document():
    frame = picture(KKO, "boost_focus.png", SIDE / 2.0, SIDE / 2.0 - 1, animated={
        "0": {"scale": keyframes("ScaleXY", (0, [1.2, 1.2]), (0.2, [1, 1], "easeOut")),
              "opacity": keyframes("Byte", (0, 0), (0.2, 255))}})
    return scene_kit.document(sized_root(SIDE, SIDE, [frame]), timelines=(("Default Timeline", 0.2),))
