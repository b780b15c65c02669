#!/usr/bin/env python3
"""Compile a readable JSON scene description into a binary ".gebi" scene file.

Usage: scenec.py INPUT.json [-o OUTPUT.gebi]

Embedded documents given inline (a GEBFile property whose value is an object
with "file" and "document") are compiled too and written beside the output.
The JSON format is described in tools/README.md.
"""

import argparse
import json
import math
import os
import struct
import sys

MAGIC = b"ibeg"
VERSION = 3

PROPERTY_TYPES = {
    "Position": 0, "Size": 1, "Point": 2, "Point2": 3, "ScaleXY": 4,
    "Degrees": 5, "Integer": 6, "Float": 7, "FloatVariance": 8, "Bool": 9,
    "SpriteFrame": 10, "Texture": 11, "Byte": 12, "Color3": 13,
    "Color4FVariance": 14, "Flip": 15, "BlendFunc": 16, "FntFile": 17,
    "Text": 18, "FontTTF": 19, "Enum": 20, "Block": 21, "Animation": 22,
    "GEBFile": 23, "String": 24, "ControlBlock": 25, "ScaledFloat": 26,
}

EASINGS = {
    "instant": 0, "linear": 1, "easeIn": 2, "easeOut": 3, "easeInOut": 4,
    "elasticIn": 5, "elasticOut": 6, "elasticInOut": 7, "bounceIn": 8,
    "bounceOut": 9, "bounceInOut": 10, "backIn": 11, "backOut": 12,
    "backInOut": 13,
}
EASINGS_WITH_PARAMETER = range(2, 8)

ASSIGN_TYPES = {"none": 0, "root": 1, "owner": 2}
TARGET_TYPES = {"none": 0, "root": 1, "owner": 2}

# GL blend factors by name, for readability of "blendFunc" values.
BLEND_FACTORS = {
    "GL_ZERO": 0, "GL_ONE": 1, "GL_SRC_COLOR": 0x0300,
    "GL_ONE_MINUS_SRC_COLOR": 0x0301, "GL_SRC_ALPHA": 0x0302,
    "GL_ONE_MINUS_SRC_ALPHA": 0x0303, "GL_DST_ALPHA": 0x0304,
    "GL_ONE_MINUS_DST_ALPHA": 0x0305, "GL_DST_COLOR": 0x0306,
    "GL_ONE_MINUS_DST_COLOR": 0x0307,
}

U32_MAX = 0xFFFFFFFF
I32_MIN = -0x80000000
I32_MAX = 0x7FFFFFFF


class SceneError(Exception):
    """A description that cannot be compiled; the message says where."""


class BitWriter:
    """Bytes plus the bit cursor that encoded integers need."""

    def __init__(self):
        self.out = bytearray()

    def byte(self, value):
        value = int(_check_int(value, "byte value")) if not isinstance(value, bool) else int(value)
        if not 0 <= value <= 255:
            raise SceneError("byte value out of range 0..255: %d" % value)
        self.out.append(value)

    def raw(self, data):
        self.out += data

    def uint(self, value):
        self.out += encode_uint(value)

    def sint(self, value):
        self.out += encode_sint(value)

    def float(self, value):
        self.out += encode_float(value)


def _gamma(v):
    """Elias-gamma code of v >= 1: n zero bits, a one, then the n low bits of v
    most significant first; bits fill each byte from its least significant
    bit, and the code is padded to a whole byte."""
    n = v.bit_length() - 1
    bits = [0] * n + [1] + [(v >> (n - 1 - i)) & 1 for i in range(n)]
    out = bytearray((len(bits) + 7) // 8)
    for i, bit in enumerate(bits):
        if bit:
            out[i // 8] |= 1 << (i % 8)
    return bytes(out)


def _check_int(value, what):
    if isinstance(value, bool) or not isinstance(value, int):
        if isinstance(value, float) and value.is_integer():
            return int(value)
        raise SceneError("%s must be an integer: %r" % (what, value))
    return value


def encode_uint(value):
    value = _check_int(value, "unsigned integer")
    if not 0 <= value <= U32_MAX:
        raise SceneError("unsigned integer out of range: %d" % value)
    return _gamma(value + 1)


def encode_sint(value):
    value = _check_int(value, "signed integer")
    if not I32_MIN <= value <= I32_MAX:
        raise SceneError("signed integer out of range: %d" % value)
    return _gamma(2 * value + 1 if value >= 0 else -2 * value)


def encode_float(value):
    """Shortest form: the four constants, a whole number, else raw binary32."""
    if isinstance(value, bool) or not isinstance(value, (int, float)):
        raise SceneError("float value must be a number: %r" % (value,))
    try:
        packed = struct.pack("<f", value)
    except OverflowError:
        raise SceneError("float value out of single-precision range: %r" % (value,))
    single = struct.unpack("<f", packed)[0]
    negative_zero = single == 0.0 and math.copysign(1.0, single) < 0
    if not negative_zero and not math.isnan(single):
        for code, constant in ((0, 0.0), (1, 1.0), (2, -1.0), (3, 0.5)):
            if single == constant:
                return bytes([code])
        if single.is_integer() and I32_MIN <= single <= I32_MAX:
            return bytes([4]) + encode_sint(int(single))
    return bytes([5]) + packed


class StringTable:
    def __init__(self):
        self.index = {}
        self.entries = []

    def ref(self, text):
        if not isinstance(text, str):
            raise SceneError("expected a text, got %r" % (text,))
        if text not in self.index:
            data = text.encode("utf-8")
            if len(data) > 0xFFFF:
                raise SceneError("text longer than 65535 bytes: %.40r..." % text)
            self.index[text] = len(self.entries)
            self.entries.append(data)
        return encode_uint(self.index[text])

    def encode(self):
        out = bytearray(encode_uint(len(self.entries)))
        for data in self.entries:
            out += struct.pack(">H", len(data)) + data
        return bytes(out)


def _code(value, names, what):
    if isinstance(value, str):
        if value not in names:
            raise SceneError("unknown %s %r (known: %s)" % (what, value, ", ".join(sorted(names))))
        return names[value]
    return _check_int(value, what)


def _pair(value, what, length=2):
    if not isinstance(value, (list, tuple)) or len(value) != length:
        raise SceneError("%s must be a list of %d items: %r" % (what, length, value))
    return value


def _opt_pair(value, what):
    """[a, b] or [a, b, type]; the type defaults to 0."""
    if not isinstance(value, (list, tuple)) or len(value) not in (2, 3):
        raise SceneError("%s must be [x, y] or [x, y, type]: %r" % (what, value))
    return value[0], value[1], value[2] if len(value) == 3 else 0


def safe_relative_name(name):
    """Embedded files are written beside the output: refuse paths that leave it."""
    if not name or os.path.isabs(name) or ".." in name.replace("\\", "/").split("/"):
        raise SceneError("embedded file name must be a relative path inside the output folder: %r" % name)
    return name


def gebi_name(name):
    """The name the reader opens for an embedded file: extension replaced by .gebi."""
    base = name.rsplit("/", 1)[-1]
    stem = name[: len(name) - len(base)] + (base.rsplit(".", 1)[0] if "." in base else base)
    return stem + ".gebi"


class Compiler:
    """Compiles one document; inline embedded documents go into self.subfiles."""

    def __init__(self, subfiles):
        self.strings = StringTable()
        self.subfiles = subfiles

    def compile(self, doc):
        if not isinstance(doc, dict):
            raise SceneError("a document must be a JSON object")
        body = BitWriter()
        timelines = doc.get("timelines", [])
        body.uint(len(timelines))
        for i, timeline in enumerate(timelines):
            body.float(timeline.get("duration", 0.0))
            body.raw(self.strings.ref(timeline.get("name", "")))
            body.uint(timeline.get("id", i))
            body.sint(timeline.get("chained", -1))
        body.sint(doc.get("autoPlay", -1))
        if "root" not in doc:
            raise SceneError("the document has no \"root\" node")
        self.node(body, doc["root"], "root")
        head = bytearray(doc.get("magic", MAGIC.decode("latin-1")).encode("latin-1"))
        head += encode_uint(doc.get("version", VERSION))
        head += self.strings.encode()
        return bytes(head) + bytes(body.out)

    def node(self, w, node, where):
        if not isinstance(node, dict) or "class" not in node:
            raise SceneError("%s: a node needs a \"class\"" % where)
        where = "%s (%s)" % (where, node["class"])
        w.raw(self.strings.ref(node["class"]))
        member = node.get("member")
        if member is None:
            w.uint(0)
        else:
            assign = _code(member.get("assign", "owner"), ASSIGN_TYPES, "member assignment")
            w.uint(assign)
            if assign != 0:
                w.raw(self.strings.ref(member["name"]))
        self.animated(w, node.get("animated", {}), where)
        regular = node.get("properties", [])
        extra = node.get("extraProperties", [])
        w.uint(len(regular))
        w.uint(len(extra))
        for i, prop in enumerate(regular + extra):
            self.property(w, prop, "%s property %d" % (where, i))
        children = node.get("children", [])
        w.uint(len(children))
        for i, child in enumerate(children):
            self.node(w, child, "%s child %d" % (where, i))

    def animated(self, w, timelines, where):
        # {"<timeline id>": {"<property name>": {"type": ..., "keyframes": [...]}}}
        if not isinstance(timelines, dict):
            raise SceneError("%s: \"animated\" must be an object keyed by timeline id" % where)
        w.uint(len(timelines))
        for timeline_id, props in timelines.items():
            try:
                w.uint(int(timeline_id))
            except ValueError:
                raise SceneError("%s: timeline id %r is not a number" % (where, timeline_id))
            w.uint(len(props))
            for name, prop in props.items():
                ptype = _code(prop["type"], PROPERTY_TYPES, "property type")
                w.raw(self.strings.ref(name))
                w.uint(ptype)
                keyframes = prop.get("keyframes", [])
                w.uint(len(keyframes))
                for k, frame in enumerate(keyframes):
                    self.keyframe(w, ptype, frame, "%s keyframe %s/%d" % (where, name, k))

    def keyframe(self, w, ptype, frame, where):
        w.float(frame.get("time", 0.0))
        easing = _code(frame.get("easing", "linear"), EASINGS, "easing")
        w.uint(easing)
        if easing in EASINGS_WITH_PARAMETER:
            w.float(frame.get("param", 0.0))
        value = frame.get("value")
        try:
            if ptype in (0, 4):
                x, y = _pair(value, "value")
                w.float(x)
                w.float(y)
            elif ptype == 5:
                w.float(value)
            elif ptype in (9, 12):
                w.byte(value)
            elif ptype == 10:
                sheet, name = _pair(value, "sprite frame")
                w.raw(self.strings.ref(sheet))
                w.raw(self.strings.ref(name))
            elif ptype == 13:
                for c in _pair(value, "colour", 3):
                    w.byte(c)
        except SceneError as e:
            raise SceneError("%s: %s" % (where, e))

    def property(self, w, prop, where):
        if not isinstance(prop, dict) or "type" not in prop or "name" not in prop:
            raise SceneError("%s: a property needs \"type\" and \"name\"" % where)
        ptype = _code(prop["type"], PROPERTY_TYPES, "property type")
        w.uint(ptype)
        w.raw(self.strings.ref(prop["name"]))
        w.byte(0 if prop.get("apply", True) else 1)
        try:
            if "raw" in prop:
                w.raw(bytes.fromhex(prop["raw"]))  # hand-made value bytes
            else:
                self.value(w, ptype, prop.get("value"))
        except (SceneError, KeyError, TypeError, ValueError) as e:
            raise SceneError("%s (%s): %s" % (where, prop["name"], e))

    def value(self, w, ptype, v):
        s = self.strings
        if ptype in (0, 1, 4):  # Position, Size, ScaleXY
            x, y, kind = _opt_pair(v, "value")
            w.float(x)
            w.float(y)
            w.uint(kind)
        elif ptype in (2, 3):
            x, y = _pair(v, "point")
            w.float(x)
            w.float(y)
        elif ptype in (5, 7):
            w.float(v)
        elif ptype in (6, 20):
            w.sint(v)
        elif ptype == 8:
            for f in _pair(v, "value and variance"):
                w.float(f)
        elif ptype in (9, 12):
            w.byte(v)
        elif ptype in (10, 22):
            a, b = _pair(v, "[sheet or file, name]")
            w.raw(s.ref(a))
            w.raw(s.ref(b))
        elif ptype in (11, 17, 18, 19, 24):
            w.raw(s.ref(v))
        elif ptype == 13:
            for c in _pair(v, "colour", 3):
                w.byte(c)
        elif ptype == 14:
            colour, variance = _pair(v, "[colour, variance]")
            for f in list(_pair(colour, "colour", 4)) + list(_pair(variance, "variance", 4)):
                w.float(f)
        elif ptype == 15:
            for flag in _pair(v, "flip"):
                w.byte(flag)
        elif ptype == 16:
            for factor in _pair(v, "blend function"):
                w.uint(_code(factor, BLEND_FACTORS, "blend factor"))
        elif ptype == 21:
            selector, target = _pair(v, "[selector, target]")
            w.raw(s.ref(selector))
            w.uint(_code(target, TARGET_TYPES, "target type"))
        elif ptype == 25:
            selector, target, events = _pair(v, "[selector, target, events]", 3)
            w.raw(s.ref(selector))
            w.uint(_code(target, TARGET_TYPES, "target type"))
            w.uint(events)
        elif ptype == 23:
            w.raw(s.ref(self.embedded(v)))
        elif ptype == 26:
            if isinstance(v, (list, tuple)):
                value, kind = _pair(v, "[value, scale type]")
            else:
                value, kind = v, 0
            w.float(value)
            w.uint(kind)
        else:
            raise SceneError("type %d has no value encoding; give \"raw\" bytes" % ptype)

    def embedded(self, v):
        """A file name, or {"file": name, "document": {...}} compiled beside the output."""
        if isinstance(v, str):
            return v
        if not isinstance(v, dict) or "file" not in v:
            raise SceneError("GEBFile value must be a file name or {\"file\", \"document\"}")
        name = safe_relative_name(v["file"])
        if "document" in v:
            target = gebi_name(name)
            if target in self.subfiles:
                raise SceneError("embedded file %r is defined twice" % target)
            self.subfiles[target] = None  # reserve the name against recursion
            self.subfiles[target] = Compiler(self.subfiles).compile(v["document"])
        return name


def compile_document(doc):
    """Returns (bytes of the document, {relative file name: bytes} of inline sub-files)."""
    subfiles = {}
    data = Compiler(subfiles).compile(doc)
    return data, subfiles


def main(argv=None):
    parser = argparse.ArgumentParser(description="Compile a JSON scene description to a .gebi scene file.")
    parser.add_argument("input", help="JSON description")
    parser.add_argument("-o", "--output", help="output .gebi file (default: input name with .gebi)")
    args = parser.parse_args(argv)
    output = args.output or os.path.splitext(args.input)[0] + ".gebi"
    try:
        with open(args.input, encoding="utf-8") as f:
            doc = json.load(f)
        data, subfiles = compile_document(doc)
    except (OSError, ValueError, SceneError) as e:
        print("scenec: %s: %s" % (args.input, e), file=sys.stderr)
        return 1
    out_dir = os.path.dirname(os.path.abspath(output))
    os.makedirs(out_dir, exist_ok=True)
    for name, blob in subfiles.items():
        path = os.path.join(out_dir, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(blob)
    with open(output, "wb") as f:
        f.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main())
