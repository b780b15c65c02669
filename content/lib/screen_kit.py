"""Helpers for the scene files of the lobby, its panels, the popups, the
result screens, the tutorial and the developer screens, on top of
scene_kit: sized groups, labels and buttons that may start hidden or
disabled, the panel and popup frames every screen shares, and the curtain
that uncovers a result screen as it comes in.

Labels whose text the game sets are plain "GELabelTTF" (text=...); labels
whose text the file gives are translated ("VRKLabelTTF"), and their texts
are keys of content/strings/Localizable.strings.
"""

import scene_kit
from scene_kit import (anchor, bm_label, colour, colour_layer, keyframes, node, opacity, position, prop, rgb, scale,
                       size, sprite, ttf_label, visible)

LOBBY = "main_lobby.plist"
RANK = "main_rank.plist"
POPUP = "popup_frame.plist"
RESULT = "result.plist"
SCREENS = "result_screens.plist"
NUMBERS = "lobby_number.fnt"

# The rows of the ranking and the cream behind them: light, so their texts are dark.
CREAM = (214, 206, 178)
DARK = "outline"

# Result screens come in under the curtain the page before them left down.
CURTAIN = 0.45


def hidden(item, shown=False):
    """The node starts hidden (or shown, when `shown` is true)."""
    if not shown:
        item["properties"].append(visible(False))
    return item


# Size kinds besides points and percent: the width in percent of the parent's, the height in points.
PERCENT_WIDTH = 3


def group(x, y, w, h, corner="bl", member=None, at=(0, 0), shown=True, children=(), cls="GENode", percent=False,
          extra=(), animated=None, kind=None):
    """A node of a given size, so that what it holds may be placed by its
    corners or in percent of it."""
    sized = prop("Size", "contentSize", [w, h, kind]) if kind is not None else size(w, h, percent)
    result = node(cls, position(x, y, corner), anchor(*at), sized, *extra, member=member, children=children,
                  animated=animated)
    return hidden(result, shown)


def centre(children, member=None, shown=True, x=50, y=50, corner="pct", animated=None):
    """A node without a size at the middle of its parent, anchored at its
    origin: what it holds is placed in points from the middle, so a popup
    stays centred on every screen width (and keeps its place when the game
    makes it ignore its anchor point)."""
    result = node("GENode", position(x, y, corner), anchor(0, 0), member=member, children=children,
                  animated=animated)
    return hidden(result, shown)


def label(text, points, x, y, corner="bl", member=None, at=(0.5, 0.5), tint="ui_text", box=None, align=1,
          shown=True, extra=()):
    """A translated label: `text` is its key in the text table."""
    return hidden(ttf_label(text, points, x, y, corner, member=member, at=at, tint=tint, box=box, align=align,
                            extra=extra), shown)


def text(placeholder, points, x, y, corner="bl", member=None, at=(0.5, 0.5), tint="ui_text", box=None, align=1,
         shown=True, extra=()):
    """A label whose text the game sets (not translated)."""
    return hidden(ttf_label(placeholder, points, x, y, corner, member=member, at=at, tint=tint, translated=False,
                            box=box, align=align, extra=extra), shown)


def number(value, x, y, corner="bl", member=None, at=(0.5, 0.5), font=NUMBERS, shown=True, extra=()):
    return hidden(bm_label(font, value, x, y, corner, member=member, at=at, extra=extra), shown)


def picture(sheet, frame, x, y, corner="bl", member=None, at=None, shown=True, extra=(), animated=None,
            children=()):
    return sprite(sheet, frame, x, y, corner, member=member, at=at, shown=shown, extra=extra, animated=animated,
                  children=children)


def button(sheet, frame, selector, x, y, corner="bl", caption=None, points=14, member=None, shown=True,
           enabled=True, at=None, scale_by=None, caption_at=(50, 50), tint="ui_text", cls="VRKMenuitemImage",
           children=()):
    """An image button calling `selector` (none: a button that only takes
    touches) on the file's owner, with a translated caption."""
    kids = list(children)
    if caption is not None:
        kids.append(ttf_label(caption, points, caption_at[0], caption_at[1], "pct", tint=tint))
    properties = [position(x, y, corner), anchor(*at) if at else None,
                  prop("SpriteFrame", "normalSpriteFrame", [sheet, frame]),
                  prop("SpriteFrame", "selectedSpriteFrame", [sheet, frame]),
                  scale(scale_by) if scale_by else None]
    if selector is not None:
        properties.append(prop("Block", "block", [selector, "owner"]))
    if not enabled:
        properties.append(prop("Bool", "isEnabled", False))
    result = node(cls, *properties, member=member, children=kids)
    return hidden(result, shown)


def menu(*items, member=None, w=100, h=100, percent=True):
    """A menu the size of its parent (or of the given size): its items are
    placed as if they were the parent's children."""
    return node("GEMenu", position(0, 0), size(w, h, percent), member=member, children=items)


def layer(tint, alpha, w, h, x=0, y=0, corner="bl", percent=False, member=None, at=None, shown=True, rgb_value=None,
          children=(), animated=None):
    result = colour_layer(tint, alpha, w, h, x, y, corner, percent, member=member, at=at, children=children,
                          animated=animated)
    if rgb_value is not None:
        # In the tint's place: a colour read after the opacity would reset it.
        result["properties"] = [prop("Color3", "color", list(rgb_value)) if p["name"] == "color" else p
                                for p in result["properties"]]
    return hidden(result, shown)


def full_root(children, cls="GELayer", shown=True):
    return hidden(node(cls, scene_kit.full_size(), children=children), shown)


def sized_root(w, h, children, cls="GENode"):
    return node(cls, size(w, h), children=children)


def panel_root(w, h, title=None, close=None, children=(), frame_size=(292, 280)):
    """A lobby content panel: the shared panel frame, its title and close
    button, then what the panel holds."""
    kids = [picture(LOBBY, "main_panel.png", w / 2.0, h / 2.0)]
    if title is not None:
        kids.append(label(title, 16, w / 2.0, h - 22))
    kids += list(children)
    if close is not None:
        kids.append(menu(button(LOBBY, "main_btn_close.png", close, w - 24, h - 21)))
    return sized_root(w, h, kids)


def curtain_in():
    """A full-screen curtain in the screen-change colour that leaves to the
    left as the screen comes in (the file's first timeline, played at
    once); it rests off the screen."""
    return layer("outline", 255, 100, 100, x=-100, y=0, corner="pct", percent=True, animated={
        "0": {"position": keyframes("Position", (0, [0, 0]), (CURTAIN, [-100, 0], "easeIn"))}})


def result_backdrop():
    """The sky of the result screens, with a soft burst behind their middle."""
    return [layer("sky_top", 255, 100, 100, percent=True),
            picture(SCREENS, "result_passed_back.png", 50, 55, "pct", extra=[scale(2.4), opacity(90)])]


def result_document(children, timelines=()):
    """A result screen: the sky, what it shows, and the curtain uncovering
    it ("result_intro", played when the file is read); `timelines` follow
    as (name, seconds), from id 1 on."""
    root = full_root(result_backdrop() + list(children) + [curtain_in()])
    return scene_kit.document(root, timelines=(("result_intro", CURTAIN),) + tuple(timelines), auto_play=0)


def ribbon_title(frame, caption, y=88, points=17):
    return picture(SCREENS, frame, 50, y, "pct",
                   children=[label(caption, points, 50, 58, "pct")])


def popup_frame(frame, title, title_y, children=(), member=None):
    """A centred popup: its frame, its title, and what it holds, in points
    from the middle of the screen."""
    kids = [picture(POPUP, frame, 0, 0)]
    if title is not None:
        kids.append(label(title, 17, 0, title_y))
    return centre(kids + list(children), member=member)


def dim(alpha=127):
    return layer("outline", alpha, 100, 100, percent=True, rgb_value=(0, 0, 0))


__all__ = ["anchor", "colour", "keyframes", "node", "opacity", "position", "prop", "rgb", "scale", "size",
           "visible", "hidden", "group", "centre", "label", "text", "number", "picture", "button", "menu", "layer",
           "full_root", "sized_root", "panel_root", "curtain_in", "result_backdrop", "result_document",
           "ribbon_title", "popup_frame", "dim", "LOBBY", "RANK", "POPUP", "RESULT", "SCREENS", "NUMBERS",
           "CREAM", "DARK", "CURTAIN", "PERCENT_WIDTH"]


def text_height(words, points, width, line=1.2):
    """The height in points of a text in DejaVu Sans wrapped at `width`, as
    the game's text labels wrap it word by word (for pages whose size the
    scroll view needs before the label exists)."""
    from PIL import ImageFont

    from contentkit.fonts_path import find_font

    font = ImageFont.truetype(find_font("DejaVuSans"), int(round(points * 8)))
    lines = 0
    for paragraph in words.split("\n"):
        current = ""
        lines += 1
        for word in paragraph.split(" "):
            trial = word if not current else current + " " + word
            if font.getlength(trial) / 8.0 > width and current:
                lines += 1
                current = word
            else:
                current = trial
    return lines * points * line
