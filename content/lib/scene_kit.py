"""Helpers for scene sources written in Python: nodes and properties in the
JSON form of tools/scenec.py, with the palette's colours by name.

Positions name the corner they are measured from, so a layout made for the
480 x 320 design holds on the 568-point wide screen too: "bl" bottom left,
"tl" top left (y down from the top), "tr", "br", and "pct" for percent of
the parent's size.
"""

import json
import os

CORNERS = {"bl": 0, "tl": 1, "tr": 2, "br": 3, "pct": 4}
FONT = "DejaVu Sans"
DESIGN = (480, 320)

_PALETTE = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "palette.json")
with open(_PALETTE, encoding="utf-8") as _f:
    _COLOURS = json.load(_f)


def rgb(name):
    """[r, g, b] of a palette colour (its opacity is the node's business)."""
    value = _COLOURS[name]
    return [int(value[1:3], 16), int(value[3:5], 16), int(value[5:7], 16)]


def prop(kind, name, value):
    return {"type": kind, "name": name, "value": value}


def position(x, y, corner="bl"):
    return prop("Position", "position", [x, y, CORNERS[corner]])


def anchor(x, y):
    return prop("Point", "anchorPoint", [x, y])


def size(w, h, percent=False):
    return prop("Size", "contentSize", [w, h, 1 if percent else 0])


def full_size():
    return size(100, 100, percent=True)


def scale(x, y=None):
    return prop("ScaleXY", "scale", [x, x if y is None else y, 0])


def visible(shown):
    return prop("Bool", "visible", shown)


def opacity(value):
    return prop("Byte", "opacity", value)


def colour(name):
    return prop("Color3", "color", rgb(name))


def node(cls, *properties, member=None, children=(), animated=None):
    result = {"class": cls, "properties": [p for p in properties if p is not None]}
    if member is not None:
        result["member"] = {"assign": "owner", "name": member}
    if children:
        result["children"] = list(children)
    if animated:
        result["animated"] = animated
    return result


def sprite(sheet, frame, x, y, corner="bl", member=None, at=None, shown=True, extra=(), animated=None,
           children=()):
    return node("GESprite", position(x, y, corner), anchor(*at) if at else None,
                prop("SpriteFrame", "displayFrame", [sheet, frame]), None if shown else visible(False), *extra,
                member=member, animated=animated, children=children)


def bm_label(font, text, x, y, corner="bl", member=None, at=(0.5, 0.5), extra=()):
    return node("GELabelBMFont", position(x, y, corner), anchor(*at), prop("FntFile", "fntFile", font),
                prop("Text", "string", text), *extra, member=member)


def ttf_label(text, points, x, y, corner="bl", member=None, at=(0.5, 0.5), tint="ui_text", translated=True,
              box=None, align=1, extra=()):
    """A TrueType label; translated ones ("VRKLabelTTF") look their text up
    in the text table."""
    return node("VRKLabelTTF" if translated else "GELabelTTF", position(x, y, corner), anchor(*at),
                prop("FontTTF", "fontName", FONT), prop("ScaledFloat", "fontSize", points),
                prop("Size", "dimensions", [box[0], box[1]]) if box else None,
                prop("Enum", "horizontalAlignment", align) if box else None,
                prop("Enum", "verticalAlignment", 1) if box else None,
                colour(tint), prop("Text", "string", text), *extra, member=member)


def colour_layer(tint, alpha, w, h, x=0, y=0, corner="bl", percent=False, member=None, at=None, extra=(),
                 children=(), animated=None):
    return node("GELayerColor", position(x, y, corner), anchor(*at) if at else None, size(w, h, percent),
                colour(tint), opacity(alpha), *extra, member=member, children=children, animated=animated)


def menu(*items):
    """The menu that holds image buttons: the whole screen, at the origin."""
    return node("GEMenu", position(0, 0), full_size(), children=items)


def button(sheet, frame, selector, x, y, corner="bl", caption=None, caption_points=16, member=None,
           frame_size=None):
    """An image button calling `selector` on the screen that owns the file;
    the game's button class darkens it while pressed."""
    children = []
    if caption is not None:
        children.append(ttf_label(caption, caption_points, 50, 50, "pct"))
    return node("VRKMenuitemImage", position(x, y, corner),
                prop("SpriteFrame", "normalSpriteFrame", [sheet, frame]),
                prop("SpriteFrame", "selectedSpriteFrame", [sheet, frame]),
                prop("Block", "block", [selector, "owner"]), member=member, children=children)


def control_button(title, selector, x, y, corner="bl", member=None, w=88, h=30, picture="button.png"):
    """A control button (touch up inside calls `selector` on the owner)."""
    return node("GEControlButton", position(x, y, corner),
                prop("String", "title|1", title), prop("FontTTF", "titleTTF|1", FONT),
                prop("ScaledFloat", "titleTTFSize|1", 12), prop("Color3", "titleColor|1", rgb("ui_text")),
                prop("SpriteFrame", "backgroundSpriteFrame|1", ["", picture]),
                prop("Size", "preferedSize", [w, h]),
                prop("ControlBlock", "geControl", [selector, "owner", 32]), member=member)


def keyframes(kind, *frames):
    """{"type", "keyframes"} from (time, value[, easing]) tuples."""
    result = []
    for frame in frames:
        item = {"time": frame[0], "value": frame[1]}
        if len(frame) > 2:
            item["easing"] = frame[2]
            if frame[2] in ("easeIn", "easeOut", "easeInOut"):
                item["param"] = 2.0
            elif frame[2] in ("elasticIn", "elasticOut", "elasticInOut"):
                item["param"] = 0.3
        result.append(item)
    return {"type": kind, "keyframes": result}


def document(root, timelines=(), auto_play=-1):
    """A scene document; timelines are (name, seconds) in id order."""
    return {"version": 3, "timelines": [{"name": name, "id": i, "duration": seconds}
                                         for i, (name, seconds) in enumerate(timelines)],
            "autoPlay": auto_play, "root": root}
