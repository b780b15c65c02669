"""Scene files, compiled by tools/scenec.py. Before compiling, every sprite
frame, picture, bitmap font and scene file that the description names is
looked up among the content sources, so a typo fails here and not on screen.
A ".py" source defines document() returning the same description as a
".json" one, for layouts that are easier to compute than to write out."""

import os
import sys

from .errors import ContentError
from .output import Result
from .sources import DEFAULT_DIR, find_source, load_description, load_sheet

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
import scenec  # noqa: E402

TYPE_NAMES = {code: name for name, code in scenec.PROPERTY_TYPES.items()}


def _stem(name, extension):
    base = name[: -len(extension)] if name.endswith(extension) else name
    return base


class References:
    """Checks the names a scene uses against the content sources."""

    def __init__(self, context, source):
        self.context = context
        self.source = source
        self.sheets = {}
        self.dependencies = []

    def _fail(self, where, message):
        raise ContentError(self.source, "%s: %s" % (where, message))

    def picture(self, name, where):
        stem = _stem(name, ".png")
        for kind in ("images", "textures"):
            path = find_source(self.context.content_dir, kind, stem)
            if path is not None:
                return
        self._fail(where, "picture %r has no source in content/images or content/textures" % name)

    def frame(self, sheet, frame, where):
        if sheet == "":
            self.picture(frame, where)
            return
        stem = _stem(sheet, ".plist")
        if stem not in self.sheets:
            path = find_source(self.context.content_dir, "sheets", stem)
            if path is None:
                self._fail(where, "sheet %r has no source in content/sheets" % sheet)
            self.sheets[stem] = {f.name for f in load_sheet(path)[1]}
            self.dependencies.append(path)
        if frame not in self.sheets[stem]:
            self._fail(where, "frame %r is not in sheet %s" % (frame, sheet))

    def font(self, name, where):
        path = find_source(self.context.content_dir, "fonts", _stem(name, ".fnt"))
        if path is None:
            self._fail(where, "bitmap font %r has no source in content/fonts" % name)
        self.dependencies.append(path)

    def scene(self, name, where):
        if find_source(self.context.content_dir, "scenes", _stem(name, ".gebi")) is None:
            self._fail(where, "scene file %r has no source in content/scenes" % name)

    def value(self, kind, value, where):
        if not isinstance(value, (str, list)):
            return
        if kind == "SpriteFrame" and isinstance(value, list) and len(value) == 2:
            self.frame(value[0], value[1], where)
        elif kind == "Texture" and isinstance(value, str) and value:
            self.picture(value, where)
        elif kind == "FntFile" and isinstance(value, str) and value:
            self.font(value, where)
        elif kind == "GEBFile" and isinstance(value, str) and value:
            self.scene(value, where)

    def node(self, node, where):
        if not isinstance(node, dict):
            return
        where = "%s/%s" % (where, node.get("class", "?"))
        for group in ("properties", "extraProperties"):
            for prop in node.get(group) or []:
                if not isinstance(prop, dict) or "raw" in prop:
                    continue
                kind = TYPE_NAMES.get(prop.get("type"), prop.get("type"))
                label = "%s %s" % (where, prop.get("name"))
                value = prop.get("value")
                if kind == "GEBFile" and isinstance(value, dict):
                    self.node(value.get("document", {}).get("root"), label)
                else:
                    self.value(kind, value, label)
        for timeline in (node.get("animated") or {}).values():
            for name, prop in (timeline or {}).items():
                if not isinstance(prop, dict):
                    continue
                kind = TYPE_NAMES.get(prop.get("type"), prop.get("type"))
                for keyframe in prop.get("keyframes") or []:
                    if isinstance(keyframe, dict):
                        self.value(kind, keyframe.get("value"), "%s %s keyframe" % (where, name))
        for child in node.get("children") or []:
            self.node(child, where)


def build(source, context):
    document = load_description(source.path, "document")
    if not isinstance(document, dict):
        raise ContentError(source.path, "a scene description is an object with a \"root\" node")
    references = References(context, source.path)
    references.node(document.get("root"), "root")
    try:
        data, subfiles = scenec.compile_document(document)
    except scenec.SceneError as e:
        raise ContentError(source.path, str(e))
    files = {"%s/%s.gebi" % (DEFAULT_DIR, source.name): data}
    for name, blob in subfiles.items():
        files["%s/%s" % (DEFAULT_DIR, name)] = blob
    return Result(files, dependencies=references.dependencies + [scenec.__file__])
