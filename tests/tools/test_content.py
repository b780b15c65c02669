"""Tests of the content builders (tools/content.py and tools/contentkit).

Each builder runs on small sources written into a scratch content folder;
outputs are read back with the standard library (plistlib, a .fnt line
reader) and PIL, independently of the builders' own code.
"""

import json
import os
import plistlib
import random
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest
import wave

TOOLS_DIR = os.environ.get("CONTENT_TOOLS_DIR") or os.path.join(
    os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools")
PROJECT_DIR = os.path.dirname(os.path.abspath(TOOLS_DIR))
sys.path.insert(0, TOOLS_DIR)

from PIL import Image  # noqa: E402

from contentkit import packer, sheets, style  # noqa: E402
from contentkit.build import build_all, build_source, prune, read_depfile, update  # noqa: E402
from contentkit.canvas import Canvas  # noqa: E402
from contentkit.errors import ContentError  # noqa: E402
from contentkit.palette import Palette  # noqa: E402
from contentkit.sounds import part_events, serial_for  # noqa: E402
from contentkit.sources import load_description  # noqa: E402

PALETTE = os.path.join(PROJECT_DIR, "content", "palette.json")


def brace_numbers(text):
    """'{{1,2},{3,4}}' -> [1, 2, 3, 4]"""
    return [float(v) for v in text.replace("{", "").replace("}", "").split(",")]


def load_image(path):
    with Image.open(path) as image:
        return image.convert("RGBA")


def read_fnt(path):
    """{'common': {...}, 'page': file name, 'chars': {id: {...}}} of a text .fnt."""
    font = {"chars": {}}
    with open(path, encoding="utf-8") as f:
        for line in f:
            kind, _, rest = line.strip().partition(" ")
            fields = {}
            for item in rest.split(" "):
                key, _, value = item.partition("=")
                fields[key] = value
            if kind == "char":
                font["chars"][int(fields["id"])] = {k: int(v) for k, v in fields.items()}
            elif kind == "common":
                font["common"] = {k: int(v) for k, v in fields.items()}
            elif kind == "page":
                font["page"] = fields["file"].strip('"')
    return font


class Workspace(unittest.TestCase):
    """A scratch content folder with the game's palette and an output root."""

    def setUp(self):
        self.scratch = tempfile.mkdtemp(prefix="content-test-")
        self.content = os.path.join(self.scratch, "content")
        self.root = os.path.join(self.scratch, "root")
        os.makedirs(self.content)
        shutil.copy(PALETTE, os.path.join(self.content, "palette.json"))

    def tearDown(self):
        shutil.rmtree(self.scratch)

    def source(self, relative, value):
        path = os.path.join(self.content, relative)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(value if isinstance(value, str) else json.dumps(value))
        return path

    def build(self, relative, **kwargs):
        return build_source(os.path.join(self.content, relative), self.content, self.root, **kwargs)

    def refused(self, relative, *fragments):
        """Building the source fails with a message naming it and each fragment."""
        with self.assertRaises(ContentError) as caught:
            self.build(relative)
        message = str(caught.exception)
        self.assertIn(os.path.join(self.content, relative), message)
        for fragment in fragments:
            self.assertIn(fragment, message)
        return message

    def output(self, relative):
        return os.path.join(self.root, relative)

    def plist(self, relative):
        with open(self.output(relative), "rb") as f:
            return plistlib.load(f)


class InkRectsTest(unittest.TestCase):
    """The inked parts a mostly clear frame blends alone."""

    @staticmethod
    def picture(width, height, blobs):
        image = Image.new("RGBA", (width, height), (0, 0, 0, 0))
        for left, top, right, bottom in blobs:
            image.paste((10, 20, 30, 1), (left, top, right, bottom))
        return image

    def assert_cover(self, image, parts):
        """Every pixel with ink lies in exactly one part; parts stay apart."""
        alpha = image.getchannel("A")
        for x in range(image.width):
            for y in range(image.height):
                inside = [p for p in parts if p[0] <= x < p[0] + p[2] and p[1] <= y < p[1] + p[3]]
                self.assertLessEqual(len(inside), 1)
                if alpha.getpixel((x, y)):
                    self.assertEqual(len(inside), 1, (x, y))
        for a, b in zip(parts, parts[1:]):
            self.assertGreater(b[0] - (a[0] + a[2]), sheets.INK_GAP_MIN, "parts in column order, apart")

    def test_inked_parts_by_columns_each_as_tall_as_its_ink(self):
        cases = [
            # (what, blobs, expected parts or None)
            ("two trees apart", [(2, 10, 8, 30), (30, 4, 36, 30)], [(2, 10, 6, 20), (30, 4, 6, 26)]),
            ("a narrow gap is drawn over", [(2, 10, 8, 30), (12, 4, 18, 30)], [(2, 4, 16, 26)]),
            ("mostly inked: not worth parts", [(0, 0, 40, 28)], None),
            ("nothing inked", [], None),
        ]
        for what, blobs, expected in cases:
            with self.subTest(what):
                image = self.picture(40, 32, blobs)
                parts = sheets.ink_rects(image)
                self.assertEqual(parts, expected)
                if parts is not None:
                    self.assert_cover(image, parts)

    def test_many_specks_make_no_more_than_the_most_parts_and_cover_all(self):
        rng = random.Random(5)
        for _ in range(10):
            blobs = []
            for _ in range(rng.randint(1, 12)):
                x, y = rng.randrange(0, 60), rng.randrange(0, 20)
                blobs.append((x, y, x + rng.randint(1, 3), y + rng.randint(1, 5)))
            image = self.picture(64, 24, blobs)
            parts = sheets.ink_rects(image)
            if parts is None:
                continue
            self.assertLessEqual(len(parts), sheets.INK_PARTS_MAX)
            self.assert_cover(image, parts)
            area = sum(w * h for _, _, w, h in parts)
            self.assertLessEqual(area, (1 - sheets.INK_SAVING_MIN) * 64 * 24)


class PackerTest(unittest.TestCase):
    def assert_valid(self, width, height, placements, padding, items):
        self.assertEqual(sorted(p.name for p in placements), sorted(name for name, _, _ in items))
        for size in (width, height):
            self.assertEqual(size & (size - 1), 0, "sheet sides are powers of two")
        boxes = []
        for p in placements:
            w, h = p.stored_size
            self.assertGreaterEqual(p.x, padding)
            self.assertGreaterEqual(p.y, padding)
            self.assertLessEqual(p.x + w + padding, width)
            self.assertLessEqual(p.y + h + padding, height)
            for q, (qx, qy, qw, qh) in boxes:
                apart = p.x >= qx + qw + padding or qx >= p.x + w + padding or \
                    p.y >= qy + qh + padding or qy >= p.y + h + padding
                self.assertTrue(apart, "%r and %r touch" % (p, q))
            boxes.append((p, (p.x, p.y, w, h)))

    def test_random_frames_never_overlap_and_stay_inside(self):
        rng = random.Random(7)
        for _ in range(20):
            items = [("f%d" % i, rng.randint(1, 90), rng.randint(1, 90)) for i in range(rng.randint(1, 40))]
            width, height, placements = packer.pack(items, 1024, "test", padding=2)
            self.assert_valid(width, height, placements, 2, items)

    def test_a_frame_is_turned_where_that_packs_better(self):
        items = [("wide", 60, 20), ("tall", 20, 60)]
        width, height, placements = packer.pack(items, 256, "test", padding=2, rotate=True)
        self.assertEqual((width, height), (64, 64))
        self.assertEqual(sum(p.rotated for p in placements), 1)
        self.assert_valid(width, height, placements, 2, items)
        unturned = packer.pack(items, 256, "test", padding=2, rotate=False)
        self.assertGreater(unturned[0] * unturned[1], width * height)
        self.assertFalse(any(p.rotated for p in unturned[2]))

    def test_frames_that_fit_as_they_are_stay_unturned(self):
        items = [("a", 30, 30), ("b", 30, 30), ("c", 30, 30)]
        _, _, placements = packer.pack(items, 256, "test", padding=2)
        self.assertFalse(any(p.rotated for p in placements))

    def test_the_result_does_not_depend_on_the_order_of_the_frames(self):
        items = [("f%d" % i, 5 + (i * 7) % 40, 5 + (i * 13) % 40) for i in range(25)]
        first = packer.pack(items, 512, "test")
        second = packer.pack(list(reversed(items)), 512, "test")
        self.assertEqual(first[:2], second[:2])
        self.assertEqual(repr(first[2]), repr(second[2]))

    def test_limits_are_refused_naming_the_frame(self):
        with self.assertRaises(ContentError) as caught:
            packer.pack([("ok", 10, 10), ("huge", 300, 20)], 256, "sheet.json")
        self.assertIn("huge", str(caught.exception))
        self.assertIn("sheet.json", str(caught.exception))
        with self.assertRaises(ContentError) as caught:
            packer.pack([("f%d" % i, 100, 100) for i in range(8)], 256, "sheet.json")
        self.assertIn("do not fit", str(caught.exception))


class CanvasTest(unittest.TestCase):
    def setUp(self):
        self.palette = Palette.load(PALETTE)

    def test_the_outline_is_two_points_at_both_scales(self):
        canvas = Canvas(20, 20, self.palette, "test")
        canvas.rect(0, 0, 20, 20, "coin_face")
        outline = self.palette.rgba("outline")
        face = self.palette.rgba("coin_face")
        for scale, width in ((2, 4), (1, 2)):
            image = canvas.at_scale(scale)
            row = [image.getpixel((x, image.height // 2)) for x in range(width + 2)]
            self.assertEqual(row[:width], [outline] * width, "scale %d" % scale)
            self.assertEqual(row[width + 1], face, "scale %d" % scale)

    def test_translucent_shapes_blend_over_what_is_below(self):
        canvas = Canvas(10, 10, self.palette, "test")
        canvas.rect(0, 0, 10, 10, "white", outline=None)
        canvas.rect(0, 0, 10, 10, "#000000@50", outline=None)
        r, g, b, a = canvas.at_scale(1).getpixel((5, 5))
        self.assertEqual(a, 255)
        self.assertTrue(120 <= r <= 135, r)

    def test_hills_tile_without_a_seam(self):
        tile = Canvas(60, 30, self.palette, "test")
        style.hills(tile, 5, 10, "hills_far", waves=2, phase=0.3)
        longer = Canvas(120, 30, self.palette, "test")
        style.hills(longer, 5, 10, "hills_far", waves=4, phase=0.3)
        one = tile.at_scale(1)
        laid = Image.new("RGBA", (120, 30))
        laid.paste(one, (0, 0))
        laid.paste(one, (60, 0))
        drawn = longer.at_scale(1)
        # Around the seam, two tiles look like one band twice as long.
        differing = [(x, y) for x in range(54, 66) for y in range(30)
                     if max(abs(a - b) for a, b in zip(laid.getpixel((x, y)), drawn.getpixel((x, y)))) > 48]
        self.assertLessEqual(len(differing), 2, differing)
        self.assertGreater(sum(1 for y in range(30) if one.getpixel((0, y))[3] == 255), 10, "the band is drawn")

    def test_unknown_colours_and_bad_opacity_are_refused(self):
        for colour in ("no_such_colour", "white@150", "#12345"):
            with self.assertRaises(ContentError):
                self.palette.rgba(colour, "test")
        self.assertEqual(self.palette.rgba("ui_text@50"), (255, 255, 255, 128))


class SheetTest(Workspace):
    # An asymmetric picture in a clear margin: trimming moves it off centre, and
    # a turned copy that was stored the wrong way round would not match.
    MARKED = [
        {"shape": "rect", "x": 3, "y": 2, "w": 21, "h": 6, "fill": "jelly_blue", "outline": None},
        {"shape": "rect", "x": 3, "y": 2, "w": 4, "h": 3, "fill": "danger", "outline": None},
        {"shape": "rect", "x": 20, "y": 6, "w": 4, "h": 2, "fill": "jelly_yellow", "outline": None},
    ]
    MARKED_TALL = [
        {"shape": "rect", "x": 2, "y": 3, "w": 6, "h": 21, "fill": "jelly_pink", "outline": None},
        {"shape": "rect", "x": 2, "y": 3, "w": 3, "h": 4, "fill": "danger", "outline": None},
        {"shape": "rect", "x": 6, "y": 20, "w": 2, "h": 4, "fill": "jelly_yellow", "outline": None},
    ]

    def marked_sheet(self, **settings):
        frames = [
            {"name": "wide.png", "size": [30, 10], "shapes": self.MARKED},
            {"name": "tall.png", "size": [10, 30], "shapes": self.MARKED_TALL},
            {"name": "dot.png", "size": [8, 8], "shapes": [{"shape": "circle", "cx": 5, "cy": 5, "r": 2,
                                                            "fill": "coin_face"}]},
        ]
        description = {"maxSize": 64, "frames": frames}
        description.update(settings)
        return self.source("sheets/marked.json", description)

    def unpack(self, directory, name):
        """Each frame rebuilt at its untrimmed size from the sheet, the way the
        sprite shows it: a turned frame is stored turned clockwise, and the
        offset is the trimmed centre's distance from the untrimmed one, y up."""
        plist = self.plist("%s/%s.plist" % (directory, name))
        self.assertEqual(plist["metadata"]["format"], 2)
        texture = load_image(self.output("%s/%s" % (directory, plist["metadata"]["textureFileName"])))
        frames = {}
        for frame_name, frame in plist["frames"].items():
            x, y, w, h = brace_numbers(frame["frame"])
            ox, oy = brace_numbers(frame["offset"])
            full_w, full_h = brace_numbers(frame["sourceSize"])
            stored = (h, w) if frame["rotated"] else (w, h)
            piece = texture.crop((int(x), int(y), int(x + stored[0]), int(y + stored[1])))
            if frame["rotated"]:
                piece = piece.transpose(Image.ROTATE_90)
            whole = Image.new("RGBA", (int(full_w), int(full_h)), (0, 0, 0, 0))
            left = full_w / 2.0 + ox - w / 2.0
            top = full_h / 2.0 - oy - h / 2.0
            self.assertTrue(left.is_integer() and top.is_integer(), "%s lands between pixels" % frame_name)
            whole.paste(piece, (int(left), int(top)))
            frames[frame_name] = (whole, frame["rotated"], (w, h), (full_w, full_h))
        return frames

    def test_frames_read_back_from_the_sheet_equal_their_drawings(self):
        self.marked_sheet()
        self.build("sheets/marked.json")
        from contentkit.sources import load_sheet
        _, drawn = load_sheet(os.path.join(self.content, "sheets", "marked.json"))
        palette = Palette.load(PALETTE)
        turned = 0
        for directory, scale in (("iphone_HD", 2), ("iphone_SD", 1)):
            frames = self.unpack(directory, "marked")
            self.assertEqual(sorted(frames), ["dot.png", "tall.png", "wide.png"])
            for frame in drawn:
                whole, rotated, trimmed, full = frames[frame.name]
                expected = frame.render(palette)[scale]
                self.assertEqual(full, expected.size, frame.name)
                self.assertEqual(list(whole.getdata()), list(expected.getdata()), "%s at %dx" % (frame.name, scale))
                self.assertLess(trimmed[0] * trimmed[1], full[0] * full[1], "%s was trimmed" % frame.name)
                turned += rotated
        self.assertGreater(turned, 0, "the tight sheet needs a turned frame")

    def test_untrimmed_sheets_keep_whole_frames(self):
        self.marked_sheet(trim=False, rotate=False, maxSize=128)
        self.build("sheets/marked.json")
        frames = self.plist("iphone_HD/marked.plist")["frames"]
        self.assertEqual(brace_numbers(frames["wide.png"]["frame"])[2:], [60, 20])
        self.assertEqual(frames["wide.png"]["offset"], "{0,0}")
        self.assertFalse(any(f["rotated"] for f in frames.values()))

    def test_a_margin_trim_keeps_one_clear_pixel_and_opaque_parts_are_named(self):
        frames = [
            {"name": "wide.png", "size": [30, 10], "shapes": self.MARKED},
            {"name": "full.png", "size": [40, 32], "shapes": [
                {"shape": "rect", "x": 0, "y": 0, "w": 40, "h": 32, "fill": "jelly_blue", "outline": None}]},
            # A bar over a block: the block is the larger opaque part.
            {"name": "cross.png", "size": [60, 60], "shapes": [
                {"shape": "rect", "x": 15, "y": 6, "w": 30, "h": 45, "fill": "jelly_blue", "outline": None},
                {"shape": "rect", "x": 0, "y": 24, "w": 60, "h": 8, "fill": "jelly_blue", "outline": None}]},
        ]
        self.source("sheets/margin.json", {"maxSize": 512, "trim": "margin", "rotate": False, "frames": frames})
        self.build("sheets/margin.json")
        for directory, scale in (("iphone_HD", 2), ("iphone_SD", 1)):
            listed = self.plist("%s/margin.plist" % directory)["frames"]
            unpacked = self.unpack(directory, "margin")
            # The drawn part of "wide" is 21x6 points; one clear pixel around
            # it, and one more where the margins must differ evenly.
            w, h = brace_numbers(listed["wide.png"]["frame"])[2:]
            self.assertIn(w, (21 * scale + 2, 21 * scale + 3))
            self.assertIn(h, (6 * scale + 2, 6 * scale + 3))
            whole, _, _, _ = unpacked["wide.png"]
            self.assertEqual(whole.getchannel("A").getbbox(), (3 * scale, 2 * scale, 24 * scale, 8 * scale))
            # In pixels of the untrimmed frame, like sourceColorRect.
            self.assertEqual(brace_numbers(listed["full.png"]["opaqueRect"]), [0, 0, 40 * scale, 32 * scale])
            self.assertEqual(brace_numbers(listed["cross.png"]["opaqueRect"]),
                             [15 * scale, 6 * scale, 30 * scale, 45 * scale])
            # Smaller than is worth drawing apart.
            self.assertNotIn("opaqueRect", listed["wide.png"])
        self.source("sheets/bad.json", {"trim": "some", "frames": frames})
        self.refused("sheets/bad.json", "\"trim\" must be true, false or \"margin\"")

    def test_the_1x_sheet_is_the_2x_one_at_half_size(self):
        self.marked_sheet()
        self.build("sheets/marked.json")
        hd = self.plist("iphone_HD/marked.plist")["frames"]
        sd = self.plist("iphone_SD/marked.plist")["frames"]
        for name in hd:
            self.assertEqual(brace_numbers(hd[name]["sourceSize"]),
                             [2 * v for v in brace_numbers(sd[name]["sourceSize"])])

    def test_a_content_scaled_sheet_has_the_1x_pixels_at_both_scales(self):
        self.marked_sheet(contentScaled=True)
        self.build("sheets/marked.json")
        from contentkit.sources import load_sheet
        _, drawn = load_sheet(os.path.join(self.content, "sheets", "marked.json"))
        palette = Palette.load(PALETTE)
        for directory in ("iphone_HD", "iphone_SD"):
            frames = self.unpack(directory, "marked")
            for frame in drawn:
                whole = frames[frame.name][0]
                expected = frame.render(palette)[1]
                self.assertEqual(whole.size, (frame.width, frame.height), "%s in %s" % (frame.name, directory))
                self.assertEqual(list(whole.getdata()), list(expected.getdata()), "%s in %s" % (frame.name, directory))
        self.source("sheets/badscaled.json", {"contentScaled": 1, "frames": [
            {"name": "a.png", "size": [4, 4], "shapes": []}]})
        self.refused("sheets/badscaled.json", "\"contentScaled\" must be true or false")

    def test_a_script_draws_frames_with_the_kit(self):
        self.source("sheets/scripted.py", (
            "from contentkit import style\n"
            "SETTINGS = {'maxSize': 256}\n"
            "def frames():\n"
            "    return [{'name': 'coin_%d.png' % i, 'size': (20, 20),\n"
            "             'draw': lambda c, i=i: style.coin(c, 10, 10, 9, i / 4.0)} for i in range(3)]\n"))
        self.build("sheets/scripted.py")
        self.assertEqual(sorted(self.plist("iphone_SD/scripted.plist")["frames"]),
                         ["coin_0.png", "coin_1.png", "coin_2.png"])

    def test_bad_sheets_are_refused_naming_the_source(self):
        frame = {"name": "a.png", "size": [10, 10], "shapes": []}
        cases = [
            ("twice.json", {"frames": [frame, frame]}, ["frame name 'a.png' used twice"]),
            ("large.json", {"maxSize": 64, "frames": [dict(frame, size=[40, 10])]},
             ["'a.png'", "larger than the sheet's size limit of 64"]),
            ("empty.json", {"frames": []}, ["at least one frame"]),
            ("halfsize.json", {"frames": [dict(frame, size=[10.5, 10])]}, ["whole, positive"]),
            ("setting.json", {"maxsize": 64, "frames": [frame]}, ["unknown sheet settings: maxsize"]),
            ("shape.json", {"frames": [dict(frame, shapes=[{"shape": "blob"}])]}, ["unknown shape 'blob'"]),
            ("colour.json", {"frames": [dict(frame, shapes=[{"shape": "circle", "cx": 1, "cy": 1, "r": 1,
                                                             "fill": "mauve"}])]}, ["unknown colour 'mauve'"]),
        ]
        for name, description, fragments in cases:
            with self.subTest(name):
                self.source("sheets/" + name, description)
                self.refused("sheets/" + name, *fragments)
        self.source("sheets/repeated.py", "def frames():\n    return [{'name': 'x', 'size': (4, 4), 'shapes': []}] * 2\n")
        self.refused("sheets/repeated.py", "frame name 'x' used twice")
        self.source("sheets/broken.py", "def frames():\n    return 1 / 0\n")
        self.refused("sheets/broken.py", "frames() failed: ZeroDivisionError")
        self.source("sheets/baddraw.py", "def frames():\n    return [{'name': 'x', 'size': (4, 4), "
                    "'draw': lambda c: c.circle(1, 1)}]\n")
        self.refused("sheets/baddraw.py", "drawing frame 'x' failed: TypeError")
        self.assertFalse(os.path.exists(self.root), "a refused source writes nothing")


class ImageTest(Workspace):
    def test_images_have_two_scales_and_textures_and_test_images_one(self):
        picture = {"size": [16, 8], "shapes": [{"shape": "button", "x": 0, "y": 0, "w": 16, "h": 8}]}
        self.source("images/button.json", picture)
        self.source("textures/glow.json", picture)
        self.source("testimages/frame.json", picture)
        self.build("images/button.json")
        self.build("textures/glow.json")
        self.build("testimages/frame.json")
        for name, size in (("iphone_HD/button.png", (32, 16)), ("iphone_SD/button.png", (16, 8)),
                           ("default/glow.png", (32, 16)), ("iphone_SD_Test/frame.png", (16, 8))):
            with Image.open(self.output(name)) as image:
                self.assertEqual(image.size, size, name)
        self.assertEqual(sorted(os.listdir(self.output("default"))), ["glow.png"])

    def test_a_script_may_draw_a_family_of_pictures_each_under_its_own_name(self):
        self.source("images/tags.py", "def tag(w):\n    return (w, 4), lambda c: None\n"
                    "PICTURES = {'tag_a': tag(4), 'tag_b': tag(6)}\n")
        self.build("images/tags.py")
        for name, size in (("iphone_HD/tag_a.png", (8, 8)), ("iphone_SD/tag_a.png", (4, 4)),
                           ("iphone_HD/tag_b.png", (12, 8)), ("iphone_SD/tag_b.png", (6, 4))):
            with Image.open(self.output(name)) as image:
                self.assertEqual(image.size, size, name)
        self.assertFalse(os.path.exists(self.output("iphone_SD/tags.png")), "the source's own name makes nothing")
        self.source("scenes/Tagged.json", {"root": {"class": "GESprite", "properties": [
            {"type": "SpriteFrame", "name": "displayFrame", "value": ["", "tag_b.png"]}]}})
        self.build("scenes/Tagged.json")
        self.source("images/bad.py", "PICTURES = {'x': 3}\n")
        self.refused("images/bad.py", "PICTURES maps each picture's name")


class FontTest(Workspace):
    NUMBERS = {"size": 20, "color": "jelly_yellow", "outline": 2, "charset": ["0-9", ","]}

    def test_the_counting_font_has_every_digit_and_the_comma_inked_in_its_page(self):
        self.source("fonts/count.json", self.NUMBERS)
        self.build("fonts/count.json")
        heights = {}
        for directory in ("iphone_HD", "iphone_SD"):
            font = read_fnt(self.output("%s/count.fnt" % directory))
            self.assertEqual(font["page"], "count.png")
            self.assertEqual(sorted(font["chars"]), [ord(",")] + list(range(ord("0"), ord("9") + 1)))
            page = load_image(self.output("%s/count.png" % directory))
            for code, glyph in font["chars"].items():
                box = (glyph["x"], glyph["y"], glyph["x"] + glyph["width"], glyph["y"] + glyph["height"])
                self.assertLessEqual(box[2], page.width)
                self.assertLessEqual(box[3], page.height)
                self.assertIsNotNone(page.crop(box).getchannel("A").getbbox(), "glyph %d is blank" % code)
                self.assertGreater(glyph["xadvance"], 0)
                self.assertLessEqual(glyph["yoffset"] + glyph["height"], font["common"]["lineHeight"])
            advances = {font["chars"][c]["xadvance"] for c in range(ord("0"), ord("9") + 1)}
            self.assertEqual(len(advances), 1, "digits share one width, so counting does not wobble")
            heights[directory] = font["common"]["lineHeight"]
        self.assertAlmostEqual(heights["iphone_HD"], 2 * heights["iphone_SD"], delta=2)

    def test_the_glyphs_carry_the_colour_and_the_outline(self):
        self.source("fonts/count.json", self.NUMBERS)
        self.build("fonts/count.json")
        page = load_image(self.output("iphone_HD/count.png"))
        colours = {pixel[:3] for pixel in page.getdata() if pixel[3] == 255}
        self.assertIn((0xFE, 0xE4, 0x40), colours)
        self.assertIn((0x2B, 0x22, 0x33), colours)

    def test_bad_fonts_are_refused_naming_the_source(self):
        cases = [
            ("hangul.json", dict(self.NUMBERS, charset=["0-9", "\uac00-\uac10"]), ["no glyph", "U+AC00"]),
            ("backwards.json", dict(self.NUMBERS, charset=["9-0"]), ["runs backwards"]),
            ("codes.json", dict(self.NUMBERS, charset=["U+0030-U+00ZZ"]), ["U+00ZZ"]),
            ("nocharset.json", {"size": 20}, ["charset"]),
            ("nofont.json", dict(self.NUMBERS, font="NoSuchFont-Bold"), ["'NoSuchFont-Bold' is not installed"]),
            ("size.json", dict(self.NUMBERS, size=0), ["\"size\""]),
        ]
        for name, description, fragments in cases:
            with self.subTest(name):
                self.source("fonts/" + name, description)
                self.refused("fonts/" + name, *fragments)


class SoundTest(Workspace):
    BLIP = {"parts": [{"wave": "square", "freq": [600, 1200], "length": 0.12},
                      {"wave": "noise", "at": 0.05, "length": 0.1, "lowpass": 2000}]}

    def decode(self, path):
        out = os.path.join(self.scratch, "decoded.wav")
        subprocess.run(["oggdec", "--quiet", "-o", out, path], check=True)
        with wave.open(out) as w:
            frames = w.readframes(w.getnframes())
            return w.getframerate(), struct.unpack("<%dh" % (len(frames) // 2), frames)

    def test_a_sound_is_ogg_of_the_described_length_without_clipping(self):
        self.source("sounds/blip.json", self.BLIP)
        self.build("sounds/blip.json")
        path = self.output("default/SoundData/blip.ogg")
        with open(path, "rb") as f:
            data = f.read()
        self.assertEqual(data[:4], b"OggS")
        self.assertEqual(struct.unpack("<I", data[14:18])[0], serial_for("blip"))
        rate, samples = self.decode(path)
        self.assertAlmostEqual(len(samples) / rate, 0.15, delta=0.005)
        self.assertLess(max(abs(s) for s in samples), 32767 * 0.95)
        self.assertGreater(max(abs(s) for s in samples), 32767 * 0.3)

    def test_the_same_description_gives_the_same_bytes(self):
        self.source("sounds/blip.json", self.BLIP)
        self.build("sounds/blip.json")
        with open(self.output("default/SoundData/blip.ogg"), "rb") as f:
            first = f.read()
        self.build("sounds/blip.json")
        with open(self.output("default/SoundData/blip.ogg"), "rb") as f:
            self.assertEqual(f.read(), first)

    def test_notes_rests_and_holds(self):
        events = part_events({"notes": "A4 - . C5", "step": 0.25, "gate": 1.0, "at": 1.0}, "test")
        self.assertEqual(len(events), 2)
        self.assertEqual(events[0][0], 1.0)
        self.assertAlmostEqual(events[0][1], 440.0)
        self.assertAlmostEqual(events[0][2], 0.5)
        self.assertEqual(events[1][0], 1.75)
        self.assertAlmostEqual(events[1][1], 523.25, places=1)

    def test_bad_sounds_are_refused_naming_the_source(self):
        cases = [
            ("wave.json", {"parts": [{"wave": "organ", "freq": 440}]}, ["wave must be one of"]),
            ("empty.json", {"parts": []}, ["non-empty list"]),
            ("key.json", {"parts": [{"freq": 440, "lenght": 1}]}, ["unknown keys: lenght"]),
            ("note.json", {"parts": [{"notes": "H4"}]}, ["'H4' is not a note"]),
            ("silent.json", {"parts": [{"freq": 440, "volume": 0}]}, ["silent"]),
            ("long.json", {"parts": [{"freq": 440, "length": 31}]}, ["length"]),
            ("hold.json", {"parts": [{"notes": "- C4"}]}, ["no note comes before"]),
        ]
        for name, description, fragments in cases:
            with self.subTest(name):
                self.source("sounds/" + name, description)
                self.refused("sounds/" + name, *fragments)


class AnimationTest(Workspace):
    def setUp(self):
        super().setUp()
        frames = [{"name": "run_%d.png" % i, "size": [8, 8], "shapes": []} for i in range(3)]
        self.source("sheets/runner.json", {"frames": frames})

    def test_animations_list_their_frames_once_and_refer_to_them_by_index(self):
        self.source("animations/run_aniinfo.json", {"name": "run", "sheet": "runner", "animations": [
            {"delay": 0.1, "frames": ["run_0.png", "run_1.png", "run_2.png", "run_1.png"]},
            {"delay": 0.25, "frames": ["run_2.png"]}]})
        self.build("animations/run_aniinfo.json")
        plist = self.plist("default/run_aniinfo.plist")
        self.assertEqual(plist["name"], "run")
        self.assertEqual(plist["framelist"], ["run_0.png", "run_1.png", "run_2.png"])
        self.assertEqual(plist["animationlist"], [{"FPS": "0.1", "FrameList": ["0", "1", "2", "1"]},
                                                  {"FPS": "0.25", "FrameList": ["2"]}])

    def test_the_animation_is_rebuilt_when_its_sheet_changes(self):
        self.source("animations/run_aniinfo.json", {"name": "run", "sheet": "runner",
                                                    "animations": [{"delay": 0.1, "frames": ["run_0.png"]}]})
        depfile = os.path.join(self.scratch, "run.d")
        self.build("animations/run_aniinfo.json", depfile=depfile)
        with open(depfile) as f:
            self.assertIn(os.path.join(self.content, "sheets", "runner.json"), f.read())

    def test_a_script_describes_animations_with_helpers_of_the_library(self):
        self.source("lib/moves.py", "def cycle(name, count):\n"
                    "    return {'name': name, 'sheet': 'runner', 'animations': [\n"
                    "        {'delay': 0.1, 'frames': ['run_%d.png' % i for i in range(count)]}]}\n")
        self.source("animations/run_aniinfo.py", "from moves import cycle\n"
                    "def animation():\n    return cycle('run', 3)\n")
        depfile = os.path.join(self.scratch, "run.d")
        self.build("animations/run_aniinfo.py", depfile=depfile)
        plist = self.plist("default/run_aniinfo.plist")
        self.assertEqual(plist["framelist"], ["run_0.png", "run_1.png", "run_2.png"])
        self.assertEqual(plist["animationlist"], [{"FPS": "0.1", "FrameList": ["0", "1", "2"]}])
        # A change of the helper rebuilds the file.
        with open(depfile) as f:
            self.assertIn(os.path.join(self.content, "lib", "moves.py"), f.read())

    def test_bad_animations_are_refused_naming_the_source(self):
        good = {"name": "run", "sheet": "runner", "animations": [{"delay": 0.1, "frames": ["run_0.png"]}]}
        cases = [
            ("frame_aniinfo.json", dict(good, animations=[{"delay": 0.1, "frames": ["jump.png"]}]),
             ["run0", "'jump.png' is not in sheet runner"]),
            ("sheet_aniinfo.json", dict(good, sheet="nosheet"), ["'nosheet' has no source"]),
            ("delay_aniinfo.json", dict(good, animations=[{"delay": 0, "frames": ["run_0.png"]}]), ["delay"]),
            ("noname_aniinfo.json", dict(good, name=""), ["\"name\""]),
            ("badname.json", good, ["_aniinfo.json"]),
            ("nofunction_aniinfo.py", "ANIMATION = {}\n", ["animation()"]),
            ("broken_aniinfo.py", "def animation():\n    return 1 / 0\n", ["animation() failed", "ZeroDivision"]),
            ("notobject_aniinfo.py", "def animation():\n    return []\n", ["\"name\", \"sheet\""]),
        ]
        for name, description, fragments in cases:
            with self.subTest(name):
                self.source("animations/" + name, description)
                self.refused("animations/" + name, *fragments)


class ParticleTest(Workspace):
    def setUp(self):
        super().setUp()
        self.source("textures/dot.json", {"size": [4, 4], "shapes": [
            {"shape": "circle", "cx": 2, "cy": 2, "r": 2, "fill": "white", "outline": None}]})

    def test_palette_colours_and_gl_names_become_the_files_numbers(self):
        self.source("particles/trail.json", {"texture": "dot", "maxParticles": 50, "particleLifespan": 0.5,
                                             "startColor": "fever_magenta", "finishColor": "fever_orange@0",
                                             "blendFuncSource": "GL_SRC_ALPHA", "blendFuncDestination": "GL_ONE"})
        self.build("particles/trail.json")
        plist = self.plist("default/trail.plist")
        self.assertEqual(plist["textureFileName"], "dot.png")
        self.assertEqual(plist["maxParticles"], 50)
        self.assertEqual((plist["startColorRed"], plist["startColorGreen"]), (1.0, 0.0))
        self.assertEqual(plist["finishColorAlpha"], 0.0)
        self.assertEqual((plist["blendFuncSource"], plist["blendFuncDestination"]), (0x302, 1))
        self.assertEqual(plist["duration"], -1.0)

    def test_bad_particles_are_refused_naming_the_source(self):
        good = {"texture": "dot", "maxParticles": 10, "particleLifespan": 1}
        cases = [
            ("key.json", dict(good, sped=3), ["unknown particle keys: sped"]),
            ("texture.json", dict(good, texture="nodot"), ["'nodot' names no source"]),
            ("count.json", dict(good, maxParticles=0), ["maxParticles"]),
            ("life.json", dict(good, particleLifespan=0), ["particleLifespan"]),
            ("blend.json", dict(good, blendFuncSource="GL_TWO"), ["GL_TWO"]),
            ("colour.json", dict(good, startColor=[1, 0, 0]), ["startColor"]),
        ]
        for name, description, fragments in cases:
            with self.subTest(name):
                self.source("particles/" + name, description)
                self.refused("particles/" + name, *fragments)


class DataTableTest(Workspace):
    def test_a_table_is_its_source_from_the_first_brace(self):
        text = '\n  {"1": {"Exp": 12.50, "Name": "first"}}\n'
        self.source("data/Levels.json", text)
        self.build("data/Levels.json")
        with open(self.output("default/Levels.vkj"), "rb") as f:
            self.assertEqual(f.read(), text.lstrip().encode("utf-8"))

    def test_bad_tables_are_refused_naming_the_source(self):
        cases = [
            ("array.json", "[1, 2]", ["one JSON object"]),
            ("record.json", '{"1": 5}', ["record '1' is not an object"]),
            ("field.json", '{"1": {"a": [1]}}', ["field 'a' holds a list"]),
            ("twice.json", '{"1": {"a": 1}, "1": {"b": 2}}', ["key '1' appears twice"]),
            ("broken.json", '{"1": {', ["not valid JSON"]),
            ("bom.json", '\ufeff{"1": {}}', ["not valid JSON"]),
        ]
        for name, text, fragments in cases:
            with self.subTest(name):
                self.source("data/" + name, text)
                self.refused("data/" + name, *fragments)


class StringsTest(Workspace):
    def test_a_text_table_is_written_as_it_stands(self):
        text = '/* Lobby\n   texts */\n// Play\n"Play" = "Start the run";\r\n\n"Tip" = "Say \\"hi\\"; then\\nrun";\n'
        self.source("strings/Localizable.strings", text)
        self.build("strings/Localizable.strings")
        with open(self.output("default/Localizable.strings"), "rb") as f:
            self.assertEqual(f.read(), text.encode("utf-8"))

    def test_bad_text_tables_are_refused_naming_the_source(self):
        cases = [
            ("nosemicolon.strings", '"a" = "b"\n', ['line 1 is not "key" = "text";']),
            ("bare.strings", '"a" = "b";\nPlay = Start;\n', ["line 2 is not"]),
            ("trailing.strings", '"a" = "b"; // note\n', ["line 1 is not"]),
            ("empty key.strings".replace(" ", "_"), '" " = "b";\n', ["line 1: the key is empty"]),
            ("twice.strings", '"Play" = "a";\n"Pl ay" = "b";\n', ["line 2: the key 'Play' is given on line 1"]),
            ("open.strings", '"a" = "b";\n/* not closed\n', ["a comment is not closed"]),
            ("after.strings", '/* a */ "a" = "b";\n', ["line 1: text after the end of a comment"]),
            ("nothing.strings", "// only a comment\n", ["holds no entry"]),
            ("nul.strings", '"a" = "b\0";\n', ["NUL"]),
        ]
        for name, text, fragments in cases:
            with self.subTest(name):
                self.source("strings/" + name, text)
                self.refused("strings/" + name, *fragments)

    def test_a_table_that_is_not_utf8_is_refused(self):
        path = os.path.join(self.content, "strings", "Latin.strings")
        os.makedirs(os.path.dirname(path))
        with open(path, "wb") as f:
            f.write(b'"a" = "caf\xe9";\n')
        self.refused("strings/Latin.strings", "not UTF-8")


class SceneTest(Workspace):
    def setUp(self):
        super().setUp()
        self.source("sheets/ui.json", {"frames": [{"name": "icon.png", "size": [8, 8], "shapes": []}]})
        self.source("images/button.json", {"size": [8, 8], "shapes": []})
        self.source("fonts/score.json", {"size": 12, "charset": ["0-9"]})

    def scene(self, *properties):
        return {"root": {"class": "GELayer", "children": [
            {"class": "GESprite", "properties": list(properties)}]}}

    def test_a_scene_using_existing_content_compiles(self):
        self.source("scenes/Screen.json", self.scene(
            {"type": "SpriteFrame", "name": "displayFrame", "value": ["ui.plist", "icon.png"]},
            {"type": "SpriteFrame", "name": "other", "value": ["", "button.png"]},
            {"type": "FntFile", "name": "fntFile", "value": "score.fnt"}))
        self.build("scenes/Screen.json")
        with open(self.output("default/Screen.gebi"), "rb") as f:
            self.assertEqual(f.read(4), b"ibeg")

    def test_a_script_computes_the_scene_and_its_names_are_checked(self):
        self.source("scenes/Row.py", "def document():\n    return {'root': {'class': 'GELayer', 'children': [\n"
                    "        {'class': 'GESprite', 'properties': [{'type': 'Position', 'name': 'position',\n"
                    "         'value': [10 * i, 0]}, {'type': 'SpriteFrame', 'name': 'displayFrame',\n"
                    "         'value': ['ui.plist', 'icon.png']}]} for i in range(3)]}}\n")
        self.build("scenes/Row.py")
        with open(self.output("default/Row.gebi"), "rb") as f:
            self.assertEqual(f.read(4), b"ibeg")
        self.source("scenes/Typo.py", "def document():\n    return {'root': {'class': 'GESprite', 'properties': [\n"
                    "        {'type': 'SpriteFrame', 'name': 'displayFrame', 'value': ['ui.plist', 'icn.png']}]}}\n")
        self.refused("scenes/Typo.py", "'icn.png' is not in sheet ui.plist")
        self.source("scenes/Empty.py", "ROOT = None\n")
        self.refused("scenes/Empty.py", "document()")

    def test_names_without_content_are_refused_naming_the_source(self):
        cases = [
            ("frame.json", {"type": "SpriteFrame", "name": "displayFrame", "value": ["ui.plist", "nope.png"]},
             ["frame 'nope.png' is not in sheet ui.plist"]),
            ("sheet.json", {"type": "SpriteFrame", "name": "displayFrame", "value": ["nosheet.plist", "a.png"]},
             ["sheet 'nosheet.plist' has no source"]),
            ("picture.json", {"type": "SpriteFrame", "name": "displayFrame", "value": ["", "nope.png"]},
             ["picture 'nope.png' has no source"]),
            ("font.json", {"type": "FntFile", "name": "fntFile", "value": "big.fnt"}, ["'big.fnt' has no source"]),
            ("sub.json", {"type": "GEBFile", "name": "gebFile", "value": "Other.gebi"}, ["'Other.gebi'"]),
            ("type.json", {"type": "Sizee", "name": "contentSize", "value": [1, 1]}, ["Sizee"]),
        ]
        for name, prop, fragments in cases:
            with self.subTest(name):
                self.source("scenes/" + name, self.scene(prop))
                self.refused("scenes/" + name, *fragments)
        # Keyframes are checked too.
        self.source("scenes/keyframe.json", {"timelines": [{"name": "t", "duration": 1}], "root": {
            "class": "GESprite", "animated": {"0": {"displayFrame": {"type": "SpriteFrame", "keyframes": [
                {"time": 0, "value": ["ui.plist", "gone.png"]}]}}}}})
        self.refused("scenes/keyframe.json", "'gone.png'")


class LevelTest(Workspace):
    COURSE = ("pattern 0 all\n  layout  111111111111\n\n"
              "group 1000\n  pattern 0 100%\n")

    def test_one_description_makes_the_four_level_files(self):
        self.source("levels/course.level", self.COURSE)
        written = self.build("levels/course.level")
        self.assertEqual(sorted(written), ["default/GondolaData.txt", "default/GroupData.txt",
                                           "default/JellyData.txt", "default/PlatformData.txt"])
        with open(self.output("default/PlatformData.txt"), "rb") as f:
            self.assertEqual(f.read(), struct.pack("<hBh", 0, 1, 12) + b"111111111111" + struct.pack("<hh", 0, 0))
        with open(self.output("default/GondolaData.txt"), "rb") as f:
            self.assertEqual(f.read(), b"")

    def test_bad_descriptions_are_refused_naming_the_source(self):
        self.source("levels/course.level", self.COURSE.replace("100%", "90%"))
        self.refused("levels/course.level", "group 1000", "add up to 90%")
        self.source("levels/course.level", self.COURSE.replace("layout", "layout \u00e9"))
        self.refused("levels/course.level", "ASCII")
        # A second description would make the same four files.
        self.source("levels/course.level", self.COURSE)
        self.source("levels/other.level", self.COURSE)
        self.refused("levels/other.level", "default/PlatformData.txt", "course.level")


class DriverTest(Workspace):
    def test_two_sources_making_one_file_are_refused(self):
        self.source("images/same.json", {"size": [4, 4], "shapes": []})
        self.source("images/same.py", "SIZE = (4, 4)\ndef draw(c):\n    pass\n")
        message = self.refused("images/same.json", "iphone_HD/same.png")
        self.assertIn("same.py", message)

    def test_prune_removes_what_no_source_makes(self):
        self.source("data/Kept.json", "{}")
        self.build("data/Kept.json")
        stale = self.output("default/Gone.vkj")
        with open(stale, "w") as f:
            f.write("{}")
        extra = self.output("default/Sub.gebi")
        with open(extra, "w") as f:
            f.write("x")
        records = os.path.join(self.scratch, "records")
        os.makedirs(os.path.join(records, "data"))
        with open(os.path.join(records, "data", "Kept.outputs"), "w") as f:
            f.write("default/Kept.vkj\ndefault/Sub.gebi\n")
        self.assertEqual(prune(self.content, self.root, records), ["default/Gone.vkj"])
        self.assertTrue(os.path.exists(self.output("default/Kept.vkj")))
        self.assertTrue(os.path.exists(extra))

    def test_the_other_editions_folders_name_ours_after_every_prune(self):
        self.source("data/Kept.json", "{}")
        self.build("data/Kept.json")
        os.makedirs(os.path.join(self.root, "messenger_SD"))
        for _ in range(2):
            self.assertEqual(prune(self.content, self.root), [])
            for folder, target in (("messenger_HD", "iphone_HD"), ("messenger_SD", "iphone_SD")):
                self.assertEqual(os.readlink(os.path.join(self.root, folder)), target)
        self.assertTrue(os.path.exists(self.output("default/Kept.vkj")))

    def test_the_command_line_names_the_refused_source(self):
        path = self.source("data/Bad.json", "[]")
        done = subprocess.run([sys.executable, os.path.join(TOOLS_DIR, "content.py"), "--content", self.content,
                               "build", path, "--root", self.root], capture_output=True, text=True)
        self.assertEqual(done.returncode, 1)
        self.assertIn("content: %s: a data table is one JSON object" % path, done.stderr)
        self.assertFalse(os.path.exists(self.root))


class UpdateTest(Workspace):
    """The build system's one step: only what is out of date is built again."""

    def setUp(self):
        super().setUp()
        self.records = os.path.join(self.scratch, "records")
        self.source("data/Plain.json", "{}")
        self.helper = self.source("images/_shade.py", "SIZE = (4, 4)\n")
        self.source("images/dot.py", "from _shade import SIZE\ndef draw(c):\n    pass\n")
        self.source("images/box.py", "SIZE = (2, 2)\ndef draw(c):\n    pass\n")

    def update(self, jobs=2):
        return update(self.content, self.root, self.records, jobs=jobs,
                      depfile=os.path.join(self.records, "built.d"), stamp=os.path.join(self.records, "built"))

    def age(self, *relatives):
        """Sets the files an hour back, as if written long before the build."""
        for relative in relatives:
            path = relative if os.path.isabs(relative) else os.path.join(self.content, relative)
            os.utime(path, (os.stat(path).st_atime - 3600, os.stat(path).st_mtime - 3600))

    def test_only_sources_whose_files_changed_are_built_again(self):
        self.age("data/Plain.json", "images/_shade.py", "images/dot.py", "images/box.py")
        built, errors = self.update()
        self.assertEqual(errors, [])
        self.assertEqual(len(built), 3)
        self.assertEqual(self.update(), ([], []))
        # The helper a script imported counts as its file; the other script's does not.
        later = os.stat(os.path.join(self.records, "built")).st_mtime_ns + 1
        os.utime(self.helper, ns=(later, later))
        built, _ = self.update()
        self.assertEqual([os.path.basename(p) for p in built], ["dot.py"])
        os.remove(self.output("default/Plain.vkj"))
        built, _ = self.update()
        self.assertEqual([os.path.basename(p) for p in built], ["Plain.json"])
        named = read_depfile(os.path.join(self.records, "built.d"))
        self.assertIn(self.helper, named)
        self.assertIn(os.path.join(self.content, "images", "box.py"), named)

    def test_a_data_file_a_script_reads_is_one_of_its_files(self):
        table = self.source("data/Sizes.json", '{"dot": {"width": 3}}')
        self.source("images/sized.py", "import os\nfrom contentkit.sources import read_script_data\n"
                    "TABLE = read_script_data(os.path.join(os.path.dirname(__file__), '..', 'data', 'Sizes.json'))\n"
                    "SIZE = (TABLE['dot']['width'], 2)\ndef draw(c):\n    pass\n")
        self.age("data/Plain.json", "data/Sizes.json", "images/_shade.py", "images/dot.py", "images/box.py",
                 "images/sized.py")
        self.assertEqual(self.update()[1], [])
        self.assertEqual(load_image(self.output("iphone_SD/sized.png")).size, (3, 2))
        later = os.stat(os.path.join(self.records, "built")).st_mtime_ns + 1
        with open(table, "w", encoding="utf-8") as f:
            f.write('{"dot": {"width": 5}}')
        os.utime(table, ns=(later, later))
        built, _ = self.update()
        self.assertEqual(sorted(os.path.basename(p) for p in built), ["Sizes.json", "sized.py"])
        self.assertEqual(load_image(self.output("iphone_SD/sized.png")).size, (5, 2))
        self.assertIn(table, read_depfile(os.path.join(self.records, "built.d")))
        # Another script's build does not inherit the file.
        self.assertNotIn(table, read_depfile(os.path.join(self.records, "images", "box.d")))

    def test_one_or_several_processes_make_the_same_bytes(self):
        self.update(jobs=1)
        first = {}
        for folder, _, files in os.walk(self.root):
            for name in files:
                with open(os.path.join(folder, name), "rb") as f:
                    first[os.path.relpath(os.path.join(folder, name), self.root)] = f.read()
        shutil.rmtree(self.root)
        shutil.rmtree(self.records)
        self.update(jobs=3)
        for relative, data in first.items():
            with open(self.output(relative), "rb") as f:
                self.assertEqual(f.read(), data, relative)
        self.assertEqual(len(first), 5)

    def test_a_refused_source_is_named_and_nothing_is_marked_built(self):
        self.update()
        bad = self.source("data/Bad.json", "[]")
        built, errors = self.update()
        self.assertEqual(built, [])
        self.assertEqual(len(errors), 1)
        self.assertIn("%s: a data table is one JSON object" % bad, errors[0])
        self.assertFalse(os.path.exists(self.output("default/Bad.vkj")))
        done = subprocess.run([sys.executable, os.path.join(TOOLS_DIR, "content.py"), "--content", self.content,
                               "update", "--root", self.root, "--records", self.records], capture_output=True,
                              text=True)
        self.assertEqual(done.returncode, 1)
        self.assertIn("content: %s: a data table is one JSON object" % bad, done.stderr)

    def test_what_a_removed_source_made_is_dropped(self):
        self.update()
        os.remove(os.path.join(self.content, "images", "box.py"))
        self.update()
        self.assertFalse(os.path.exists(self.output("iphone_HD/box.png")))
        self.assertTrue(os.path.exists(self.output("iphone_HD/dot.png")))


class RepositoryContentTest(unittest.TestCase):
    """The project's own content/ builds to the same bytes every time."""

    def test_the_whole_content_builds_to_the_same_bytes_every_time(self):
        """One whole build in one process against the build's own resource
        root (made source by source, in several processes, before the tests
        run); without that root, against a second whole build."""
        content = os.path.join(PROJECT_DIR, "content")
        built_root = os.environ.get("CONTENT_BUILT_ROOT", "")
        with tempfile.TemporaryDirectory() as scratch:
            root = os.path.join(scratch, "a")
            built = build_all(content, root)
            self.assertGreater(len(built), 0)
            if os.path.isdir(built_root):
                other, stale = built_root, " (the build's resource root is older than content/: build it again)"
            else:
                other, stale = os.path.join(scratch, "b"), ""
                self.assertEqual(build_all(content, other), built)
            for files in built.values():
                for name in files:
                    with open(os.path.join(root, name), "rb") as a, open(os.path.join(other, name), "rb") as b:
                        self.assertEqual(a.read(), b.read(), name + stale)

    def test_every_translated_label_of_the_scenes_has_its_text_in_the_text_table(self):
        """A translated label ("VRKLabelTTF") shows the table's entry for its
        text; a text the table lacks would show as written and could never be
        translated, so each one is listed (blanks in keys do not count)."""
        content = os.path.join(PROJECT_DIR, "content")
        blanks = re.compile(r"[ \t\r\n]")
        keys = set()
        with open(os.path.join(content, "strings", "Localizable.strings"), encoding="utf-8") as f:
            for line in f:
                match = re.match(r'^\s*"([^"]*)"\s*=', line)
                if match:
                    keys.add(blanks.sub("", match.group(1)))

        def texts(node):
            if not isinstance(node, dict):
                return
            for prop in node.get("properties") or []:
                if node.get("class") == "VRKLabelTTF" and prop.get("name") == "string" and prop.get("value"):
                    yield prop["value"]
                if prop.get("type") == "GEBFile" and isinstance(prop.get("value"), dict):
                    yield from texts(prop["value"].get("document", {}).get("root"))
            for child in node.get("children") or []:
                yield from texts(child)

        scenes = os.path.join(content, "scenes")
        missing = []
        for name in sorted(os.listdir(scenes)):
            if name.startswith("_") or not name.endswith((".py", ".json")):
                continue
            document = load_description(os.path.join(scenes, name), "document")
            missing += ["%s: %s" % (name, text) for text in texts(document.get("root"))
                        if blanks.sub("", text) not in keys]
        self.assertEqual(missing, [])

    def test_the_shops_titles_call_the_goods_what_the_lobbys_buttons_call_them(self):
        """The character and pet shops' titles are pictures with their words
        drawn in; each says the name the lobby's button to that shop shows."""
        content = os.path.join(PROJECT_DIR, "content")
        palette = Palette.load(PALETTE)

        def words_drawn(frame):
            canvas = Canvas(frame["size"][0], frame["size"][1], palette, "test")
            drawn = []
            canvas.text = lambda x, y, text, *args, **kwargs: drawn.append(text)
            frame["draw"](canvas)
            return drawn

        def captions(node):
            """(member, text) of every named node's label."""
            if not isinstance(node, dict):
                return
            member = (node.get("member") or {}).get("name")
            for child in node.get("children") or []:
                if member and child.get("class") == "VRKLabelTTF":
                    yield from ((member, prop["value"]) for prop in child.get("properties") or []
                                if prop.get("name") == "string")
                yield from captions(child)

        titles = {frame["name"]: words_drawn(frame)
                  for frame in load_description(os.path.join(content, "sheets", "shop_ui.py"), "frames")}
        lobby = dict(captions(load_description(os.path.join(content, "scenes", "c_main_character.py"),
                                               "document")["root"]))
        self.assertEqual(titles["label_shoptitle_characters.png"], [lobby["m_pMenuitemWendler"].upper()])
        self.assertEqual(titles["label_shoptitle_pets.png"], [lobby["m_pMenuitemCharm"].upper()])

    def test_theme_backgrounds_repeat_without_a_seam(self):
        """The game lays the copy of a repeating layer one point over its right
        edge: one pixel of the 1x picture on a 1x screen, two on a 2x screen.
        The last column is the first one again, and the one before it
        differs only by a shade."""
        content = os.path.join(PROJECT_DIR, "content")
        themes = sorted(n[:-len("_bg.py")] for n in os.listdir(os.path.join(content, "sheets"))
                        if n.startswith("theme_") and n.endswith("_bg.py"))
        self.assertGreaterEqual(len(themes), 3)
        with tempfile.TemporaryDirectory() as root:
            for theme in themes:
                build_source(os.path.join(content, "sheets", theme + "_bg.py"), content, root)
                for directory in ("iphone_HD", "iphone_SD"):
                    with open(os.path.join(root, directory, theme + "_bg.plist"), "rb") as f:
                        frames = plistlib.load(f)["frames"]
                    texture = load_image(os.path.join(root, directory, theme + "_bg.png"))
                    self.assertEqual(sorted(frames), ["%s_bg%d.png" % (theme, i) for i in (1, 2, 3)])
                    for name, frame in frames.items():
                        x, y, tw, th = (int(v) for v in brace_numbers(frame["frame"]))
                        self.assertFalse(frame["rotated"])
                        w, h = (int(v) for v in brace_numbers(frame["sourceSize"]))
                        self.assertEqual((w, h), (640, 320), "%s in %s has the 1x pixels" % (name, directory))
                        # Trimmed of its clear part: put back where it was.
                        left, top = (int(v) for v in brace_numbers(frame["sourceColorRect"])[:2])
                        picture = Image.new("RGBA", (w, h), (0, 0, 0, 0))
                        picture.paste(texture.crop((x, y, x + tw, y + th)), (left, top))
                        column = [list(picture.crop((c, 0, c + 1, h)).getdata()) for c in (0, w - 2, w - 1)]
                        self.assertEqual(column[2], column[0], "%s in %s: last column" % (name, directory))
                        shade = max(abs(a - b) for p, q in zip(column[1], column[0]) for a, b in zip(p, q))
                        self.assertLessEqual(shade, 16, "%s in %s: column before the last" % (name, directory))


if __name__ == "__main__":
    unittest.main()
