"""The magenta and yellow fever theme's platforms and obstacles."""

import _theme


def frames():
    return _theme.course_frames("fever", "theme_fever")
