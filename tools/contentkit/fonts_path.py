"""Where Debian's TrueType fonts are installed."""

import glob
import os

FONT_DIRECTORIES = ("/usr/share/fonts/truetype", "/usr/share/fonts/opentype", "/usr/share/fonts")


def find_font(name):
    """The path of the font file named name (with or without '.ttf'), or None."""
    file_name = name if name.endswith((".ttf", ".otf")) else name + ".ttf"
    for directory in FONT_DIRECTORIES:
        matches = sorted(glob.glob(os.path.join(directory, "**", file_name), recursive=True))
        if matches:
            return matches[0]
    return None
