"""Pieces shared by the other edition's boost shop panels: its sheet and
labels in a font with Hangul (the edition's texts are Korean)."""

from screen_kit import text

KKO = "boost_kko.plist"
HANGUL_FONT = "NanumGothic"


def hangul_text(placeholder, points, x, y, **kwargs):
    """A label whose text the game sets, drawn in the Hangul font."""
    result = text(placeholder, points, x, y, **kwargs)
    for prop in result["properties"]:
        if prop["name"] == "fontName":
            prop["value"] = HANGUL_FONT
    return result
