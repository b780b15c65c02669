#!/usr/bin/env python3
"""Checks that includes go one way down the layers.

Layers, lowest first: the platform-neutral interfaces (engine/platform), the
core (engine/core), the renderer (engine/render), the extensions
(engine/extensions), the game (game/) and the programs (app/, bench/). The
Linux implementation of the interfaces (engine/platform/linux) stands on the
core and the interfaces only, and nothing portable includes it.

The game's folders stand on floors of their own, lowest first: foundation;
net and course; runner; account; run; shop; screens; devscreens; app. A game
folder includes its own headers, those of the folders on lower floors and the
engine's (never engine/platform/linux); a folder on no floor is a fault, so a
new one is placed before it is used.

Every quoted include must name an existing project file by its path from the
project root. The third-party headers of the platform (SDL, EGL, libcurl,
FreeType, fontconfig, libpng, libjpeg, OpenSSL) appear only in engine/platform/linux
and the programs (app/, and bench/, whose peers draw with SDL2 and whose
driver experiments make EGL surfaces); libxml2 only in engine/platform/linux
and app/; GLES2 only from the renderer up. Tests may
include any project header (they drive the platform to set up GL and input),
but their includes too must name their folder.

Usage: check_layers.py PROJECT_ROOT. Prints one line per fault; exits 1 when
there is any.
"""

import os
import re
import sys

CORE = "engine/core"
PLATFORM = "engine/platform"
LINUX = "engine/platform/linux"
RENDER = "engine/render"
EXTENSIONS = "engine/extensions"
GAME = "game"
APP = "app"
BENCH = "bench"
TESTS = "tests"

# The game's folders, lowest floor first; folders on one floor do not include each other.
GAME_FLOORS = (
    ("foundation",),
    ("net", "course"),
    ("runner",),
    ("account",),
    ("run",),
    ("shop",),
    ("screens",),
    ("devscreens",),
    ("app",),
)
ENGINE_UNDER_GAME = {EXTENSIONS, RENDER, CORE, PLATFORM}

# The folders whose headers each layer may include (besides its own).
MAY_INCLUDE = {
    CORE: {CORE, PLATFORM},
    PLATFORM: {PLATFORM},
    LINUX: {LINUX, PLATFORM, CORE},
    RENDER: {RENDER, CORE, PLATFORM},
    EXTENSIONS: {EXTENSIONS, RENDER, CORE, PLATFORM},
    APP: None,    # anything
    BENCH: None,
    TESTS: None,
}
for floor, folders in enumerate(GAME_FLOORS):
    below = {f"{GAME}/{name}" for lower in GAME_FLOORS[:floor] for name in lower}
    for name in folders:
        MAY_INCLUDE[f"{GAME}/{name}"] = below | {f"{GAME}/{name}"} | ENGINE_UNDER_GAME

# Third-party headers by family, and the layers that may include each.
PLATFORM_LIBRARIES = re.compile(
    r"^(SDL\w*\.h|SDL2/|EGL/|KHR/|curl/|ft2build\.h|freetype/|fontconfig/|png\.h|pngconf\.h|"
    r"jpeglib\.h|jerror\.h|jconfig\.h|jmorecfg\.h|openssl/)")
GLES = re.compile(r"^GLES\d?/")
LIBXML = re.compile(r"^libxml/")
FREETYPE_MACRO = re.compile(r"^FT_\w+$")
THIRD_PARTY_ALLOWED = {
    "platform libraries": {LINUX, APP, BENCH},
    "libxml2": {LINUX, APP},
    "GLES2": {LINUX, RENDER, EXTENSIONS, GAME, APP, BENCH},
}

SOURCE_EXTENSIONS = (".h", ".hpp", ".c", ".cpp")
INCLUDE = re.compile(r'^\s*#\s*include\s*(?:"([^"]+)"|<([^>]+)>|([A-Z_][A-Z0-9_]*))')


def layer_of(path):
    """The layer a project path belongs to (game/<folder> within the game), or None outside the layers."""
    for layer in (LINUX, PLATFORM, CORE, RENDER, EXTENSIONS):
        if path == layer or path.startswith(layer + "/"):
            return layer
    parts = path.split("/")
    if parts[0] == GAME:
        return f"{GAME}/{parts[1]}" if len(parts) > 2 else GAME
    return parts[0] if parts[0] in (APP, BENCH, TESTS) else None


def family_of(layer):
    """The layer as the third-party rules name it: every game folder is the game."""
    return GAME if layer is not None and layer.startswith(GAME + "/") else layer


def third_party_family(name):
    if PLATFORM_LIBRARIES.match(name) or FREETYPE_MACRO.match(name):
        return "platform libraries"
    if LIBXML.match(name):
        return "libxml2"
    if GLES.match(name):
        return "GLES2"
    return None


def source_files(root):
    for top in (CORE.split("/")[0], GAME, APP, BENCH, TESTS):
        base = os.path.join(root, top)
        for folder, dirs, files in os.walk(base):
            dirs[:] = sorted(d for d in dirs if not d.startswith("."))
            for name in sorted(files):
                if name.endswith(SOURCE_EXTENSIONS):
                    yield os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/")


def check_file(root, path):
    faults = []
    layer = layer_of(path)
    if family_of(layer) == GAME and layer not in MAY_INCLUDE:
        return [f"{path}: {layer} is on none of the game's floors (GAME_FLOORS in check_layers.py)"]
    allowed = MAY_INCLUDE.get(layer)
    with open(os.path.join(root, path), encoding="utf-8", errors="replace") as source:
        for number, line in enumerate(source, 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            quoted, angled, macro = match.groups()
            where = f"{path}:{number}"
            if quoted is not None:
                if not os.path.isfile(os.path.join(root, quoted)):
                    faults.append(f"{where}: \"{quoted}\" is not a project file named from the root")
                    continue
                target = layer_of(quoted)
                if target is None:
                    faults.append(f"{where}: \"{quoted}\" is outside the layered folders")
                elif allowed is not None and target not in allowed:
                    faults.append(f"{where}: {layer} may not include {target} (\"{quoted}\")")
                continue
            name = angled if angled is not None else macro
            if angled is not None and os.path.isfile(os.path.join(root, angled)) and layer_of(angled):
                faults.append(f"{where}: <{angled}> is a project header; include it in quotes")
                continue
            family = third_party_family(name)
            if family is None or layer == TESTS:
                continue
            if family_of(layer) not in THIRD_PARTY_ALLOWED[family]:
                faults.append(f"{where}: {layer} may not include {family} (<{name}>)")
    return faults


def check_tree(root):
    faults = []
    for path in source_files(root):
        faults.extend(check_file(root, path))
    return faults


def main(argv):
    if len(argv) != 2:
        print("usage: check_layers.py PROJECT_ROOT", file=sys.stderr)
        return 2
    faults = check_tree(argv[1])
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
