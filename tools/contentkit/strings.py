"""Text tables (".strings"): the game's translated texts, one entry a line,
  "key" = "text";
written to the root as they stand. The builder only checks them, so a slip
is caught here rather than shown in the game as an untranslated key: every
line is an entry, a blank line or a comment (a line starting with //, or
/* ... */ over whole lines), keys are unique once blanks are dropped (the
game drops them), and the file is UTF-8 without NUL characters."""

import re

from .errors import ContentError
from .output import Result
from .sources import DEFAULT_DIR

ENTRY = re.compile(r'^\s*"([^"]*)"\s*=\s*"(.*)"\s*;\s*$')
BLANKS = re.compile(r"[ \t\r\n]")


def build(source, context):
    with open(source.path, "rb") as f:
        data = f.read()
    try:
        text = data.decode("utf-8")
    except UnicodeDecodeError as error:
        raise ContentError(source.path, "not UTF-8 (byte %d)" % error.start)
    if "\0" in text:
        raise ContentError(source.path, "holds a NUL character, where the game stops reading")
    keys = {}
    in_comment = False
    for number, line in enumerate(text.split("\n"), 1):
        stripped = line.strip()
        if in_comment:
            in_comment = "*/" not in stripped
            if not in_comment and not stripped.endswith("*/"):
                raise ContentError(source.path, "line %d: text after the end of a comment" % number)
            continue
        if not stripped or stripped.startswith("//"):
            continue
        if stripped.startswith("/*"):
            in_comment = "*/" not in stripped[2:]
            if not in_comment and not stripped.endswith("*/"):
                raise ContentError(source.path, "line %d: text after the end of a comment" % number)
            continue
        match = ENTRY.match(line)
        if match is None:
            raise ContentError(source.path, 'line %d is not "key" = "text";' % number)
        key = BLANKS.sub("", match.group(1))
        if not key:
            raise ContentError(source.path, "line %d: the key is empty" % number)
        if key in keys:
            raise ContentError(source.path,
                               "line %d: the key %r is given on line %d already" % (number, key, keys[key]))
        keys[key] = number
    if in_comment:
        raise ContentError(source.path, "a comment is not closed")
    if not keys:
        # The game would read an empty table again at every label.
        raise ContentError(source.path, "holds no entry")
    return Result({"%s/%s.strings" % (DEFAULT_DIR, source.name): data})
