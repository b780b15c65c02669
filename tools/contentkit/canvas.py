"""The drawing kit: one canvas per frame, in points, in the game's style.

Coordinates are points from the frame's top left, y down. Shapes are filled
with palette colours and get the dark outline (OUTLINE points, drawn inside
the shape's edge) unless outline=None. Every frame is drawn once at
HD_SCALE pixels per point, supersampled, and both the 2x copy and the 1x copy
are reduced from that one drawing, so the two always agree.
"""

import math
from contextlib import contextmanager

from PIL import Image, ImageDraw, ImageFont

from .errors import ContentError
from .fonts_path import find_font

OUTLINE = 2.0
HD_SCALE = 2
SUPERSAMPLE = 4
DEFAULT_FONT = "DejaVuSans-Bold"


def reduce(image, factor, premultiplied=None):
    """image made factor times smaller, averaging with premultiplied alpha
    (so transparent pixels do not darken the edges). `premultiplied` is the
    image already converted so, when another size is reduced from it too:
    the conversion of a supersampled drawing costs more than the reduction."""
    if factor == 1:
        return image.copy()
    width, height = image.size
    if width % factor or height % factor:
        raise ValueError("image of %dx%d does not divide by %d" % (width, height, factor))
    if premultiplied is None:
        premultiplied = image.convert("RGBa")
    return premultiplied.reduce(factor).convert("RGBA")


class Canvas:
    """A frame of width x height points, drawn at `ppp` pixels per point."""

    def __init__(self, width, height, palette, source, ppp=HD_SCALE * SUPERSAMPLE):
        if width <= 0 or height <= 0:
            raise ContentError(source, "a frame needs a positive size, not %gx%g" % (width, height))
        self.width = width
        self.height = height
        self.palette = palette
        self.source = source
        self.ppp = ppp
        self.image = Image.new("RGBA", (int(round(width * ppp)), int(round(height * ppp))), (0, 0, 0, 0))
        self._fonts = {}

    # --- helpers -----------------------------------------------------------

    def colour(self, colour):
        return self.palette.rgba(colour, self.source)

    def _px(self, value):
        return value * self.ppp

    def _layer(self, box, paint, colours, cropped=False):
        """Runs paint(draw, dx, dy) on the canvas; through a layer cropped to
        box when a colour is translucent, so it blends instead of replacing,
        or when asked (`cropped`), for a paint whose cost grows with the size
        of what it draws on."""
        if not cropped and all(c is None or c[3] == 255 for c in colours):
            paint(ImageDraw.Draw(self.image), 0.0, 0.0)
            return
        x0 = max(0, int(math.floor(box[0])) - 2)
        y0 = max(0, int(math.floor(box[1])) - 2)
        x1 = min(self.image.width, int(math.ceil(box[2])) + 2)
        y1 = min(self.image.height, int(math.ceil(box[3])) + 2)
        if x1 <= x0 or y1 <= y0:
            return
        if cropped:
            # Moved by an even offset, the shape's half-pixel ties round as
            # they do on the whole canvas, so it lands on the same pixels.
            x0 -= x0 % 2
            y0 -= y0 % 2
        layer = Image.new("RGBA", (x1 - x0, y1 - y0), (0, 0, 0, 0))
        paint(ImageDraw.Draw(layer), -x0, -y0)
        self.image.alpha_composite(layer, dest=(x0, y0))

    def _outline(self, outline, width):
        if outline is None or width is None or width <= 0:
            return None, 0
        return self.colour(outline), max(1, int(round(self._px(width))))

    # --- shapes --------------------------------------------------------------

    def rect(self, x, y, w, h, fill, outline="outline", width=OUTLINE):
        self.rounded_rect(x, y, w, h, 0, fill, outline, width)

    def rounded_rect(self, x, y, w, h, radius, fill, outline="outline", width=OUTLINE):
        ink, line = self._outline(outline, width)
        face = self.colour(fill) if fill is not None else None
        box = [self._px(x), self._px(y), self._px(x + w) - 1, self._px(y + h) - 1]

        def paint(draw, dx, dy):
            shifted = [box[0] + dx, box[1] + dy, box[2] + dx, box[3] + dy]
            draw.rounded_rectangle(shifted, radius=self._px(radius), fill=face, outline=ink, width=line)

        self._layer(box, paint, (face, ink))

    def ellipse(self, cx, cy, rx, ry, fill, outline="outline", width=OUTLINE):
        ink, line = self._outline(outline, width)
        face = self.colour(fill) if fill is not None else None
        box = [self._px(cx - rx), self._px(cy - ry), self._px(cx + rx) - 1, self._px(cy + ry) - 1]

        def paint(draw, dx, dy):
            draw.ellipse([box[0] + dx, box[1] + dy, box[2] + dx, box[3] + dy], fill=face, outline=ink, width=line)

        self._layer(box, paint, (face, ink))

    def circle(self, cx, cy, r, fill, outline="outline", width=OUTLINE):
        self.ellipse(cx, cy, r, r, fill, outline, width)

    def polygon(self, points, fill, outline="outline", width=OUTLINE):
        if len(points) < 3:
            raise ContentError(self.source, "a polygon needs at least 3 points")
        ink, line = self._outline(outline, width)
        face = self.colour(fill) if fill is not None else None
        pts = [(self._px(px), self._px(py)) for px, py in points]
        box = [min(p[0] for p in pts), min(p[1] for p in pts), max(p[0] for p in pts), max(p[1] for p in pts)]

        def paint(draw, dx, dy):
            draw.polygon([(px + dx, py + dy) for px, py in pts], fill=face, outline=ink, width=line)

        # A thick outline is drawn through masks as large as the image drawn on.
        self._layer(box, paint, (face, ink), cropped=ink is not None and line > 1)

    def line(self, points, colour="outline", width=OUTLINE):
        """An open stroke with round ends and joints."""
        if len(points) < 2:
            raise ContentError(self.source, "a line needs at least 2 points")
        ink = self.colour(colour)
        line = max(1, int(round(self._px(width))))
        pts = [(self._px(px), self._px(py)) for px, py in points]
        xs = [p[0] for p in pts]
        ys = [p[1] for p in pts]
        box = [min(xs) - line, min(ys) - line, max(xs) + line, max(ys) + line]

        def paint(draw, dx, dy):
            moved = [(px + dx, py + dy) for px, py in pts]
            draw.line(moved, fill=ink, width=line, joint="curve")
            for px, py in (moved[0], moved[-1]):
                draw.ellipse([px - line / 2.0, py - line / 2.0, px + line / 2.0, py + line / 2.0], fill=ink)

        self._layer(box, paint, (ink,))

    def star(self, cx, cy, outer, inner, fill, points=5, rotate=0.0, outline="outline", width=OUTLINE):
        corners = []
        for i in range(points * 2):
            angle = math.radians(rotate) - math.pi / 2 + i * math.pi / points
            radius = outer if i % 2 == 0 else inner
            corners.append((cx + radius * math.cos(angle), cy + radius * math.sin(angle)))
        self.polygon(corners, fill, outline, width)

    def highlight(self, cx, cy, rx, ry, colour="highlight"):
        """The one shine of a shape: a soft ellipse without an outline."""
        self.ellipse(cx, cy, rx, ry, colour, outline=None)

    def gradient(self, x, y, w, h, top, bottom):
        """A vertical gradient (for skies; shapes themselves stay flat)."""
        c0, c1 = self.colour(top), self.colour(bottom)
        x0, y0 = int(round(self._px(x))), int(round(self._px(y)))
        x1, y1 = int(round(self._px(x + w))), int(round(self._px(y + h)))
        if x1 <= x0 or y1 <= y0:
            return
        band = Image.new("RGBA", (1, y1 - y0))
        for row in range(y1 - y0):
            t = row / max(1, y1 - y0 - 1)
            band.putpixel((0, row), tuple(int(round(a + (b - a) * t)) for a, b in zip(c0, c1)))
        self.image.alpha_composite(band.resize((x1 - x0, y1 - y0), Image.NEAREST), dest=(x0, y0))

    def text(self, x, y, text, size, fill="ui_text", outline="outline", width=OUTLINE, anchor="mm",
             font=DEFAULT_FONT):
        """Text placed by anchor (PIL's two-letter anchors, 'mm' = centred)."""
        ink, line = self._outline(outline, width)
        face = self.colour(fill)
        typeface = self._font(font, self._px(size))
        position = (self._px(x), self._px(y))
        box = ImageDraw.Draw(self.image).textbbox(position, text, font=typeface, anchor=anchor, stroke_width=line)

        def paint(draw, dx, dy):
            draw.text((position[0] + dx, position[1] + dy), text, font=typeface, anchor=anchor, fill=face,
                      stroke_width=line, stroke_fill=ink)

        self._layer(box, paint, (face, ink))

    def _font(self, name, pixels):
        key = (name, int(round(pixels)))
        if key not in self._fonts:
            path = find_font(name)
            if path is None:
                raise ContentError(self.source, "font %r is not installed" % name)
            self._fonts[key] = ImageFont.truetype(path, key[1])
        return self._fonts[key]

    @contextmanager
    def group(self, rotate=0.0, center=None, scale=1.0, opacity=100.0):
        """Shapes drawn in the block are turned by `rotate` degrees (counter-
        clockwise as seen), scaled about `center` (default: the frame's centre)
        and faded to `opacity` percent, then laid over the canvas."""
        inner = Canvas(self.width, self.height, self.palette, self.source, self.ppp)
        yield inner
        cx, cy = center if center is not None else (self.width / 2.0, self.height / 2.0)
        pivot = (self._px(cx), self._px(cy))
        layer = inner.image.convert("RGBa")
        if scale != 1.0:
            if scale <= 0:
                raise ContentError(self.source, "a group's scale must be positive")
            inverse = 1.0 / scale
            layer = layer.transform(layer.size, Image.AFFINE,
                                    (inverse, 0, pivot[0] * (1 - inverse), 0, inverse, pivot[1] * (1 - inverse)),
                                    resample=Image.BICUBIC)
        if rotate:
            layer = layer.rotate(rotate, resample=Image.BICUBIC, center=pivot)
        layer = layer.convert("RGBA")
        if opacity < 100.0:
            alpha = layer.getchannel("A").point(lambda a: int(round(a * opacity / 100.0)))
            layer.putalpha(alpha)
        self.image.alpha_composite(layer)

    # --- results -------------------------------------------------------------

    def at_scale(self, scale):
        """The drawing at `scale` pixels per point (2 for HD, 1 for SD)."""
        return self.at_scales((scale,))[scale]

    def at_scales(self, scales):
        """{scale: the drawing at `scale` pixels per point}, each reduced
        from one premultiplied copy of the drawing."""
        copies = {}
        premultiplied = None
        for scale in scales:
            factor = self.ppp / scale
            if factor != int(factor):
                raise ContentError(self.source, "cannot reduce %g pixels per point to %g" % (self.ppp, scale))
            if self.width * scale != int(self.width * scale) or self.height * scale != int(self.height * scale):
                raise ContentError(self.source, "a frame of %gx%g points has no whole size at %gx" %
                                   (self.width, self.height, scale))
            if factor != 1 and premultiplied is None:
                premultiplied = self.image.convert("RGBa")
            copies[scale] = reduce(self.image, int(factor), premultiplied)
        return copies
