"""Bitmap fonts: a ".fnt" text file and one page image per scale, rendered
from an installed TrueType font with a colour, an outline and a set of
characters, all named in the source."""

from fontTools.ttLib import TTFont
from PIL import Image, ImageDraw, ImageFont

from .canvas import OUTLINE
from .errors import ContentError
from .fonts_path import find_font
from .output import Result, png_bytes
from .packer import pack
from .sources import SCALES, read_json

SETTINGS = {"font": "DejaVuSans-Bold", "size": None, "color": "ui_text", "outline": OUTLINE,
            "outlineColor": "outline", "charset": None, "spacing": 0, "maxSize": 1024}


def _code(text, source):
    if text.upper().startswith("U+"):
        try:
            return int(text[2:], 16)
        except ValueError:
            raise ContentError(source, "%r is not a character code like U+0041" % text)
    return None


def parse_charset(items, source):
    """The character codes of a charset: each item is a range 'a-z' or
    'U+0041-U+005A', or a text whose every character is taken."""
    if not isinstance(items, list) or not items:
        raise ContentError(source, "\"charset\" must be a non-empty list of ranges and characters")
    codes = []
    for item in items:
        if not isinstance(item, str) or not item:
            raise ContentError(source, "charset entry %r is not a text" % (item,))
        first = last = None
        if item.upper().startswith("U+"):
            parts = item.split("-")
            if len(parts) not in (1, 2):
                raise ContentError(source, "charset range %r is not U+XXXX-U+YYYY" % item)
            first = _code(parts[0], source)
            last = _code(parts[-1], source)
            if last is None:
                raise ContentError(source, "charset range %r is not U+XXXX-U+YYYY" % item)
        elif len(item) == 3 and item[1] == "-":
            first, last = ord(item[0]), ord(item[2])
        if first is not None:
            if last < first:
                raise ContentError(source, "charset range %r runs backwards" % item)
            if last - first > 0xFFFF:
                raise ContentError(source, "charset range %r is too large" % item)
            span = range(first, last + 1)
        else:
            span = [ord(ch) for ch in item]
        for code in span:
            if code > 0xFFFF:
                raise ContentError(source, "U+%04X in %r: labels show only 16-bit characters" % (code, item))
            if code not in codes:
                codes.append(code)
    return sorted(codes)


def check_glyphs(codes, font_path, font_name, source):
    """Refuses characters the font has no glyph for."""
    font = TTFont(font_path, lazy=True)
    try:
        cmap = font.getBestCmap() or {}
    finally:
        font.close()
    missing = [c for c in codes if c not in cmap]
    if missing:
        shown = ", ".join("U+%04X %r" % (c, chr(c)) for c in missing[:8])
        more = " and %d more" % (len(missing) - 8) if len(missing) > 8 else ""
        raise ContentError(source, "font %s has no glyph for %d character(s) of the charset: %s%s" %
                           (font_name, len(missing), shown, more))


def render_font(name, codes, font_path, settings, palette, scale, source):
    """{'<name>.fnt': bytes, '<name>.png': bytes} at `scale` pixels per point."""
    pixels = int(round(settings["size"] * scale))
    stroke = int(round(settings["outline"] * scale)) if settings["outline"] else 0
    spacing = int(round(settings["spacing"] * scale))
    face = palette.rgba(settings["color"], source)
    ink = palette.rgba(settings["outlineColor"], source)
    font = ImageFont.truetype(font_path, pixels)
    ascent, descent = font.getmetrics()
    line_height = ascent + descent + 2 * stroke
    base = ascent + stroke

    glyphs = {}
    for code in codes:
        ch = chr(code)
        left, top, right, bottom = font.getbbox(ch, anchor="ls", stroke_width=stroke)
        advance = int(round(font.getlength(ch))) + stroke + spacing
        image = None
        if right > left and bottom > top:
            image = Image.new("RGBA", (right - left, bottom - top), (0, 0, 0, 0))
            ImageDraw.Draw(image).text((-left, -top), ch, font=font, anchor="ls", fill=face,
                                       stroke_width=stroke, stroke_fill=ink)
            # Only the inked part goes into the page.
            ink_box = image.getchannel("A").getbbox()
            if ink_box is None:
                image = None
            else:
                image = image.crop(ink_box)
                left += ink_box[0]
                top += ink_box[1]
        glyphs[code] = (image, left, base + top, advance)

    items = [(str(code), g[0].width, g[0].height) for code, g in glyphs.items() if g[0] is not None]
    width, height, placements = pack(items, settings["maxSize"], source, padding=2, rotate=False)
    page = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    where = {}
    for place in placements:
        page.paste(glyphs[int(place.name)][0], (place.x, place.y))
        where[int(place.name)] = place

    family, style = font.getname()
    lines = [
        'info face="%s %s" size=%d bold=0 italic=0 charset="" unicode=1 stretchH=100 smooth=1 aa=1 '
        'padding=0,0,0,0 spacing=0,0 outline=%d' % (family, style, pixels, stroke),
        "common lineHeight=%d base=%d scaleW=%d scaleH=%d pages=1 packed=0" % (line_height, base, width, height),
        'page id=0 file="%s.png"' % name,
        "chars count=%d" % len(codes),
    ]
    for code in codes:
        image, xoffset, yoffset, advance = glyphs[code]
        place = where.get(code)
        x, y, w, h = (place.x, place.y, place.w, place.h) if place else (0, 0, 0, 0)
        lines.append("char id=%d x=%d y=%d width=%d height=%d xoffset=%d yoffset=%d xadvance=%d page=0 chnl=15" %
                     (code, x, y, w, h, xoffset, yoffset, advance))
    text = "\n".join(lines) + "\n"
    return {name + ".fnt": text.encode("utf-8"), name + ".png": png_bytes(page)}


def build(source, context):
    description = read_json(source.path)
    if not isinstance(description, dict):
        raise ContentError(source.path, "a font is an object with \"size\" and \"charset\"")
    unknown = set(description) - set(SETTINGS)
    if unknown:
        raise ContentError(source.path, "unknown font settings: %s (known: %s)" % (
            ", ".join(sorted(unknown)), ", ".join(sorted(SETTINGS))))
    settings = dict(SETTINGS)
    settings.update(description)
    size = settings["size"]
    if not isinstance(size, (int, float)) or not 4 <= size <= 256:
        raise ContentError(source.path, "\"size\" must be a point size from 4 to 256")
    for key in ("outline", "spacing"):
        if not isinstance(settings[key], (int, float)) or not 0 <= settings[key] <= 16:
            raise ContentError(source.path, "\"%s\" must be 0 to 16 points" % key)
    codes = parse_charset(settings["charset"], source.path)
    font_path = find_font(settings["font"])
    if font_path is None:
        raise ContentError(source.path, "font %r is not installed (fonts-dejavu-core has DejaVuSans-Bold)" %
                           settings["font"])
    check_glyphs(codes, font_path, settings["font"], source.path)
    result = Result(dependencies=[context.palette_path, font_path])
    for directory, ppp in SCALES:
        files = render_font(source.name, codes, font_path, settings, context.palette, ppp, source.path)
        for file_name, data in files.items():
            result.files["%s/%s" % (directory, file_name)] = data
    return result
