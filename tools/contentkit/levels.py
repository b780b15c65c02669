"""The course's level-design files, compiled by tools/levelc.py from one
description: platform patterns, jelly layouts, groups and gondolas."""

import os
import sys

from .errors import ContentError
from .output import Result
from .sources import DEFAULT_DIR

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
import levelc  # noqa: E402


def build(source, context):
    try:
        with open(source.path, encoding="ascii", newline="") as f:
            text = f.read()
    except OSError as e:
        raise ContentError(source.path, "cannot read: %s" % e.strerror)
    except UnicodeDecodeError:
        raise ContentError(source.path, "a course description is ASCII text; write other bytes in notes as \\xHH")
    try:
        files = levelc.build(text, os.path.basename(source.path))
    except levelc.LevelError as e:
        raise ContentError(source.path, str(e))
    return Result({"%s/%s" % (DEFAULT_DIR, name): data for name, data in files.items()},
                  dependencies=[levelc.__file__])
