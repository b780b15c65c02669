"""The purple-orange dusk theme's platforms and obstacles."""

import _theme


def frames():
    return _theme.course_frames("dusk", "theme_dusk")
