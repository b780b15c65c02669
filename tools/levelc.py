#!/usr/bin/env python3
"""Compile a readable course description into the four binary level-design
files, and dump those files back into the description.

Usage:
  levelc.py build COURSE.level -o DIR     writes PlatformData.txt, JellyData.txt,
                                          GroupData.txt and GondolaData.txt into DIR
  levelc.py dump DIR [-o COURSE.level]    the description of the four files in DIR

The description is a text of records separated by blank lines; the format is
described in tools/README.md. A description that the dump writes builds to
the same bytes, and the dump of built files is the description it came from,
so the text in the repository is always in the dump's own form.

On a fault it prints where the fault is and exits with 1, writing nothing.
"""

import argparse
import os
import re
import struct
import sys

PLATFORM_FILE = "PlatformData.txt"
JELLY_FILE = "JellyData.txt"
GROUP_FILE = "GroupData.txt"
GONDOLA_FILE = "GondolaData.txt"
FILES = (PLATFORM_FILE, JELLY_FILE, GROUP_FILE, GONDOLA_FILE)

COLUMNS = 12
MAX_SLOTS = 25
INT16 = (-32768, 32767)

# Column characters: floor, small spike, large spike, slide, rail start (with
# its mover), rail middle, rail end, fever block, and x for a gap.
LAYOUT_CHARACTERS = "1234678ox"
# The jelly line above the lowest one, 0 to 15; x leaves the slot empty.
HEIGHT_CHARACTERS = "0123456789abcdefx"
# Beans 1-3, coin 4, the letters 5-9, A an item of the stage's choice, B-H
# the seven items, I the fourth bean, o a fever-block position, and x the
# stage's choice of jelly.
CODE_CHARACTERS = "123456789ABCDEFGHIox"

KEYWORD_WIDTH = 8


class LevelError(Exception):
    """A description or a file that cannot be built or dumped."""


# --- Records ------------------------------------------------------------------


class Pattern:
    """A platform pattern (or a gondola, which has the same form)."""

    def __init__(self, kind, id, all_jellies, layout, note=b"", jellies=()):
        self.kind = kind
        self.id = id
        self.all_jellies = all_jellies
        self.layout = layout
        self.note = note
        self.jellies = list(jellies)

    def where(self):
        return "%s %d" % (self.kind, self.id)


class JellyLayout:
    def __init__(self, id, heights, codes, note=b""):
        self.kind = "jelly"
        self.id = id
        self.heights = heights
        self.codes = codes
        self.note = note

    def where(self):
        return "jelly %d" % self.id


class Group:
    def __init__(self, id, entries, note=b""):
        self.kind = "group"
        self.id = id
        # (pattern id, percent, the entry's unused fourth byte)
        self.entries = list(entries)
        self.note = note

    def where(self):
        return "group %d" % self.id


class Course:
    def __init__(self):
        self.patterns = []
        self.jellies = []
        self.groups = []
        self.gondolas = []


# --- Binary form ----------------------------------------------------------------


def _counted(data):
    return struct.pack("<h", len(data)) + data


def _check_count(value, what, where):
    if value > INT16[1]:
        raise LevelError("%s: %s has %d entries, more than %d" % (where, what, value, INT16[1]))


def encode_pattern(pattern):
    for what, data in (("the layout", pattern.layout), ("the note", pattern.note)):
        _check_count(len(data), what, pattern.where())
    _check_count(len(pattern.jellies), "the jelly list", pattern.where())
    return (struct.pack("<hB", pattern.id, pattern.all_jellies) + _counted(pattern.layout) + _counted(pattern.note) +
            struct.pack("<h", len(pattern.jellies)) + b"".join(struct.pack("<h", j) for j in pattern.jellies))


def encode_jelly(jelly):
    for what, data in (("the heights", jelly.heights), ("the note", jelly.note), ("the codes", jelly.codes)):
        _check_count(len(data), what, jelly.where())
    return struct.pack("<h", jelly.id) + _counted(jelly.heights) + _counted(jelly.note) + _counted(jelly.codes)


def encode_group(group):
    _check_count(len(group.note), "the note", group.where())
    _check_count(len(group.entries), "the entry list", group.where())
    entries = b"".join(struct.pack("<hbB", pattern, percent, extra) for pattern, percent, extra in group.entries)
    return struct.pack("<h", group.id) + _counted(group.note) + struct.pack("<h", len(group.entries)) + entries


def encode(course):
    """{file name: bytes} of the four files."""
    return {
        PLATFORM_FILE: b"".join(encode_pattern(p) for p in course.patterns),
        JELLY_FILE: b"".join(encode_jelly(j) for j in course.jellies),
        GROUP_FILE: b"".join(encode_group(g) for g in course.groups),
        GONDOLA_FILE: b"".join(encode_pattern(p) for p in course.gondolas),
    }


class _Reader:
    """Reads a file's records with the checks the game makes when it loads them."""

    def __init__(self, name, data):
        self.name = name
        self.data = data
        self.offset = 0
        self.record = None

    def fault(self, why):
        record = "a record at byte %d" % self.start if self.record is None else "record %d" % self.record
        return LevelError("%s: %s: %s" % (self.name, record, why))

    def int16(self, what):
        if len(self.data) - self.offset < 2:
            raise self.fault("%s runs past the end of the file" % what)
        value, = struct.unpack_from("<h", self.data, self.offset)
        self.offset += 2
        return value

    def byte(self, what):
        if self.offset >= len(self.data):
            raise self.fault("%s runs past the end of the file" % what)
        value = self.data[self.offset]
        self.offset += 1
        return value

    def count(self, what):
        value = self.int16(what)
        if value < 0:
            raise self.fault("%s is negative (%d)" % (what, value))
        return value

    def bytes(self, length, what):
        if len(self.data) - self.offset < length:
            raise self.fault("%s runs past the end of the file" % what)
        value = self.data[self.offset:self.offset + length]
        self.offset += length
        return value

    def counted(self, what):
        return self.bytes(self.count("the length of " + what), what)

    def records(self, read_one):
        found = []
        while self.offset < len(self.data):
            self.start = self.offset
            self.record = None
            if len(self.data) - self.offset < 2:
                raise self.fault("the record is cut off before its id")
            self.record = self.int16("the id")
            found.append(read_one(self, self.record))
        return found


def _read_pattern(kind):
    def read(reader, id):
        all_jellies = reader.byte("the jelly choice")
        layout = reader.counted("the layout")
        note = reader.counted("the aux field")
        count = reader.count("the jelly-layout count")
        jellies = [reader.int16("the jelly-layout list") for _ in range(count)]
        if len(layout) != COLUMNS:
            raise reader.fault("the layout has %d columns, not %d" % (len(layout), COLUMNS))
        if all_jellies == 0 and not jellies:
            raise reader.fault("it draws one of its jelly layouts but lists none")
        if all_jellies > 1:
            raise reader.fault("its jelly choice is %d; the description knows 0 (one) and 1 (all)" % all_jellies)
        return Pattern(kind, id, all_jellies, layout, note, jellies)
    return read


def _read_jelly(reader, id):
    heights = reader.counted("the height row")
    note = reader.counted("the spare field")
    codes = reader.counted("the code row")
    if len(heights) > MAX_SLOTS:
        raise reader.fault("it has %d heights, more than %d" % (len(heights), MAX_SLOTS))
    if len(codes) < len(heights):
        raise reader.fault("it has %d codes for %d heights" % (len(codes), len(heights)))
    return JellyLayout(id, heights, codes, note)


def _read_group(reader, id):
    note = reader.counted("the spare field")
    count = reader.count("the entry count")
    entries = []
    for _ in range(count):
        pattern = reader.int16("the entry list")
        percent = reader.byte("the entry list")
        extra = reader.byte("the entry list")
        entries.append((pattern, percent - 256 if percent > 127 else percent, extra))
    return Group(id, entries, note)


def decode(files):
    """The course of {file name: bytes}; a missing file reads as an empty one."""
    course = Course()
    course.patterns = _Reader(PLATFORM_FILE, files.get(PLATFORM_FILE, b"")).records(_read_pattern("pattern"))
    course.jellies = _Reader(JELLY_FILE, files.get(JELLY_FILE, b"")).records(_read_jelly)
    course.groups = _Reader(GROUP_FILE, files.get(GROUP_FILE, b"")).records(_read_group)
    course.gondolas = _Reader(GONDOLA_FILE, files.get(GONDOLA_FILE, b"")).records(_read_pattern("gondola"))
    return course


# --- Text form ------------------------------------------------------------------


def quote(data):
    out = ['"']
    for byte in data:
        character = chr(byte)
        if character in '"\\':
            out.append("\\" + character)
        elif 32 <= byte < 127:
            out.append(character)
        else:
            out.append("\\x%02x" % byte)
    out.append('"')
    return "".join(out)


def _row(data, where, what):
    for byte in data:
        if not 33 <= byte < 127 or byte == ord('"'):
            raise LevelError("%s: %s holds the byte 0x%02x, which a row cannot show" % (where, what, byte))
    return data.decode("ascii")


def _line(keyword, value):
    return ("  %-*s%s" % (KEYWORD_WIDTH, keyword, value)).rstrip()


def _pattern_text(pattern):
    head = "%s %d %s" % (pattern.kind, pattern.id, "all" if pattern.all_jellies else "one")
    if pattern.note:
        head += " " + quote(pattern.note)
    lines = [head, _line("layout", _row(pattern.layout, pattern.where(), "the layout"))]
    if pattern.jellies:
        lines.append(_line("jellies", " ".join(str(j) for j in pattern.jellies)))
    return lines


def _jelly_text(jelly):
    head = "jelly %d" % jelly.id
    if jelly.note:
        head += " " + quote(jelly.note)
    lines = [head]
    if jelly.heights:
        lines.append(_line("heights", _row(jelly.heights, jelly.where(), "the heights")))
    if jelly.codes:
        lines.append(_line("codes", _row(jelly.codes, jelly.where(), "the codes")))
    return lines


def _group_text(group):
    head = "group %d" % group.id
    if group.note:
        head += " " + quote(group.note)
    lines = [head]
    for pattern, percent, extra in group.entries:
        line = "  pattern %d %d%%" % (pattern, percent)
        if extra:
            line += " extra %d" % extra
        lines.append(line)
    return lines


def to_text(course):
    blocks = ([_pattern_text(p) for p in course.patterns] + [_jelly_text(j) for j in course.jellies] +
              [_group_text(g) for g in course.groups] + [_pattern_text(p) for p in course.gondolas])
    return "\n\n".join("\n".join(block) for block in blocks) + ("\n" if blocks else "")


_TOKEN = re.compile(r'"(?:[^"\\]|\\.)*"|\S+')


def unquote(token, where):
    if len(token) < 2 or not (token.startswith('"') and token.endswith('"')):
        raise LevelError("%s: %s is not a quoted note" % (where, token))
    out = bytearray()
    body = token[1:-1]
    i = 0
    while i < len(body):
        character = body[i]
        if character == "\\":
            escape = body[i + 1:i + 2]
            if escape in ('"', "\\"):
                out.append(ord(escape))
                i += 2
            elif escape == "x" and re.fullmatch(r"[0-9a-fA-F]{2}", body[i + 2:i + 4]):
                out.append(int(body[i + 2:i + 4], 16))
                i += 4
            else:
                raise LevelError("%s: unknown escape in the note (\\\" \\\\ and \\xHH are known)" % where)
        else:
            if not 32 <= ord(character) < 127:
                raise LevelError("%s: the note holds %r; write other bytes as \\xHH" % (where, character))
            out.append(ord(character))
            i += 1
    return bytes(out)


def _integer(token, where, what, low=INT16[0], high=INT16[1]):
    if not re.fullmatch(r"-?[0-9]+", token):
        raise LevelError("%s: %s %r is not a whole number" % (where, what, token))
    value = int(token)
    if not low <= value <= high:
        raise LevelError("%s: %s %d is outside %d to %d" % (where, what, value, low, high))
    return value


def parse(text, name="<course>"):
    """The course of a description; faults name the line."""
    course = Course()
    record = None
    for number, line in enumerate(text.split("\n"), 1):
        where = "%s:%d" % (name, number)
        if not line.strip():
            record = None
            continue
        tokens = _TOKEN.findall(line)
        for token in tokens:
            if not token.startswith('"') and any(not "!" <= c <= "~" for c in token):
                raise LevelError("%s: only printable ASCII is allowed outside notes" % where)
        if not line[0].isspace():
            record = _parse_head(tokens, where, course)
            continue
        if record is None:
            raise LevelError("%s: an indented line belongs under a pattern, jelly, group or gondola line" % where)
        _parse_body(record, tokens, where)
    return course


def _parse_head(tokens, where, course):
    kind = tokens[0]
    if kind in ("pattern", "gondola"):
        if len(tokens) not in (3, 4) or tokens[2] not in ("all", "one"):
            raise LevelError('%s: write "%s ID all|one [\\"note\\"]"' % (where, kind))
        note = unquote(tokens[3], where) if len(tokens) == 4 else b""
        record = Pattern(kind, _integer(tokens[1], where, "the id"), 1 if tokens[2] == "all" else 0, None, note)
        (course.patterns if kind == "pattern" else course.gondolas).append(record)
    elif kind in ("jelly", "group"):
        if len(tokens) not in (2, 3):
            raise LevelError('%s: write "%s ID [\\"note\\"]"' % (where, kind))
        note = unquote(tokens[2], where) if len(tokens) == 3 else b""
        if kind == "jelly":
            record = JellyLayout(_integer(tokens[1], where, "the id"), None, None, note)
            course.jellies.append(record)
        else:
            record = Group(_integer(tokens[1], where, "the id"), [], note)
            course.groups.append(record)
    else:
        raise LevelError("%s: %r starts no record (pattern, jelly, group or gondola)" % (where, kind))
    record.line = where
    return record


def _set_once(record, field, value, where, keyword):
    if getattr(record, field) is not None:
        raise LevelError("%s: %s appears twice in %s" % (where, keyword, record.where()))
    setattr(record, field, value)


def _parse_body(record, tokens, where):
    keyword, values = tokens[0], tokens[1:]
    if isinstance(record, Pattern) and keyword == "layout" and len(values) == 1:
        _set_once(record, "layout", values[0].encode("ascii"), where, keyword)
    elif isinstance(record, Pattern) and keyword == "jellies":
        if record.jellies:
            raise LevelError("%s: jellies appears twice in %s" % (where, record.where()))
        record.jellies = [_integer(v, where, "the jelly layout") for v in values]
    elif isinstance(record, JellyLayout) and keyword in ("heights", "codes") and len(values) == 1:
        _set_once(record, keyword, values[0].encode("ascii"), where, keyword)
    elif isinstance(record, Group) and keyword == "pattern" and len(values) in (2, 4):
        if not values[1].endswith("%"):
            raise LevelError("%s: write the chance in percent, such as 25%%" % where)
        extra = 0
        if len(values) == 4:
            if values[2] != "extra":
                raise LevelError('%s: write "pattern ID PERCENT%% [extra BYTE]"' % where)
            extra = _integer(values[3], where, "the extra byte", 0, 255)
        record.entries.append((_integer(values[0], where, "the pattern"),
                               _integer(values[1][:-1], where, "the chance", -128, 127), extra))
    else:
        expected = {Pattern: '"layout ROW" or "jellies ID ..."', JellyLayout: '"heights ROW" or "codes ROW"',
                    Group: '"pattern ID PERCENT%"'}[type(record)]
        raise LevelError("%s: %s takes %s" % (where, record.where(), expected))


# --- Checks -------------------------------------------------------------------


def check(course):
    """What the game relies on, beyond what a file can hold at all."""
    jelly_ids = _unique(course.jellies)
    pattern_ids = _unique(course.patterns)
    _unique(course.groups)
    _unique(course.gondolas)
    for jelly in course.jellies:
        _check_jelly(jelly)
    for pattern in course.patterns + course.gondolas:
        _check_pattern(pattern, jelly_ids)
    safe = pattern_ids.get(0)
    if safe is None or safe.layout != b"1" * COLUMNS:
        raise LevelError("pattern 0 must be plain floor (%s): a draw past a group's chances lays it" %
                         ("1" * COLUMNS))
    for group in course.groups:
        where = _where(group)
        if not group.entries:
            raise LevelError("%s: a group needs at least one pattern" % where)
        for pattern, percent, _ in group.entries:
            if pattern not in pattern_ids:
                raise LevelError("%s: there is no pattern %d" % (where, pattern))
            if not 1 <= percent <= 100:
                raise LevelError("%s: the chance of pattern %d is %d%%, not 1%% to 100%%" % (where, pattern, percent))
        total = sum(percent for _, percent, _ in group.entries)
        if total != 100:
            raise LevelError("%s: the chances add up to %d%%, not 100%%" % (where, total))


def _unique(records):
    by_id = {}
    for record in records:
        if record.id in by_id:
            raise LevelError("%s is defined twice" % record.where())
        by_id[record.id] = record
    return by_id


def _where(record):
    return "%s (%s)" % (record.where(), record.line) if hasattr(record, "line") else record.where()


def _check_pattern(pattern, jelly_ids):
    where = _where(pattern)
    if pattern.layout is None:
        raise LevelError("%s: a %s needs a layout line" % (where, pattern.kind))
    if len(pattern.layout) != COLUMNS:
        raise LevelError("%s: the layout has %d columns, not %d" % (where, len(pattern.layout), COLUMNS))
    wrong = sorted(set(chr(b) for b in pattern.layout) - set(LAYOUT_CHARACTERS))
    if wrong:
        raise LevelError("%s: the layout holds %s; columns are one of %s" % (where, "".join(wrong), LAYOUT_CHARACTERS))
    if not pattern.all_jellies and not pattern.jellies:
        raise LevelError("%s: \"one\" draws one of its jelly layouts, but it lists none" % where)
    for jelly in pattern.jellies:
        if jelly not in jelly_ids:
            raise LevelError("%s: there is no jelly layout %d" % (where, jelly))


def _check_jelly(jelly):
    where = _where(jelly)
    if jelly.heights is None or jelly.codes is None:
        raise LevelError("%s: a jelly layout needs a heights line and a codes line" % where)
    if not 1 <= len(jelly.heights) <= MAX_SLOTS:
        raise LevelError("%s: it has %d heights, not 1 to %d" % (where, len(jelly.heights), MAX_SLOTS))
    if len(jelly.codes) < len(jelly.heights):
        raise LevelError("%s: it has %d codes for %d heights" % (where, len(jelly.codes), len(jelly.heights)))
    for what, row, allowed in (("heights", jelly.heights, HEIGHT_CHARACTERS), ("codes", jelly.codes, CODE_CHARACTERS)):
        wrong = sorted(set(chr(b) for b in row) - set(allowed))
        if wrong:
            raise LevelError("%s: the %s hold %s; they are made of %s" % (where, what, "".join(wrong), allowed))
    for slot, (height, code) in enumerate(zip(jelly.heights, jelly.codes)):
        # A fever block stands on a line given by a decimal digit only.
        if code == ord("o") and not ord("0") <= height <= ord("9"):
            raise LevelError("%s: the fever block of slot %d needs a height from 0 to 9, not %s" %
                             (where, slot, chr(height)))


# --- Files --------------------------------------------------------------------


def build(text, name="<course>"):
    """{file name: bytes} of a description, after every check."""
    course = parse(text, name)
    check(course)
    return encode(course)


def dump(files):
    """The description of {file name: bytes}."""
    return to_text(decode(files))


def read_files(folder):
    files = {}
    for name in FILES:
        path = os.path.join(folder, name)
        if os.path.exists(path):
            with open(path, "rb") as f:
                files[name] = f.read()
    return files


def main(argv=None):
    parser = argparse.ArgumentParser(description="Level-design files from a readable description, and back.")
    commands = parser.add_subparsers(dest="command", required=True)
    make = commands.add_parser("build", help="description to the four files")
    make.add_argument("source")
    make.add_argument("-o", "--output", required=True, help="the folder the files go to")
    show = commands.add_parser("dump", help="the four files to their description")
    show.add_argument("folder")
    show.add_argument("-o", "--output", help="a file for the description (default: standard output)")
    args = parser.parse_args(argv)
    try:
        if args.command == "build":
            with open(args.source, encoding="ascii") as f:
                files = build(f.read(), args.source)
            os.makedirs(args.output, exist_ok=True)
            for file_name, data in files.items():
                with open(os.path.join(args.output, file_name), "wb") as f:
                    f.write(data)
        else:
            text = dump(read_files(args.folder))
            if args.output:
                with open(args.output, "w", encoding="ascii", newline="\n") as f:
                    f.write(text)
            else:
                sys.stdout.write(text)
    except (LevelError, UnicodeDecodeError) as e:
        print("levelc: %s" % e, file=sys.stderr)
        return 1
    except OSError as e:
        print("levelc: %s" % e, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
