"""Pieces drawn the same way everywhere, so every sheet shares one look:
rounded shapes, the dark outline, one highlight, flat palette colours.

Each takes a Canvas first; sizes are in points. Sheet scripts call them
directly; JSON sources name them as shapes ({"shape": "coin", ...}).
"""

import math

from .canvas import OUTLINE
from .errors import ContentError


def panel(c, x, y, w, h, fill="ui_panel", radius=8.0):
    """A UI panel: a rounded rectangle with the outline."""
    c.rounded_rect(x, y, w, h, radius, fill)


def button(c, x, y, w, h, fill="ui_panel", radius=None):
    """A UI button: a rounded panel with a shine along its top."""
    r = radius if radius is not None else min(w, h) / 4.0
    c.rounded_rect(x, y, w, h, r, fill)
    inset = OUTLINE + 2.0
    shine_h = max(1.0, h * 0.22)
    c.rounded_rect(x + inset + r / 2.0, y + inset, max(1.0, w - 2 * inset - r), shine_h, shine_h / 2.0,
                   "highlight@40", outline=None)


def ground(c, x, y, w, h, top_band=6.0):
    """A stretch of ground whose top edge is at y: a light top band over the
    body, with the outline along the top (the ground line)."""
    c.rect(x, y, w, h, "ground_body", outline=None)
    c.rect(x, y, w, min(top_band, h), "ground_top", outline=None)
    c.line([(x, y + OUTLINE / 2.0), (x + w, y + OUTLINE / 2.0)], "outline", OUTLINE)


def sky(c, x=0.0, y=0.0, w=None, h=None):
    """The sky gradient, the one gradient of the style."""
    c.gradient(x, y, c.width if w is None else w, c.height if h is None else h, "sky_top", "sky_bottom")


def coin(c, cx, cy, r, turn=0.0):
    """A coin seen at `turn` of a half spin (0 face on, 0.5 edge on): the rim
    inside the outline, the face inside the rim, one shine."""
    squeeze = abs(math.cos(math.pi * turn))
    rx = max(OUTLINE * 1.5, r * squeeze)
    c.ellipse(cx, cy, rx, r, "coin_rim")
    rim = OUTLINE + r * 0.16
    if rx - rim > 0.5:
        fx, fy = rx - rim, r - rim
        c.ellipse(cx, cy, fx, fy, "coin_face", outline=None)
        c.highlight(cx - fx * 0.35, cy - fy * 0.4, max(0.6, fx * 0.3), fy * 0.22)


def bean(c, cx, cy, w, h, fill, tilt=0.0):
    """A jelly bean: a rounded capsule with one shine."""
    with c.group(rotate=tilt, center=(cx, cy)) as g:
        g.rounded_rect(cx - w / 2.0, cy - h / 2.0, w, h, min(w, h) / 2.0, fill)
        g.highlight(cx - w * 0.18, cy - h * 0.2, w * 0.16, h * 0.14)


def badge(c, cx, cy, r, letter, fill="jelly_blue", text="ui_text"):
    """A round badge with a bold letter (the bonus-word letters)."""
    c.circle(cx, cy, r, fill)
    c.highlight(cx - r * 0.35, cy - r * 0.45, r * 0.3, r * 0.18)
    c.text(cx, cy + r * 0.05, letter, r * 1.2, fill=text, width=OUTLINE / 2.0)


def eyes(c, cx, cy, spacing, r, look=(0.0, 0.0)):
    """A pair of big eyes for characters; `look` moves the pupils (-1 to 1)."""
    for side in (-1, 1):
        ex = cx + side * spacing / 2.0
        c.ellipse(ex, cy, r, r * 1.2, "white", width=OUTLINE * 0.75)
        c.circle(ex + look[0] * r * 0.35, cy + look[1] * r * 0.35, r * 0.5, "outline", outline=None)
        c.circle(ex + look[0] * r * 0.35 - r * 0.18, cy + look[1] * r * 0.35 - r * 0.2, r * 0.16, "white",
                 outline=None)


def hills(c, y, height, fill, waves=2, phase=0.0, x=0.0, w=None):
    """A band of rolling hills whose top is between y and y + height and whose
    body reaches the frame's bottom. Whole waves across the width, so the band
    tiles without a seam; only the top edge gets the outline."""
    w = c.width if w is None else w
    steps = max(16, int(w / 4))
    top = []
    for i in range(steps + 1):
        t = i / float(steps)
        wave = 0.5 + 0.5 * math.cos(2.0 * math.pi * (waves * t + phase))
        top.append((x + w * t, y + height * (1.0 - wave)))
    c.polygon(top + [(x + w, c.height), (x, c.height)], fill, outline=None)
    c.line(top, "outline", OUTLINE)


def spikes(c, x, y, w, h, count=3):
    """A row of spikes standing on y + h: dark triangles with red tips."""
    step = w / float(count)
    for i in range(count):
        left = x + i * step
        tip = (left + step / 2.0, y)
        c.polygon([(left, y + h), tip, (left + step, y + h)], "outline")
        c.polygon([(tip[0] - step * 0.14, y + h * 0.28), tip, (tip[0] + step * 0.14, y + h * 0.28)], "danger",
                  outline=None)


def fireball(c, cx, cy, r, trail=3):
    """An orange disc with a short fading trail to its right (it flies left)."""
    for i in range(trail, 0, -1):
        c.circle(cx + r * 0.9 * i, cy, r * (1.0 - 0.2 * i), "fever_orange@%d" % (70 - 18 * i), outline=None)
    c.circle(cx, cy, r, "fever_orange")
    c.circle(cx - r * 0.15, cy + r * 0.1, r * 0.5, "runner_accent", outline=None)
    c.highlight(cx - r * 0.35, cy - r * 0.4, r * 0.25, r * 0.15)


STYLE_SHAPES = {
    "hills": hills,
    "spikes": spikes,
    "fireball": fireball,
    "panel": panel,
    "button": button,
    "ground": ground,
    "sky": sky,
    "coin": coin,
    "bean": bean,
    "badge": badge,
    "eyes": eyes,
}

CANVAS_SHAPES = ("rect", "rounded_rect", "ellipse", "circle", "polygon", "line", "star", "highlight",
                 "gradient", "text")


def draw_shapes(c, shapes):
    """Draws a JSON list of shapes: {"shape": name, ...arguments by name};
    a {"shape": "group", "rotate", "center", "scale", "opacity", "shapes"} nests."""
    if not isinstance(shapes, list):
        raise ContentError(c.source, "'shapes' must be a list")
    for index, item in enumerate(shapes):
        if not isinstance(item, dict) or "shape" not in item:
            raise ContentError(c.source, "shape %d has no \"shape\" name" % index)
        args = dict(item)
        name = args.pop("shape")
        try:
            if name == "group":
                inner = args.pop("shapes", [])
                with c.group(**args) as g:
                    draw_shapes(g, inner)
            elif name in STYLE_SHAPES:
                STYLE_SHAPES[name](c, **args)
            elif name in CANVAS_SHAPES:
                getattr(c, name)(**args)
            else:
                raise ContentError(c.source, "unknown shape %r (known: %s)" % (
                    name, ", ".join(sorted(("group",) + CANVAS_SHAPES + tuple(STYLE_SHAPES)))))
        except TypeError as e:
            raise ContentError(c.source, "shape %d (%s): %s" % (index, name, e))
