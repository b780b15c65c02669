"""What lies where: the source folders of content/, the files each source
makes in the resource root, and the reading of drawn sources (sheets,
images, textures) into frames."""

import importlib.util
import json
import os
import sys

from PIL import Image

from .canvas import HD_SCALE, SUPERSAMPLE, Canvas, reduce
from .errors import ContentError
from .style import draw_shapes

HD_DIR = "iphone_HD"
SD_DIR = "iphone_SD"
DEFAULT_DIR = "default"
SOUND_DIR = DEFAULT_DIR + "/SoundData"
# Pictures the game names with this folder in front ("iphone_SD_Test/x.png").
TEST_SD_DIR = "iphone_SD_Test"

# The scales each drawn copy is made at, by directory.
SCALES = ((HD_DIR, HD_SCALE), (SD_DIR, 1))

# Kinds whose sources draw single pictures.
PICTURE_KINDS = ("images", "textures", "testimages")

# Source folder -> (file extensions, function of the name giving the outputs
# relative to the resource root). The first output is the main one.
KINDS = {
    "sheets": ((".json", ".py"), lambda n: ["%s/%s.%s" % (d, n, e) for d, _ in SCALES for e in ("plist", "png")]),
    "images": ((".json", ".py"), lambda n: ["%s/%s.png" % (d, n) for d, _ in SCALES]),
    "textures": ((".json", ".py"), lambda n: ["%s/%s.png" % (DEFAULT_DIR, n)]),
    "testimages": ((".json", ".py"), lambda n: ["%s/%s.png" % (TEST_SD_DIR, n)]),
    "fonts": ((".json",), lambda n: ["%s/%s.%s" % (d, n, e) for d, _ in SCALES for e in ("fnt", "png")]),
    "sounds": ((".json",), lambda n: ["%s/%s.ogg" % (SOUND_DIR, n)]),
    "animations": ((".json", ".py"), lambda n: ["%s/%s.plist" % (DEFAULT_DIR, n)]),
    "particles": ((".json",), lambda n: ["%s/%s.plist" % (DEFAULT_DIR, n)]),
    "data": ((".json",), lambda n: ["%s/%s.vkj" % (DEFAULT_DIR, n)]),
    "scenes": ((".json", ".py"), lambda n: ["%s/%s.gebi" % (DEFAULT_DIR, n)]),
    "strings": ((".strings",), lambda n: ["%s/%s.strings" % (DEFAULT_DIR, n)]),
    # One course description makes the four level-design files.
    "levels": ((".level",), lambda n: ["%s/%s" % (DEFAULT_DIR, f) for f in
                                       ("PlatformData.txt", "JellyData.txt", "GroupData.txt", "GondolaData.txt")]),
}


class Source:
    """One source file of content/."""

    def __init__(self, content_dir, path):
        self.content_dir = os.path.abspath(content_dir)
        self.path = os.path.abspath(path)
        self.kind = os.path.basename(os.path.dirname(self.path))
        self.name, self.extension = os.path.splitext(os.path.basename(self.path))
        if any(ch.isspace() for ch in self.name):
            raise ContentError(self.path, "a source's name may not contain blanks")
        if self.kind not in KINDS or self.extension not in KINDS[self.kind][0]:
            raise ContentError(self.path, "not a content source: sources are content/<kind>/<name>.<ext> with "
                               "kinds %s" % ", ".join(sorted(KINDS)))

    @property
    def picture_names(self):
        """The pictures an image source makes: its own name, or the names a
        script's PICTURES gives (one source for a family of pictures)."""
        if self.kind not in PICTURE_KINDS or self.extension != ".py":
            return [self.name]
        return sorted(load_pictures(self.path))

    @property
    def outputs(self):
        made = KINDS[self.kind][1]
        return [output for name in self.picture_names for output in made(name)]

    def __repr__(self):
        return "Source(%r)" % self.path


def discover(content_dir):
    """Every source in content_dir, in a fixed order. Files whose names start
    with '_' or '.' are helpers, not sources."""
    found = []
    for kind in sorted(KINDS):
        folder = os.path.join(content_dir, kind)
        if not os.path.isdir(folder):
            continue
        for entry in sorted(os.listdir(folder)):
            stem, extension = os.path.splitext(entry)
            if entry.startswith(("_", ".")) or extension not in KINDS[kind][0]:
                continue
            found.append(Source(content_dir, os.path.join(folder, entry)))
    return found


def check_unique_outputs(sources):
    """Two sources that would write the same file are refused."""
    owners = {}
    for source in sources:
        for output in source.outputs:
            if output in owners:
                raise ContentError(source.path, "makes %s, which %s makes too" % (output, owners[output].path))
            owners[output] = source


def read_json(path):
    """A JSON file whose objects may not repeat a key."""
    def no_repeats(pairs):
        seen = {}
        for key, value in pairs:
            if key in seen:
                raise ContentError(path, "key %r appears twice in one object" % key)
            seen[key] = value
        return seen

    try:
        with open(path, encoding="utf-8") as f:
            return json.load(f, object_pairs_hook=no_repeats)
    except OSError as e:
        raise ContentError(path, "cannot read: %s" % e.strerror)
    except ValueError as e:
        raise ContentError(path, "not valid JSON: %s" % e)


# The folders load_script put on the module path.
_script_folders = set()
# The data files scripts read through read_script_data since the last forget_content_modules.
_script_data_files = set()


def load_script(path):
    """Runs a Python source and returns it as a module; its folder's
    '_'-named helpers and the kit (contentkit) are importable."""
    folder = os.path.dirname(path)
    library = os.path.join(os.path.dirname(folder), "lib")
    # The script's own folder first: in one process, scripts of several
    # folders are loaded in turn.
    for extra in (library, folder):
        _script_folders.add(os.path.abspath(extra))
        if extra in sys.path:
            sys.path.remove(extra)
        sys.path.insert(0, extra)
    module_name = "content_source_" + "".join(ch if ch.isalnum() else "_" for ch in path)
    spec = importlib.util.spec_from_file_location(module_name, path)
    module = importlib.util.module_from_spec(spec)
    try:
        spec.loader.exec_module(module)
    except ContentError:
        raise
    except Exception as e:  # noqa: BLE001 - a script's own fault, reported against it
        raise ContentError(path, "the script failed: %s: %s" % (type(e).__name__, e))
    return module


def call_script(source, what, function, *args):
    """Calls a function of a script; its faults are reported against the script."""
    try:
        return function(*args)
    except ContentError:
        raise
    except Exception as e:  # noqa: BLE001 - a script's own fault, reported against it
        raise ContentError(source, "%s failed: %s: %s" % (what, type(e).__name__, e))


def read_script_data(path):
    """A JSON file that a content script reads (a data table, say): it counts
    among the script's files, so a change to it builds the script again."""
    _script_data_files.add(os.path.abspath(path))
    return read_json(path)


def forget_content_modules():
    """Drops the content scripts imported so far (of any content folder), so
    the next import runs them again from the folders then in front."""
    _script_data_files.clear()
    for name, module in list(sys.modules.items()):
        path = getattr(module, "__file__", None)
        if path and (name.startswith("content_source_") or os.path.dirname(os.path.abspath(path)) in _script_folders):
            del sys.modules[name]


def imported_content_files(content_dir):
    """Files of content/ that scripts imported or read (for rebuilds when they change)."""
    root = os.path.abspath(content_dir) + os.sep
    files = {path for path in _script_data_files if path.startswith(root)}
    for module in list(sys.modules.values()):
        path = getattr(module, "__file__", None)
        if path and os.path.abspath(path).startswith(root):
            files.add(os.path.abspath(path))
    return sorted(files)


# --- Drawn frames ---------------------------------------------------------------


class Frame:
    """A named picture of width x height points, drawn by a function of a
    Canvas or taken from a PNG source drawn at 2x."""

    def __init__(self, source, name, size=None, draw=None, shapes=None, image=None):
        self.source = source
        self.name = name
        self.draw = draw
        self.shapes = shapes
        self.image_path = image
        if not isinstance(name, str) or not name:
            raise ContentError(source, "a frame needs a name")
        if sum(x is not None for x in (draw, shapes, image)) != 1:
            raise ContentError(source, "frame %r needs exactly one of \"draw\", \"shapes\" or \"image\"" % name)
        if image is None:
            if not (isinstance(size, (list, tuple)) and len(size) == 2 and
                    all(isinstance(v, (int, float)) and v > 0 and float(v).is_integer() for v in size)):
                raise ContentError(source, "frame %r needs a \"size\" of two whole, positive point values" % name)
            self.width, self.height = int(size[0]), int(size[1])

    def render(self, palette, scale=1):
        """{pixels per point: image} for the HD and SD copies; `scale` draws
        the frame that many times larger."""
        if self.image_path is not None:
            return self._from_png(scale)
        canvas = Canvas(self.width, self.height, palette, self.source, ppp=HD_SCALE * SUPERSAMPLE * scale)
        if self.draw is not None:
            call_script(self.source, "drawing frame %r" % self.name, self.draw, canvas)
        else:
            draw_shapes(canvas, self.shapes)
        copies = canvas.at_scales([ppp * scale for _, ppp in SCALES])
        return {ppp: copies[ppp * scale] for _, ppp in SCALES}

    def _from_png(self, scale):
        path = os.path.join(os.path.dirname(self.source), self.image_path)
        try:
            with Image.open(path) as picture:
                image = picture.convert("RGBA")
        except OSError as e:
            raise ContentError(self.source, "frame %r: cannot read %s: %s" % (self.name, self.image_path, e))
        if image.width % HD_SCALE or image.height % HD_SCALE:
            raise ContentError(self.source, "frame %r: %s is drawn at 2x, so its size must be even, not %dx%d" %
                               (self.name, self.image_path, image.width, image.height))
        if scale != 1:
            image = image.resize((image.width * scale, image.height * scale), Image.NEAREST)
        return {HD_SCALE: image, 1: reduce(image, HD_SCALE)}

    def files(self):
        if self.image_path is None:
            return []
        return [os.path.abspath(os.path.join(os.path.dirname(self.source), self.image_path))]


def _frame_from_description(path, item, index):
    if not isinstance(item, dict):
        raise ContentError(path, "frame %d is not an object" % index)
    unknown = set(item) - {"name", "size", "shapes", "image"}
    if unknown:
        raise ContentError(path, "frame %d has unknown keys: %s" % (index, ", ".join(sorted(unknown))))
    return Frame(path, item.get("name"), item.get("size"), shapes=item.get("shapes"), image=item.get("image"))


SHEET_SETTINGS = {"maxSize": 2048, "rotate": True, "trim": True, "padding": 2, "scale": 1, "contentScaled": False}


def load_sheet(path):
    """(settings, frames) of a sheet source, without drawing anything."""
    if path.endswith(".py"):
        module = load_script(path)
        settings = dict(getattr(module, "SETTINGS", {}))
        if not callable(getattr(module, "frames", None)):
            raise ContentError(path, "a sheet script defines frames() returning its frames")
        items = call_script(path, "frames()", module.frames)
        if not isinstance(items, (list, tuple)):
            raise ContentError(path, "frames() must return a list of frames")
        frames = []
        for index, item in enumerate(items):
            if isinstance(item, Frame):
                frames.append(item)
            elif isinstance(item, dict):
                extra = set(item) - {"name", "size", "draw", "shapes", "image"}
                if extra:
                    raise ContentError(path, "frame %d has unknown keys: %s" % (index, ", ".join(sorted(extra))))
                frames.append(Frame(path, item.get("name"), item.get("size"), draw=item.get("draw"),
                                    shapes=item.get("shapes"), image=item.get("image")))
            else:
                raise ContentError(path, "frame %d is neither a dict nor a Frame" % index)
    else:
        description = read_json(path)
        if not isinstance(description, dict):
            raise ContentError(path, "a sheet is an object with \"frames\"")
        settings = {k: v for k, v in description.items() if k != "frames"}
        frames = [_frame_from_description(path, item, i) for i, item in enumerate(description.get("frames", []))]
    unknown = set(settings) - set(SHEET_SETTINGS)
    if unknown:
        raise ContentError(path, "unknown sheet settings: %s (known: %s)" % (
            ", ".join(sorted(unknown)), ", ".join(sorted(SHEET_SETTINGS))))
    merged = dict(SHEET_SETTINGS)
    merged.update(settings)
    if not isinstance(merged["maxSize"], int) or merged["maxSize"] < 1:
        raise ContentError(path, "\"maxSize\" must be a positive whole number of pixels")
    if not isinstance(merged["scale"], int) or merged["scale"] < 1:
        raise ContentError(path, "\"scale\" must be a positive whole number")
    if not isinstance(merged["contentScaled"], bool):
        raise ContentError(path, "\"contentScaled\" must be true or false")
    if merged["trim"] not in (True, False, "margin"):
        raise ContentError(path, "\"trim\" must be true, false or \"margin\"")
    if not frames:
        raise ContentError(path, "a sheet needs at least one frame")
    seen = set()
    for frame in frames:
        if frame.name in seen:
            raise ContentError(path, "frame name %r used twice" % frame.name)
        seen.add(frame.name)
    return merged, frames


def load_pictures(path):
    """The Frames of an image or texture source, by picture name."""
    if path.endswith(".py"):
        module = load_script(path)
        pictures = getattr(module, "PICTURES", None)
        if pictures is not None:
            if not isinstance(pictures, dict) or not pictures or not all(
                    isinstance(name, str) and isinstance(entry, tuple) and len(entry) == 2 and callable(entry[1])
                    for name, entry in pictures.items()):
                raise ContentError(path, "PICTURES maps each picture's name to ((width, height), draw)")
            return {name: Frame(path, name, size, draw=draw) for name, (size, draw) in pictures.items()}
        if not callable(getattr(module, "draw", None)) or not hasattr(module, "SIZE"):
            raise ContentError(path, "an image script defines SIZE = (width, height) and draw(canvas), "
                               "or PICTURES")
        name = os.path.splitext(os.path.basename(path))[0]
        return {name: Frame(path, os.path.basename(path), module.SIZE, draw=module.draw)}
    description = read_json(path)
    if not isinstance(description, dict):
        raise ContentError(path, "an image is an object with \"size\" and \"shapes\", or \"image\"")
    unknown = set(description) - {"size", "shapes", "image"}
    if unknown:
        raise ContentError(path, "unknown keys: %s" % ", ".join(sorted(unknown)))
    name = os.path.splitext(os.path.basename(path))[0]
    return {name: Frame(path, os.path.basename(path), description.get("size"), shapes=description.get("shapes"),
                        image=description.get("image"))}


def load_description(path, function):
    """The description of a JSON source, or what a Python source's
    `function`() returns (the same object, built by code)."""
    if not path.endswith(".py"):
        return read_json(path)
    module = load_script(path)
    if not callable(getattr(module, function, None)):
        raise ContentError(path, "a script source defines %s() returning its description" % function)
    return call_script(path, "%s()" % function, getattr(module, function))


def find_source(content_dir, kind, name):
    """The source of `kind` named `name` (any extension), or None; for
    pictures also a script whose PICTURES makes `name`."""
    for extension in KINDS[kind][0]:
        path = os.path.join(content_dir, kind, name + extension)
        if os.path.isfile(path):
            return os.path.abspath(path)
    if kind in PICTURE_KINDS:
        folder = os.path.join(content_dir, kind)
        for entry in sorted(os.listdir(folder)) if os.path.isdir(folder) else []:
            if entry.endswith(".py") and not entry.startswith(("_", ".")):
                path = os.path.join(folder, entry)
                if name in Source(content_dir, path).picture_names:
                    return os.path.abspath(path)
    return None
