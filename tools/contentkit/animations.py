"""Frame-animation files ("<name>_aniinfo.plist"): a base name, the list of
frame names used, and per animation its frame delay and frames by index.
Every frame must be one of the named sheets' frames. A ".py" source defines
animation() returning the same description as a ".json" one."""

from .errors import ContentError
from .output import Result, number_text, plist_bytes
from .sources import DEFAULT_DIR, find_source, load_description, load_sheet

SUFFIX = "_aniinfo"
KEYS = {"name", "sheet", "animations"}


def sheet_frames(context, sheets, source):
    """{frame name: sheet source path} of the named sheets."""
    frames = {}
    paths = []
    for sheet in sheets:
        path = find_source(context.content_dir, "sheets", sheet)
        if path is None:
            raise ContentError(source, "sheet %r has no source in content/sheets" % sheet)
        paths.append(path)
        for frame in load_sheet(path)[1]:
            frames.setdefault(frame.name, path)
    return frames, paths


def build(source, context):
    if not source.name.endswith(SUFFIX):
        raise ContentError(source.path, "animation sources are named <name>%s.json (or .py)" % SUFFIX)
    description = load_description(source.path, "animation")
    if not isinstance(description, dict):
        raise ContentError(source.path, "an animation file is an object with \"name\", \"sheet\" and \"animations\"")
    unknown = set(description) - KEYS
    if unknown:
        raise ContentError(source.path, "unknown keys: %s" % ", ".join(sorted(unknown)))
    name = description.get("name")
    if not isinstance(name, str) or not name:
        raise ContentError(source.path, "\"name\" (the base of the animations' names) is missing")
    sheets = description.get("sheet")
    sheets = [sheets] if isinstance(sheets, str) else sheets
    if not isinstance(sheets, list) or not sheets or not all(isinstance(s, str) for s in sheets):
        raise ContentError(source.path, "\"sheet\" names the sheet (or list of sheets) holding the frames")
    known, sheet_paths = sheet_frames(context, sheets, source.path)
    animations = description.get("animations")
    if not isinstance(animations, list) or not animations:
        raise ContentError(source.path, "\"animations\" must be a non-empty list")

    frame_list = []
    entries = []
    for index, animation in enumerate(animations):
        label = "%s%d" % (name, index)
        if not isinstance(animation, dict) or set(animation) - {"delay", "frames"}:
            raise ContentError(source.path, "animation %s is an object with \"delay\" and \"frames\"" % label)
        delay = animation.get("delay")
        if not isinstance(delay, (int, float)) or isinstance(delay, bool) or delay <= 0:
            raise ContentError(source.path, "animation %s needs a \"delay\" in seconds above 0" % label)
        frames = animation.get("frames")
        if not isinstance(frames, list) or not frames:
            raise ContentError(source.path, "animation %s needs a non-empty list of \"frames\"" % label)
        indices = []
        for frame in frames:
            if frame not in known:
                raise ContentError(source.path, "animation %s: frame %r is not in sheet %s" %
                                   (label, frame, " or ".join(sheets)))
            if frame not in frame_list:
                frame_list.append(frame)
            indices.append(str(frame_list.index(frame)))
        entries.append({"FPS": number_text(delay), "FrameList": indices})
    plist = {"name": name, "framelist": frame_list, "animationlist": entries}
    return Result({"%s/%s.plist" % (DEFAULT_DIR, source.name): plist_bytes(plist)}, dependencies=sheet_paths)
