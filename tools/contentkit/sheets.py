"""Sprite sheets: frames drawn at 2x and 1x, each trimmed of its clear
border, packed (turned where that packs better) into one texture per scale,
with a frames property list that the sprite-frame cache reads (format 2)."""

import numpy
from PIL import Image

from .errors import ContentError
from .output import Result, brace_point, brace_rect, plist_bytes, png_bytes
from .packer import pack
from .sources import SCALES, load_sheet

FORMAT = 2


def trim_box(image, trim):
    """(left, top, right, bottom) of the visible part; with trim "margin"
    and one clear pixel around it, so that a sprite drawn larger than its
    pixels, whose filtered edge reaches half a pixel further, shows all of it.
    The clear margins kept on each axis differ by an even number of pixels, so
    the trimmed centre sits a whole number of pixels from the untrimmed one."""
    width, height = image.size
    box = image.getchannel("A").getbbox() if trim else (0, 0, width, height)
    if box is None:
        box = (width // 2, height // 2, width // 2 + 1, height // 2 + 1)
    left, top, right, bottom = box
    if trim == "margin":
        left, top, right, bottom = max(left - 1, 0), max(top - 1, 0), min(right + 1, width), min(bottom + 1, height)
    if (width - (right - left)) % 2:
        if right < width:
            right += 1
        else:
            left -= 1
    if (height - (bottom - top)) % 2:
        if bottom < height:
            bottom += 1
        else:
            top -= 1
    return left, top, right, bottom


# Below this many pixels an opaque part is not worth drawing apart.
OPAQUE_AREA_MIN = 32 * 32


def largest_opaque_rect(picture):
    """(left, top, width, height) of the largest upright rectangle of fully
    opaque pixels in the picture, or None when it is smaller than
    OPAQUE_AREA_MIN: the classic largest rectangle under a histogram, row by row."""
    opaque = numpy.asarray(picture.getchannel("A")) == 255
    if opaque.sum() < OPAQUE_AREA_MIN:
        return None
    height, width = opaque.shape
    run = numpy.zeros(width, dtype=numpy.int64)
    best = (0, None)
    for row in range(height):
        run = numpy.where(opaque[row], run + 1, 0)
        # Only the columns where the height changes can close a rectangle
        # larger than one already seen, so the walk visits just those.
        changes = (numpy.flatnonzero(numpy.diff(run)) + 1).tolist()
        columns = [0] + changes + [width]
        heights = run[columns[:-1]].tolist() + [0]
        stack = []
        for column, current in zip(columns, heights):
            start = column
            while stack and stack[-1][1] >= current:
                start, tall = stack.pop()
                area = tall * (column - start)
                if area > best[0]:
                    best = (area, (start, row - tall + 1, column - start, tall))
            stack.append((start, current))
    return best[1] if best[0] >= OPAQUE_AREA_MIN else None


# Clear columns between two inked parts below this many are drawn with them.
INK_GAP_MIN = 4
# At most this many inked parts a frame; the narrowest gaps close first.
INK_PARTS_MAX = 6
# The parts are listed only when they leave out at least this share of the frame.
INK_SAVING_MIN = 0.25


def ink_rects(picture):
    """[(left, top, width, height)] of the picture's inked parts: runs of
    columns with a pixel that is not wholly clear, each as tall as its ink,
    apart by INK_GAP_MIN clear columns or more, so that a sprite blends only
    those. None when they would leave out less than INK_SAVING_MIN of it."""
    inked = numpy.asarray(picture.getchannel("A")) > 0
    height, width = inked.shape
    columns = inked.any(axis=0)
    runs = []
    for column in numpy.flatnonzero(columns).tolist():
        if runs and column - runs[-1][1] <= INK_GAP_MIN:
            runs[-1][1] = column + 1
        elif not runs or column >= runs[-1][1]:
            runs.append([column, column + 1])
    while len(runs) > INK_PARTS_MAX:
        gaps = [runs[i + 1][0] - runs[i][1] for i in range(len(runs) - 1)]
        i = gaps.index(min(gaps))
        runs[i:i + 2] = [[runs[i][0], runs[i + 1][1]]]
    parts = []
    for left, right in runs:
        rows = numpy.flatnonzero(inked[:, left:right].any(axis=1))
        parts.append((left, int(rows[0]), right - left, int(rows[-1]) + 1 - int(rows[0])))
    area = sum(w * h for _, _, w, h in parts)
    if not parts or area > (1.0 - INK_SAVING_MIN) * width * height:
        return None
    return parts


def offset_of(box, width, height):
    """The trimmed centre's offset from the untrimmed centre, y up."""
    left, top, right, bottom = box
    return (left + right - width) // 2, (height - top - bottom) // 2


def sheet_files(name, images, settings, source):
    """{file name: bytes} of one scale: '<name>.plist' and '<name>.png'."""
    trimmed = {}
    for frame_name, image in images.items():
        # The limit holds for the whole frame, however much of it is clear.
        if max(image.size) + 2 * settings["padding"] > settings["maxSize"]:
            raise ContentError(source, "frame %r is %dx%d pixels, larger than the sheet's size limit of %d" %
                               (frame_name, image.width, image.height, settings["maxSize"]))
        box = trim_box(image, settings["trim"])
        trimmed[frame_name] = (image.crop(box), box, image.size)
    items = [(n, t[0].width, t[0].height) for n, t in sorted(trimmed.items())]
    width, height, placements = pack(items, settings["maxSize"], source, settings["padding"], settings["rotate"])
    texture = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    frames = {}
    for place in placements:
        picture, box, (full_w, full_h) = trimmed[place.name]
        # Turned clockwise: the sprite samples a turned frame that way round.
        stored = picture.transpose(Image.ROTATE_270) if place.rotated else picture
        texture.paste(stored, (place.x, place.y))
        ox, oy = offset_of(box, full_w, full_h)
        frames[place.name] = {
            "frame": brace_rect(place.x, place.y, place.w, place.h),
            "offset": brace_point(ox, oy),
            "rotated": place.rotated,
            "sourceColorRect": brace_rect(box[0], box[1], place.w, place.h),
            "sourceSize": brace_point(full_w, full_h),
        }
        # The game draws the frame's largest opaque part without blending.
        opaque = largest_opaque_rect(picture)
        if opaque is not None:
            frames[place.name]["opaqueRect"] = brace_rect(box[0] + opaque[0], box[1] + opaque[1], opaque[2], opaque[3])
        # A mostly clear frame blends only its inked parts.
        parts = ink_rects(picture)
        if parts is not None:
            frames[place.name]["inkRects"] = [brace_rect(box[0] + x, box[1] + y, w, h) for x, y, w, h in parts]
    plist = {
        "frames": frames,
        "metadata": {
            "format": FORMAT,
            "textureFileName": name + ".png",
            "size": brace_point(width, height),
        },
    }
    return {name + ".plist": plist_bytes(plist), name + ".png": png_bytes(texture)}


def build(source, context):
    settings, frames = load_sheet(source.path)
    rendered = {frame.name: frame.render(context.palette, settings["scale"]) for frame in frames}
    result = Result(dependencies=[context.palette_path] + [f for frame in frames for f in frame.files()])
    for directory, ppp in SCALES:
        # The game scales these frames by the content scale itself, so both
        # copies have the pixels of the 1x one.
        if settings["contentScaled"]:
            ppp = 1
        images = {name: copies[ppp] for name, copies in rendered.items()}
        for file_name, data in sheet_files(source.name, images, settings, source.path).items():
            result.files["%s/%s" % (directory, file_name)] = data
    return result
