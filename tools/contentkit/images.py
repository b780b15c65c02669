"""Single pictures: "images" get a 2x copy for the HD directory and a 1x copy
for the SD one; "textures" (particle textures and other pictures whose pixel
size does not matter) get one 2x copy in the default directory;
"testimages" (pictures the game names by their folder) one 1x copy in
iphone_SD_Test."""

from .canvas import HD_SCALE
from .output import Result, png_bytes
from .sources import DEFAULT_DIR, SCALES, TEST_SD_DIR, load_pictures


def build(source, context):
    result = Result(dependencies=[context.palette_path])
    for name, frame in load_pictures(source.path).items():
        copies = frame.render(context.palette)
        result.dependencies += frame.files()
        if source.kind == "textures":
            result.files["%s/%s.png" % (DEFAULT_DIR, name)] = png_bytes(copies[HD_SCALE])
        elif source.kind == "testimages":
            result.files["%s/%s.png" % (TEST_SD_DIR, name)] = png_bytes(copies[1])
        else:
            for directory, ppp in SCALES:
                result.files["%s/%s.png" % (directory, name)] = png_bytes(copies[ppp])
    return result
