"""Tests of tools/scenec.py against the scene-file byte layout.

The decoder below is written from the reading rules (bit cursor, least
significant bit first, byte alignment after each integer), independently of
the compiler's encoder, so a round trip checks both sides of the format.
"""

import json
import os
import random
import struct
import subprocess
import sys
import tempfile
import unittest

TOOLS_DIR = os.environ.get("SCENEC_TOOLS_DIR") or os.path.join(
    os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools")
sys.path.insert(0, TOOLS_DIR)
import scenec  # noqa: E402


class Decoder:
    def __init__(self, data):
        self.data = data
        self.pos = 0
        self.bit = 0

    def byte(self):
        b = self.data[self.pos]
        self.pos += 1
        return b

    def _bit(self):
        b = (self.data[self.pos] >> self.bit) & 1
        self.bit += 1
        if self.bit == 8:
            self.bit = 0
            self.pos += 1
        return b

    def _gamma(self):
        n = 0
        while self._bit() == 0:
            n += 1
        b = 0
        for _ in range(n):
            b = (b << 1) | self._bit()
        if self.bit != 0:
            self.bit = 0
            self.pos += 1
        return (1 << n) + b

    def uint(self):
        return (self._gamma() - 1) & 0xFFFFFFFF

    def sint(self):
        v = self._gamma()
        return v // 2 if v % 2 else -(v // 2)

    def float(self):
        kind = self.byte()
        if kind < 4:
            return (0.0, 1.0, -1.0, 0.5)[kind]
        if kind == 4:
            return float(self.sint())
        value = struct.unpack("<f", self.data[self.pos:self.pos + 4])[0]
        self.pos += 4
        return value

    def at_end(self):
        return self.pos == len(self.data) and self.bit == 0


def f32(x):
    return struct.unpack("<f", struct.pack("<f", x))[0]


class Document:
    """Reads a whole compiled document back into plain Python values."""

    def __init__(self, data):
        d = self.d = Decoder(data)
        self.magic = bytes(data[0:4])
        d.pos = 4
        self.version = d.uint()
        self.strings = []
        for _ in range(d.uint()):
            n = d.byte() * 256 + d.byte()
            self.strings.append(bytes(data[d.pos:d.pos + n]).decode("utf-8"))
            d.pos += n
        self.timelines = []
        for _ in range(d.uint()):
            self.timelines.append((d.float(), self.s(), d.uint(), d.sint()))
        self.auto_play = d.sint()
        self.root = self.node()
        self.fully_read = d.at_end()

    def s(self):
        return self.strings[self.d.uint()]

    def node(self):
        d = self.d
        node = {"class": self.s(), "assign": d.uint()}
        if node["assign"]:
            node["member"] = self.s()
        node["animated"] = {}
        for _ in range(d.uint()):
            tid = d.uint()
            props = {}
            for _ in range(d.uint()):
                name, ptype = self.s(), d.uint()
                props[name] = (ptype, [self.keyframe(ptype) for _ in range(d.uint())])
            node["animated"][tid] = props
        regular, extra = d.uint(), d.uint()
        node["extraCount"] = extra
        node["props"] = [self.prop() for _ in range(regular + extra)]
        node["children"] = [self.node() for _ in range(d.uint())]
        return node

    def keyframe(self, ptype):
        d = self.d
        time, easing = d.float(), d.uint()
        param = d.float() if 2 <= easing <= 7 else 0.0
        value = None
        if ptype in (0, 4):
            value = (d.float(), d.float())
        elif ptype == 5:
            value = d.float()
        elif ptype in (9, 12):
            value = d.byte()
        elif ptype == 10:
            value = (self.s(), self.s())
        elif ptype == 13:
            value = (d.byte(), d.byte(), d.byte())
        return (time, easing, param, value)

    def prop(self):
        d = self.d
        ptype, name, flag = d.uint(), self.s(), d.byte()
        readers = {
            0: lambda: (d.float(), d.float(), d.uint()),
            1: lambda: (d.float(), d.float(), d.uint()),
            2: lambda: (d.float(), d.float()),
            3: lambda: (d.float(), d.float()),
            4: lambda: (d.float(), d.float(), d.uint()),
            5: d.float, 6: d.sint, 7: d.float,
            8: lambda: (d.float(), d.float()),
            9: d.byte,
            10: lambda: (self.s(), self.s()),
            11: self.s, 12: d.byte,
            13: lambda: (d.byte(), d.byte(), d.byte()),
            14: lambda: tuple(d.float() for _ in range(8)),
            15: lambda: (d.byte(), d.byte()),
            16: lambda: (d.uint(), d.uint()),
            17: self.s, 18: self.s, 19: self.s, 20: d.sint,
            21: lambda: (self.s(), d.uint()),
            22: lambda: (self.s(), self.s()),
            23: self.s, 24: self.s,
            25: lambda: (self.s(), d.uint(), d.uint()),
            26: lambda: (d.float(), d.uint()),
        }
        return (ptype, name, flag, readers[ptype]())


class IntegerEncodingTest(unittest.TestCase):
    UNSIGNED = [(0, "01"), (1, "02"), (2, "06"), (3, "04"), (4, "14"),
                (100, "c014"), (255, "000100")]
    SIGNED = [(0, "01"), (1, "06"), (-1, "02"), (2, "14"), (-2, "04"), (100, "8049")]

    def test_byte_examples(self):
        for value, hexbytes in self.UNSIGNED:
            with self.subTest(unsigned=value):
                self.assertEqual(scenec.encode_uint(value).hex(), hexbytes)
        for value, hexbytes in self.SIGNED:
            with self.subTest(signed=value):
                self.assertEqual(scenec.encode_sint(value).hex(), hexbytes)

    def test_round_trip_over_the_32_bit_range(self):
        rng = random.Random(7)
        unsigned = [0, 1, 2**31, 2**32 - 1] + [rng.randrange(2**32) for _ in range(300)]
        signed = [-2**31, 2**31 - 1, -1] + [rng.randrange(-2**31, 2**31) for _ in range(300)]
        for v in unsigned:
            d = Decoder(scenec.encode_uint(v))
            self.assertEqual(d.uint(), v)
            self.assertTrue(d.at_end(), v)
        for v in signed:
            d = Decoder(scenec.encode_sint(v))
            self.assertEqual(d.sint(), v)
            self.assertTrue(d.at_end(), v)

    def test_consecutive_integers_each_start_on_a_byte(self):
        data = scenec.encode_uint(255) + scenec.encode_sint(-2) + scenec.encode_uint(1)
        d = Decoder(data)
        self.assertEqual(d.uint(), 255)
        self.assertEqual(d.pos, 3)
        self.assertEqual((d.sint(), d.uint()), (-2, 1))

    def test_out_of_range_values_are_refused(self):
        for bad in (-1, 2**32):
            with self.assertRaises(scenec.SceneError):
                scenec.encode_uint(bad)
        for bad in (2**31, -2**31 - 1):
            with self.assertRaises(scenec.SceneError):
                scenec.encode_sint(bad)
        for bad in ("3", None, 1.5):
            with self.assertRaises(scenec.SceneError):
                scenec.encode_uint(bad)


class FloatEncodingTest(unittest.TestCase):
    def test_shortest_forms(self):
        cases = [(0.0, "00"), (1.0, "01"), (-1.0, "02"), (0.5, "03"),
                 (1.000000001, "01"),  # rounds to 1.0 in single precision
                 (7, "04" + scenec.encode_sint(7).hex()),
                 (-100.0, "04" + scenec.encode_sint(-100).hex()),
                 (0.1, "05" + struct.pack("<f", 0.1).hex()),
                 (-0.0, "05" + struct.pack("<f", -0.0).hex()),
                 (3e9, "05" + struct.pack("<f", 3e9).hex())]
        for value, hexbytes in cases:
            with self.subTest(value=value):
                self.assertEqual(scenec.encode_float(value).hex(), hexbytes)

    def test_reader_examples(self):
        self.assertEqual(Decoder(bytes.fromhex("0406")).float(), 1.0)
        self.assertEqual(Decoder(bytes([5]) + struct.pack("<f", 2.25)).float(), 2.25)

    def test_round_trip_is_exact_in_single_precision(self):
        rng = random.Random(11)
        values = [rng.uniform(-1e6, 1e6) for _ in range(200)] + [rng.randint(-10**6, 10**6) for _ in range(50)]
        for v in values:
            d = Decoder(scenec.encode_float(v))
            self.assertEqual(d.float(), f32(v))
            self.assertTrue(d.at_end())

    def test_non_numbers_and_overflow_are_refused(self):
        for bad in ("1", None, True, 1e40):
            with self.assertRaises(scenec.SceneError):
                scenec.encode_float(bad)


SAMPLE = {
    "timelines": [
        {"name": "Default Timeline", "id": 0, "duration": 2.5, "chained": 1},
        {"name": "Out", "id": 1, "duration": 1.0},
    ],
    "autoPlay": 0,
    "root": {
        "class": "GELayerColor",
        "member": {"assign": "owner", "name": "m_layer"},
        "animated": {
            "0": {
                "position": {"type": "Position", "keyframes": [
                    {"time": 0, "easing": "easeIn", "param": 2.0, "value": [0, 0]},
                    {"time": 2.5, "easing": "bounceOut", "value": [100, 50]}]},
                "displayFrame": {"type": "SpriteFrame", "keyframes": [
                    {"time": 1, "easing": "instant", "value": ["sheet.plist", "a.png"]}]},
                "tag": {"type": "Integer", "keyframes": [{"time": 0, "value": 3}]},
            }
        },
        "properties": [
            {"type": "Position", "name": "position", "value": [10, 20, 1]},
            {"type": "Color3", "name": "color", "value": [255, 0, 10]},
            {"type": "Bool", "name": "visible", "value": False, "apply": False},
            {"type": "BlendFunc", "name": "blendFunc", "value": ["GL_SRC_ALPHA", "GL_ONE_MINUS_SRC_ALPHA"]},
            {"type": "Block", "name": "block", "value": ["onPlay:", "owner"]},
            {"type": "ControlBlock", "name": "geControl", "value": ["onTap:", 1, 64]},
            {"type": "Color4FVariance", "name": "startColor", "value": [[1, 0.5, 0, 1], [0, 0, 0.25, 0]]},
            {"type": "ScaledFloat", "name": "fontSize", "value": [14, 1]},
            {"type": "Integer", "name": "tag", "value": -7},
        ],
        "extraProperties": [
            {"type": "Text", "name": "string", "value": "héllo"},
        ],
        "children": [
            {"class": "GESprite", "member": {"assign": "root", "name": "m_sprite"},
             "properties": [{"type": "SpriteFrame", "name": "displayFrame", "value": ["sheet.plist", "a.png"]}]},
            {"class": "GENode"},
        ],
    },
}


class DocumentLayoutTest(unittest.TestCase):
    def setUp(self):
        self.data, self.subfiles = scenec.compile_document(SAMPLE)
        self.doc = Document(self.data)

    def test_header_and_string_table(self):
        self.assertEqual(self.data[:5], b"ibeg\x04")  # magic, version 3
        self.assertEqual(self.doc.version, 3)
        self.assertTrue(self.doc.fully_read)
        # Each text is stored once, in order of first use.
        self.assertEqual(len(self.doc.strings), len(set(self.doc.strings)))
        self.assertIn("héllo", self.doc.strings)
        self.assertEqual(self.subfiles, {})

    def test_string_lengths_are_big_endian_bytes_of_utf8(self):
        data, _ = scenec.compile_document({"root": {"class": "x" * 300}})
        # magic, version, count 1 (02), then the length 01 2C
        self.assertEqual(data[5:9], bytes([0x02, 0x01, 0x2C]) + b"x")
        with self.assertRaises(scenec.SceneError):
            scenec.compile_document({"root": {"class": "x" * 70000}})

    def test_timelines(self):
        self.assertEqual(self.doc.timelines, [(2.5, "Default Timeline", 0, 1), (1.0, "Out", 1, -1)])
        self.assertEqual(self.doc.auto_play, 0)
        bare = Document(scenec.compile_document({"root": {"class": "GENode"}})[0])
        self.assertEqual((bare.timelines, bare.auto_play), ([], -1))

    def test_nodes_members_and_children(self):
        root = self.doc.root
        self.assertEqual((root["class"], root["assign"], root["member"]), ("GELayerColor", 2, "m_layer"))
        sprite, plain = root["children"]
        self.assertEqual((sprite["assign"], sprite["member"]), (1, "m_sprite"))
        self.assertEqual(plain["assign"], 0)
        self.assertNotIn("member", plain)

    def test_keyframes_carry_parameters_only_for_easings_2_to_7(self):
        frames = self.doc.root["animated"][0]
        self.assertEqual(frames["position"], (0, [(0.0, 2, 2.0, (0.0, 0.0)), (2.5, 9, 0.0, (100.0, 50.0))]))
        self.assertEqual(frames["displayFrame"], (10, [(1.0, 0, 0.0, ("sheet.plist", "a.png"))]))
        # Integer keyframes have no value in the stream.
        self.assertEqual(frames["tag"], (6, [(0.0, 1, 0.0, None)]))

    def test_property_values(self):
        props = {p[1]: p for p in self.doc.root["props"]}
        self.assertEqual(props["position"], (0, "position", 0, (10.0, 20.0, 1)))
        self.assertEqual(props["color"][3], (255, 0, 10))
        self.assertEqual(props["visible"][2:], (1, 0))  # flag byte 1: not applied
        self.assertEqual(props["blendFunc"][3], (0x0302, 0x0303))
        self.assertEqual(props["block"][3], ("onPlay:", 2))
        self.assertEqual(props["geControl"][3], ("onTap:", 1, 64))
        self.assertEqual(props["startColor"][3], (1.0, 0.5, 0.0, 1.0, 0.0, 0.0, 0.25, 0.0))
        self.assertEqual(props["fontSize"][3], (14.0, 1))
        self.assertEqual(props["tag"][3], -7)
        self.assertEqual(self.doc.root["extraCount"], 1)
        self.assertEqual(self.doc.root["props"][-1][3], "héllo")

    def test_version_and_raw_values_for_malformed_fixtures(self):
        data, _ = scenec.compile_document({"version": 2, "root": {"class": "GENode", "properties": [
            {"type": 27, "name": "odd", "raw": "ff"}]}})
        self.assertEqual(data[4], 0x06)
        self.assertEqual(data[-3:], bytes([0x00, 0xFF, 0x01]))  # flag, raw byte, no children

    def test_description_errors_name_the_place(self):
        bad = [
            {"root": {"class": "GENode", "properties": [{"type": "Nope", "name": "a", "value": 1}]}},
            {"root": {"class": "GENode", "properties": [{"type": "Byte", "name": "opacity", "value": 256}]}},
            {"root": {"class": "GENode", "properties": [{"type": "Color3", "name": "color", "value": [1, 2]}]}},
            {"root": {"class": "GENode", "children": [{"properties": []}]}},
            {"timelines": []},
        ]
        for doc in bad:
            with self.subTest(doc=doc):
                with self.assertRaises(scenec.SceneError):
                    scenec.compile_document(doc)


class EmbeddedFileTest(unittest.TestCase):
    def test_inline_documents_become_sub_files(self):
        doc = {"root": {"class": "GEScrollView", "properties": [
            {"type": "GEBFile", "name": "container", "value": {"file": "panels/list.layout", "document": {
                "root": {"class": "GENode", "properties": [
                    {"type": "GEBFile", "name": "x", "value": {"file": "deep", "document": {"root": {"class": "GESprite"}}}}]}}}}]}}
        data, subfiles = scenec.compile_document(doc)
        self.assertEqual(sorted(subfiles), ["deep.gebi", "panels/list.gebi"])
        self.assertEqual(Document(data).root["props"][0][3], "panels/list.layout")
        inner = Document(subfiles["panels/list.gebi"])
        self.assertEqual(inner.root["props"][0][3], "deep")
        self.assertEqual(Document(subfiles["deep.gebi"]).root["class"], "GESprite")

    def test_names_that_leave_the_output_folder_are_refused(self):
        for name in ("../evil", "/tmp/evil", "a/../../evil", ""):
            doc = {"root": {"class": "GENode", "properties": [
                {"type": "GEBFile", "name": "f", "value": {"file": name, "document": {"root": {"class": "GENode"}}}}]}}
            with self.subTest(name=name):
                with self.assertRaises(scenec.SceneError):
                    scenec.compile_document(doc)


class CommandLineTest(unittest.TestCase):
    def run_tool(self, *args):
        return subprocess.run([sys.executable, os.path.join(TOOLS_DIR, "scenec.py")] + list(args),
                              capture_output=True, text=True)

    def test_writes_document_and_sub_files(self):
        with tempfile.TemporaryDirectory() as tmp:
            src = os.path.join(tmp, "screen.json")
            with open(src, "w", encoding="utf-8") as f:
                json.dump({"root": {"class": "GENode", "properties": [
                    {"type": "GEBFile", "name": "f", "value": {"file": "sub.layout", "document": {"root": {"class": "GELayer"}}}}]}}, f)
            result = self.run_tool(src, "-o", os.path.join(tmp, "out", "screen.gebi"))
            self.assertEqual(result.returncode, 0, result.stderr)
            with open(os.path.join(tmp, "out", "screen.gebi"), "rb") as f:
                self.assertEqual(Document(f.read()).root["class"], "GENode")
            with open(os.path.join(tmp, "out", "sub.gebi"), "rb") as f:
                self.assertEqual(Document(f.read()).root["class"], "GELayer")

    def test_bad_input_fails_with_a_message_and_writes_nothing(self):
        with tempfile.TemporaryDirectory() as tmp:
            src = os.path.join(tmp, "bad.json")
            with open(src, "w") as f:
                f.write('{"root": {"class": "GENode", "properties": [{"type": "Byte", "name": "o", "value": -1}]}}')
            result = self.run_tool(src)
            self.assertEqual(result.returncode, 1)
            self.assertIn("byte value out of range", result.stderr)
            self.assertFalse(os.path.exists(os.path.join(tmp, "bad.gebi")))


if __name__ == "__main__":
    unittest.main()
