"""The purple-orange dusk theme's three background layers."""

import _theme

SETTINGS = _theme.BACKGROUND_SETTINGS


def frames():
    return _theme.background_frames("dusk", "theme_dusk")
