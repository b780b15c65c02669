"""The green meadow theme's platforms and obstacles."""

import _theme


def frames():
    return _theme.course_frames("meadow", "theme_meadow")
