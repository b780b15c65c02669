"""Tests of the course compiler (tools/levelc.py): the description of
platform patterns, jelly layouts, groups and gondolas to the four binary
level-design files, and the dump back. Bytes are checked with struct,
independently of the compiler's own writer."""

import os
import struct
import subprocess
import sys
import tempfile
import unittest

TOOLS_DIR = os.environ.get("LEVELC_TOOLS_DIR") or os.path.join(
    os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools")
PROJECT_DIR = os.path.dirname(os.path.abspath(TOOLS_DIR))
sys.path.insert(0, TOOLS_DIR)

import levelc  # noqa: E402

COURSE = os.path.join(PROJECT_DIR, "content", "levels", "course.level")

SMALL = """pattern 0 all "plain floor"
  layout  111111111111
  jellies 0

pattern 5 one "a spike"
  layout  1112111xx111
  jellies 0 1

jelly 0
  heights 000000000000000000000000
  codes   111111111111111111111111

jelly 1 "an arc"
  heights 0002456654200000
  codes   11114A41111111111

group 1000 "normal"
  pattern 0 30%
  pattern 5 70%

gondola 2 all
  layout  677777777778
"""


def records(data, read):
    """Every record of a file, read with `read(data, offset) -> (record, next offset)`."""
    found, offset = [], 0
    while offset < len(data):
        record, offset = read(data, offset)
        found.append(record)
    return found


def read_pattern(data, offset):
    id, all_jellies, length = struct.unpack_from("<hBh", data, offset)
    offset += 5
    layout = data[offset:offset + length]
    offset += length
    aux_length, = struct.unpack_from("<h", data, offset)
    aux = data[offset + 2:offset + 2 + aux_length]
    offset += 2 + aux_length
    count, = struct.unpack_from("<h", data, offset)
    jellies = list(struct.unpack_from("<%dh" % count, data, offset + 2))
    return (id, all_jellies, layout, aux, jellies), offset + 2 + 2 * count


def read_jelly(data, offset):
    fields = []
    id, = struct.unpack_from("<h", data, offset)
    offset += 2
    for _ in range(3):
        length, = struct.unpack_from("<h", data, offset)
        fields.append(data[offset + 2:offset + 2 + length])
        offset += 2 + length
    return (id,) + tuple(fields), offset


def read_group(data, offset):
    id, spare_length = struct.unpack_from("<hh", data, offset)
    spare = data[offset + 4:offset + 4 + spare_length]
    offset += 4 + spare_length
    count, = struct.unpack_from("<h", data, offset)
    entries = [struct.unpack_from("<hbB", data, offset + 2 + 4 * i) for i in range(count)]
    return (id, spare, entries), offset + 2 + 4 * count


class BytesTest(unittest.TestCase):
    def test_records_are_written_field_by_field_little_endian(self):
        files = levelc.build(SMALL)
        self.assertEqual(records(files["PlatformData.txt"], read_pattern), [
            (0, 1, b"111111111111", b"plain floor", [0]),
            (5, 0, b"1112111xx111", b"a spike", [0, 1]),
        ])
        self.assertEqual(records(files["JellyData.txt"], read_jelly), [
            (0, b"0" * 24, b"", b"1" * 24),
            (1, b"0002456654200000", b"an arc", b"11114A41111111111"),
        ])
        self.assertEqual(records(files["GroupData.txt"], read_group), [(1000, b"normal", [(0, 30, 0), (5, 70, 0)])])
        self.assertEqual(records(files["GondolaData.txt"], read_pattern), [(2, 1, b"677777777778", b"", [])])
        # No header, nothing between records: 12 columns without aux or jellies is 21 bytes.
        self.assertEqual(len(files["GondolaData.txt"]), 21)
        self.assertEqual(len(files["PlatformData.txt"]), (21 + 11 + 2) + (21 + 7 + 4))

    def test_ids_and_percents_are_signed(self):
        course = levelc.parse(SMALL)
        course.groups[0].entries.append((-7, -56, 3))
        data = levelc.encode(course)["GroupData.txt"]
        self.assertEqual(data[-4:], b"\xf9\xff\xc8\x03")
        dumped = levelc.dump({"GroupData.txt": data})
        self.assertIn("  pattern -7 -56% extra 3", dumped)
        self.assertEqual(levelc.encode(levelc.parse(dumped))["GroupData.txt"], data)


class RoundTripTest(unittest.TestCase):
    def test_the_repository_course_is_the_dump_of_its_own_files(self):
        with open(COURSE, encoding="ascii") as f:
            source = f.read()
        files = levelc.build(source, COURSE)
        self.assertTrue(all(files[name] for name in levelc.FILES))
        self.assertEqual(levelc.dump(files), source)

    def test_notes_keep_any_bytes(self):
        course = levelc.parse(SMALL)
        course.patterns[1].note = b'say "hi"\\ \x00\xff\n'
        course.jellies[0].note = b"\x7f"
        files = levelc.encode(course)
        text = levelc.dump(files)
        self.assertIn(r'pattern 5 one "say \"hi\"\\ \x00\xff\x0a"', text)
        self.assertEqual(levelc.encode(levelc.parse(text)), files)

    def test_the_command_line_builds_and_dumps(self):
        with tempfile.TemporaryDirectory() as scratch:
            source = os.path.join(scratch, "small.level")
            with open(source, "w") as f:
                f.write(SMALL)
            out = os.path.join(scratch, "out")
            tool = os.path.join(TOOLS_DIR, "levelc.py")
            subprocess.run([sys.executable, tool, "build", source, "-o", out], check=True)
            self.assertEqual(sorted(os.listdir(out)), sorted(levelc.FILES))
            dumped = os.path.join(scratch, "dumped.level")
            subprocess.run([sys.executable, tool, "dump", out, "-o", dumped], check=True)
            with open(dumped) as f:
                self.assertEqual(f.read(), SMALL)
            # A refused description writes nothing.
            with open(source, "w") as f:
                f.write(SMALL.replace("pattern 5 70%", "pattern 6 70%"))
            empty = os.path.join(scratch, "none")
            done = subprocess.run([sys.executable, tool, "build", source, "-o", empty], capture_output=True, text=True)
            self.assertEqual(done.returncode, 1)
            self.assertIn("levelc: group 1000 (small.level:17): there is no pattern 6", done.stderr.replace(source, "small.level"))
            self.assertFalse(os.path.exists(empty))


class RefusalTest(unittest.TestCase):
    def refused(self, text, *fragments):
        with self.assertRaises(levelc.LevelError) as caught:
            levelc.build(text, "c.level")
        for fragment in fragments:
            self.assertIn(fragment, str(caught.exception))

    def test_descriptions_the_game_could_not_use(self):
        cases = [
            ("13 columns", SMALL.replace("1112111xx111", "1112111xx1111"), ["pattern 5", "13 columns, not 12"]),
            ("unknown column", SMALL.replace("1112111xx111", "1112111xx115"), ["holds 5"]),
            ("one of none", SMALL.replace("  jellies 0 1\n", ""), ['"one" draws one of its jelly layouts']),
            ("missing jelly", SMALL.replace("jellies 0 1", "jellies 0 3"), ["pattern 5", "no jelly layout 3"]),
            ("no safe pattern", SMALL.replace("pattern 0 all", "pattern 9 all"),
             ["pattern 0 must be plain floor"]),
            ("unsafe pattern 0", SMALL.replace("layout  111111111111", "layout  111211111111", 1),
             ["pattern 0 must be plain floor"]),
            ("26 heights", SMALL.replace("0002456654200000", "0" * 26).replace("11114A41111111111", "1" * 26),
             ["jelly 1", "26 heights, not 1 to 25"]),
            ("fewer codes", SMALL.replace("11114A41111111111", "111"), ["3 codes for 16 heights"]),
            ("unknown height", SMALL.replace("0002456654200000", "000245665420000g"), ["heights hold g"]),
            ("unknown code", SMALL.replace("11114A41111111111", "11114J41111111111"), ["codes hold J"]),
            ("block off the digits", SMALL.replace("0002456654200000", "000a456654200000")
             .replace("11114A41111111111", "111o4A41111111111"), ["fever block of slot 3", "not a"]),
            ("chances over 100", SMALL.replace("pattern 5 70%", "pattern 5 80%"), ["add up to 110%"]),
            ("chances under 100", SMALL.replace("pattern 5 70%", "pattern 5 60%"), ["add up to 90%"]),
            ("negative chance", SMALL.replace("pattern 0 30%", "pattern 0 -30%"), ["-30%, not 1% to 100%"]),
            ("empty group", SMALL.replace("  pattern 0 30%\n  pattern 5 70%\n", ""), ["at least one pattern"]),
            ("twice", SMALL + "\njelly 1\n  heights 0\n  codes   1\n", ["jelly 1 is defined twice"]),
            ("id range", SMALL.replace("group 1000", "group 40000"), ["c.level:17", "40000 is outside"]),
            ("no layout", SMALL.replace("  layout  677777777778\n", ""), ["gondola 2", "needs a layout line"]),
            ("stray line", "  layout 111111111111\n", ["c.level:1", "belongs under"]),
            ("unknown record", SMALL + "\nplatform 3 all\n", ["'platform' starts no record"]),
            ("bad note", SMALL.replace('"an arc"', '"an \\q arc"'), ["unknown escape"]),
            ("no percent sign", SMALL.replace("pattern 5 70%", "pattern 5 70"), ["in percent"]),
            ("layout twice", SMALL.replace("  jellies 0 1\n", "  layout  111111111111\n  jellies 0 1\n"),
             ["layout appears twice"]),
        ]
        for name, text, fragments in cases:
            with self.subTest(name):
                self.refused(text, *fragments)

    def test_files_the_game_would_drop_are_not_dumped(self):
        good = levelc.build(SMALL)
        pattern = struct.pack("<hBh", 4, 1, 12) + b"111111111111" + struct.pack("<hh", 0, 0)
        cases = [
            ("negative layout", {"PlatformData.txt": struct.pack("<hBh", 4, 1, -1)},
             "PlatformData.txt: record 4: the length of the layout is negative (-1)"),
            ("cut layout", {"PlatformData.txt": struct.pack("<hBh", 4, 1, 12) + b"111"},
             "PlatformData.txt: record 4: the layout runs past the end of the file"),
            ("11 columns", {"PlatformData.txt": struct.pack("<hBh", 4, 1, 11) + b"1" * 11 + struct.pack("<hh", 0, 0)},
             "record 4: the layout has 11 columns, not 12"),
            ("one of none", {"PlatformData.txt": pattern[:2] + b"\x00" + pattern[3:]},
             "record 4: it draws one of its jelly layouts but lists none"),
            ("cut id", {"PlatformData.txt": good["PlatformData.txt"] + b"\x01"},
             "PlatformData.txt: a record at byte %d: the record is cut off before its id" % len(good["PlatformData.txt"])),
            ("26 heights", {"JellyData.txt": struct.pack("<hh", 3, 26) + b"0" * 26 + struct.pack("<hh", 0, 26) + b"1" * 26},
             "JellyData.txt: record 3: it has 26 heights, more than 25"),
            ("fewer codes", {"JellyData.txt": struct.pack("<hh", 3, 2) + b"00" + struct.pack("<hh", 0, 1) + b"1"},
             "record 3: it has 1 codes for 2 heights"),
            ("negative entries", {"GroupData.txt": struct.pack("<hhh", 8, 0, -2)},
             "GroupData.txt: record 8: the entry count is negative (-2)"),
            ("cut entries", {"GroupData.txt": struct.pack("<hhh", 8, 0, 2) + struct.pack("<hbB", 1, 50, 0)},
             "GroupData.txt: record 8: the entry list runs past the end of the file"),
            ("gondolas too", {"GondolaData.txt": struct.pack("<hBh", 4, 1, -3)},
             "GondolaData.txt: record 4: the length of the layout is negative (-3)"),
        ]
        for name, files, message in cases:
            with self.subTest(name):
                with self.assertRaises(levelc.LevelError) as caught:
                    levelc.dump(files)
                self.assertIn(message, str(caught.exception))

    def test_missing_files_dump_as_empty(self):
        self.assertEqual(levelc.dump({}), "")
        only = levelc.build(SMALL)
        text = levelc.dump({"GroupData.txt": only["GroupData.txt"]})
        self.assertTrue(text.startswith("group 1000"))


if __name__ == "__main__":
    unittest.main()
