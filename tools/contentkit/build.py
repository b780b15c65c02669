"""Building sources into a resource root: one source at a time (what the
build system runs per source), everything at once, and pruning files that
no source makes any more."""

import importlib
import os
import shutil
import tempfile

from .errors import ContentError
from .palette import Palette
from .sources import Source, check_unique_outputs, discover, imported_content_files

# The module that builds each kind, imported when a source of the kind is
# built: the build system starts one process per source, and most of them
# need neither the sound synthesiser nor the font renderer.
BUILDERS = {
    "sheets": "sheets",
    "images": "images",
    "textures": "images",
    "testimages": "images",
    "fonts": "fonts",
    "sounds": "sounds",
    "animations": "animations",
    "particles": "particles",
    "data": "datatables",
    "scenes": "scenes",
    "strings": "strings",
    "levels": "levels",
}


def builder(kind):
    return importlib.import_module("." + BUILDERS[kind], __package__).build


class Context:
    """What every builder may read besides its own source."""

    def __init__(self, content_dir):
        self.content_dir = os.path.abspath(content_dir)
        self.palette_path = os.path.join(self.content_dir, "palette.json")
        self._palette = None

    @property
    def palette(self):
        if self._palette is None:
            self._palette = Palette.load(self.palette_path)
        return self._palette


def write_file(path, data):
    """Replaces path with data in one step, so a reader never sees half a file."""
    folder = os.path.dirname(path)
    os.makedirs(folder, exist_ok=True)
    handle, temporary = tempfile.mkstemp(dir=folder, prefix=".tmp-")
    try:
        with os.fdopen(handle, "wb") as f:
            f.write(data)
        os.chmod(temporary, 0o644)
        os.replace(temporary, path)
    except BaseException:
        if os.path.exists(temporary):
            os.unlink(temporary)
        raise


def _escape(path):
    return path.replace("\\", "\\\\").replace(" ", "\\ ").replace("#", "\\#").replace("$", "$$")


def build_source(path, content_dir, root, depfile=None, record=None, context=None):
    """Builds one source into root; returns the files written (relative).
    Nothing is written when the source is refused."""
    source = Source(content_dir, path)
    check_unique_outputs(discover(content_dir))
    context = context or Context(content_dir)
    result = builder(source.kind)(source, context)
    missing = [name for name in source.outputs if name not in result.files]
    if missing:
        raise ContentError(source.path, "the builder made no %s" % ", ".join(missing))
    written = sorted(result.files)
    for name in written:
        write_file(os.path.join(root, name), result.files[name])
    if record:
        write_file(record, ("\n".join(written) + "\n").encode("utf-8"))
    if depfile:
        dependencies = [source.path] + result.dependencies + imported_content_files(content_dir)
        unique = sorted(set(os.path.abspath(d) for d in dependencies))
        target = os.path.abspath(os.path.join(root, source.outputs[0]))
        text = "%s: %s\n" % (_escape(target), " \\\n  ".join(_escape(d) for d in unique))
        write_file(depfile, text.encode("utf-8"))
    return written


def build_all(content_dir, root):
    """Builds every source; returns {source path: files written}."""
    context = Context(content_dir)
    built = {}
    for source in discover(content_dir):
        built[source.path] = build_source(source.path, content_dir, root, context=context)
    link_editions(root)
    return built


# The other edition reads its sheets, pictures and fonts from folders of its
# own; it shows the same drawings, so its folders name ours.
EDITION_FOLDERS = {"messenger_HD": "iphone_HD", "messenger_SD": "iphone_SD"}


def link_editions(root):
    """Makes each of the other edition's folders a link to ours (kept as they are when right)."""
    for folder, target in EDITION_FOLDERS.items():
        path = os.path.join(root, folder)
        if os.path.islink(path) and os.readlink(path) == target:
            continue
        if os.path.islink(path) or os.path.isfile(path):
            os.unlink(path)
        elif os.path.isdir(path):
            shutil.rmtree(path)
        os.symlink(target, path)


def record_path(records_dir, source):
    return os.path.join(records_dir, source.kind, source.name + ".outputs")


def prune(content_dir, root, records_dir=None):
    """Deletes files under root that no current source makes; returns them."""
    keep = set()
    for source in discover(content_dir):
        keep.update(source.outputs)
        if records_dir:
            try:
                with open(record_path(records_dir, source), encoding="utf-8") as f:
                    keep.update(line.strip() for line in f if line.strip())
            except OSError:
                pass
    removed = []
    for folder, subfolders, files in os.walk(root, topdown=False):
        for name in files:
            if folder == root and name in EDITION_FOLDERS:
                continue  # a link whose folder is not made yet
            path = os.path.join(folder, name)
            relative = os.path.relpath(path, root).replace(os.sep, "/")
            if relative not in keep:
                os.unlink(path)
                removed.append(relative)
        if folder != root and not os.listdir(folder):
            os.rmdir(folder)
    link_editions(root)
    return sorted(removed)
