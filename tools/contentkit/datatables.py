"""Data tables (".vkj"): plain JSON objects of records. The file is the
source's text from its first '{' (a byte-order mark or leading blank would
make the game take the file for an enciphered one), so numbers keep the
exact text they were written with."""

from .errors import ContentError
from .output import Result
from .sources import DEFAULT_DIR, read_json


def build(source, context):
    table = read_json(source.path)
    if not isinstance(table, dict):
        raise ContentError(source.path, "a data table is one JSON object of records")
    for key, record in table.items():
        if not isinstance(record, dict):
            raise ContentError(source.path, "record %r is not an object of fields" % key)
        for field, value in record.items():
            if isinstance(value, (dict, list)):
                raise ContentError(source.path, "record %r field %r holds a %s; fields are texts, numbers, "
                                   "true, false or null" % (key, field, type(value).__name__))
            if isinstance(value, str) and "\0" in value:
                raise ContentError(source.path, "record %r field %r holds a NUL character" % (key, field))
    with open(source.path, "rb") as f:
        data = f.read()
    data = data[data.index(b"{"):]
    return Result({"%s/%s.vkj" % (DEFAULT_DIR, source.name): data})
