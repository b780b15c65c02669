"""The magenta and yellow fever theme's three background layers."""

import _theme

SETTINGS = _theme.BACKGROUND_SETTINGS


def frames():
    return _theme.background_frames("fever", "theme_fever")
