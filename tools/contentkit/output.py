"""Byte forms of the files the builders make."""

import io
import plistlib


def png_bytes(image):
    out = io.BytesIO()
    image.save(out, format="PNG")
    return out.getvalue()


def plist_bytes(value):
    return plistlib.dumps(value, fmt=plistlib.FMT_XML, sort_keys=True)


def number_text(value):
    """A number as short as it reads back exactly: 2 rather than 2.0."""
    value = float(value)
    return str(int(value)) if value.is_integer() else repr(value)


def brace_point(x, y):
    return "{%s,%s}" % (number_text(x), number_text(y))


def brace_rect(x, y, w, h):
    return "{%s,%s}" % (brace_point(x, y), brace_point(w, h))


class Result:
    """What one source makes: files by path relative to the resource root,
    and the files (besides the source) it was made from."""

    def __init__(self, files=None, dependencies=None):
        self.files = dict(files or {})
        self.dependencies = list(dependencies or [])
