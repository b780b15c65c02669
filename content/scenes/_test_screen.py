"""The developer screens' plain look: a dark backdrop, a heading in the
corner, labels the screens fill, and control buttons on the engine's own
button picture."""

import scene_kit
from scene_kit import control_button
from screen_kit import full_root, layer, text

BACKDROP = (92, 104, 126)


def screen(heading, children, heading_corner="tr"):
    """The heading goes in the top corner the screen's own content leaves
    free on the narrowest view."""
    at = (1, 0.5) if heading_corner == "tr" else (0, 0.5)
    return scene_kit.document(full_root([
        layer("outline", 255, 100, 100, percent=True, rgb_value=BACKDROP),
        text(heading, 12, 10, 12, heading_corner, at=at, tint="sky_bottom"),
    ] + list(children)))


def control(title, selector, x, y, corner="bl", member=None, w=88):
    return control_button(title, selector, x, y, corner, member=member, w=w)
