"""The shine behind the info panel's item picture: a soft glow that turns
and breathes ("Default Timeline"); the game centres the root on the
picture's card."""

import scene_kit
from _boost_kko import KKO
from screen_kit import keyframes, picture, sized_root

SIDE = 96


def document():
    glow = picture(KKO, "boost_shine.png", SIDE / 2.0, SIDE / 2.0, animated={
        "0": {"rotation": keyframes("Degrees", (0, 0), (2.0, 180)),
              "opacity": keyframes("Byte", (0, 160), (1.0, 255, "easeInOut"), (2.0, 160, "easeInOut"))}})
    return scene_kit.document(sized_root(SIDE, SIDE, [glow]), timelines=(("Default Timeline", 2.0),))
