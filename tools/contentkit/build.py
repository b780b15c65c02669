"""Building sources into a resource root: one source at a time (what the
build system runs per source), everything at once, and pruning files that
no source makes any more."""

import importlib
import multiprocessing
import os
import shutil
import tempfile

from .errors import ContentError
from .palette import Palette
from .sources import Source, check_unique_outputs, discover, forget_content_modules, imported_content_files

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


# The files every build reads besides its own sources: a change to any of
# them makes every source out of date.
KIT_DIR = os.path.dirname(os.path.abspath(__file__))
TOOLS_DIR = os.path.dirname(KIT_DIR)


def kit_files():
    files = [os.path.join(KIT_DIR, name) for name in sorted(os.listdir(KIT_DIR)) if name.endswith(".py")]
    return files + [os.path.join(TOOLS_DIR, name) for name in ("content.py", "scenec.py", "levelc.py")]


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


def _unescape(text):
    out = []
    i = 0
    while i < len(text):
        if text[i] == "\\" and i + 1 < len(text):
            out.append(text[i + 1])
            i += 2
        elif text.startswith("$$", i):
            out.append("$")
            i += 2
        else:
            out.append(text[i])
            i += 1
    return "".join(out)


def write_depfile(path, target, dependencies):
    unique = sorted(set(os.path.abspath(d) for d in dependencies))
    text = "%s: %s\n" % (_escape(os.path.abspath(target)), " \\\n  ".join(_escape(d) for d in unique))
    write_file(path, text.encode("utf-8"))


def read_depfile(path):
    """The files a depfile written by build_source names after its target."""
    with open(path, encoding="utf-8") as f:
        text = f.read()
    _, separator, rest = text.partition(": ")
    if not separator:
        return []
    return [_unescape(entry.strip()) for entry in rest.split(" \\\n") if entry.strip()]


def build_source(path, content_dir, root, depfile=None, record=None, context=None, checked=False):
    """Builds one source into root; returns the files written (relative).
    Nothing is written when the source is refused. `checked` skips the
    check that no two sources make one file (done once for many builds)."""
    source = Source(content_dir, path)
    if not checked:
        check_unique_outputs(discover(content_dir))
    context = context or Context(content_dir)
    # The content scripts a previous source imported are imported afresh, so
    # that the depfile names exactly the ones this source reads.
    forget_content_modules()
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
        write_depfile(depfile, os.path.join(root, source.outputs[0]), dependencies)
    return written


def build_all(content_dir, root):
    """Builds every source; returns {source path: files written}."""
    context = Context(content_dir)
    sources = discover(content_dir)
    check_unique_outputs(sources)
    built = {}
    for source in sources:
        built[source.path] = build_source(source.path, content_dir, root, context=context, checked=True)
    link_editions(root)
    return built


def depfile_path(records_dir, source):
    return os.path.join(records_dir, source.kind, source.name + ".d")


def is_up_to_date(source, root, records_dir, kit_time):
    """Whether the files the source made are still what it would make: each
    is there, and nothing it was made from changed since."""
    try:
        built_at = os.stat(record_path(records_dir, source)).st_mtime_ns
        dependencies = read_depfile(depfile_path(records_dir, source))
        for output in source.outputs:
            os.stat(os.path.join(root, output))
        if kit_time > built_at:
            return False
        return all(os.stat(d).st_mtime_ns <= built_at for d in dependencies)
    except (OSError, ValueError):
        return False


class _Job:
    """Builds one source in a worker: (source path, error text or None)."""

    def __init__(self, content_dir, root, records_dir):
        self.content_dir = content_dir
        self.root = root
        self.records_dir = records_dir
        self.context = None

    def __call__(self, path):
        if self.context is None:
            self.context = Context(self.content_dir)
        source = Source(self.content_dir, path)
        try:
            build_source(path, self.content_dir, self.root, depfile=depfile_path(self.records_dir, source),
                         record=record_path(self.records_dir, source), context=self.context, checked=True)
        except ContentError as e:
            return path, str(e)
        return path, None


def default_jobs():
    try:
        cores = len(os.sched_getaffinity(0))
    except AttributeError:
        cores = os.cpu_count() or 1
    return max(1, min(4, cores))


def update(content_dir, root, records_dir, jobs=None, depfile=None, stamp=None):
    """Builds, in this process and a few forked from it, every source that is
    out of date (see is_up_to_date), deletes what no source makes any more,
    and returns (sources built, errors as "<source file>: <why>"). The kit is
    imported once, before the workers start. With errors nothing else is
    written; otherwise `depfile` names everything the sources were made
    from, as the dependencies of `stamp`, which is written last."""
    sources = discover(content_dir)
    check_unique_outputs(sources)
    kit = kit_files()
    kit_time = max(os.stat(f).st_mtime_ns for f in kit if os.path.exists(f))
    stale = [s.path for s in sources if not is_up_to_date(s, root, records_dir, kit_time)]
    for kind in sorted(set(BUILDERS.values())):
        importlib.import_module("." + kind, __package__)
    job = _Job(content_dir, root, records_dir)
    jobs = min(jobs or default_jobs(), len(stale))
    if jobs > 1:
        with multiprocessing.get_context("fork").Pool(jobs) as pool:
            outcomes = list(pool.imap_unordered(job, stale))
    else:
        outcomes = [job(path) for path in stale]
    errors = sorted(error for _, error in outcomes if error is not None)
    if errors:
        return sorted(path for path, error in outcomes if error is None), errors
    prune(content_dir, root, records_dir)
    if depfile and stamp:
        everything = set(kit)
        for source in sources:
            everything.update(read_depfile(depfile_path(records_dir, source)))
        write_depfile(depfile, stamp, everything)
        write_file(stamp, b"")
    return sorted(stale), []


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
