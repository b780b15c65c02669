"""The download-module screen: the stored and the server's revision of the
balancing data and of the sounds (the screen's own buttons sit below each
pair, at (10, 210) and (10, 100))."""

from _test_screen import screen
from screen_kit import text


def pair(heading, y, current, head):
    return [text(heading, 14, 10, y, at=(0, 0.5), tint="jelly_yellow"),
            text("Stored", 12, 24, y - 22, at=(0, 0.5)),
            text("-", 12, 120, y - 22, at=(0, 0.5), member=current),
            text("Server", 12, 24, y - 42, at=(0, 0.5)),
            text("-", 12, 120, y - 42, at=(0, 0.5), member=head)]


def document():
    return screen("Download module", pair("Balancing data", 292, "labelBraskCurrentRevision", "labelBraskHeadRevision") +
                  pair("Sounds", 182, "labelSoundCurrentRevision", "labelSoundHeadRevision"))
