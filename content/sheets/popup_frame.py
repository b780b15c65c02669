"""The popups' frames: the large panel of the notices, help and credits (and
one without a title band), the medium one of the short questions, the edges
that lie over a scrolling text, and the marks of the notice kinds."""

from lobby_art import clock, lock, panel, people, social_mark

LARGE = (380, 256)
MEDIUM = (320, 200)
BOUND = (300, 10)


def frame(size, title_band=34):
    # Opaque: a popup's text reads against the popup alone, never against
    # the labels of the screen it opens over.
    return lambda c: panel(c, 0, 0, size[0], size[1], radius=18, title_band=title_band, fill="ui_panel_solid")


def bound(top):
    def draw(c):
        y = 0 if top else 4
        c.rounded_rect(0, y, BOUND[0], 6, 3, "outline")
        c.rounded_rect(20, y + 1.5, BOUND[0] - 40, 1.5, 0.75, "white@25", outline=None)
    return draw


def scroll_back(c):
    c.rounded_rect(1, 1, 318, 158, 10, "outline@55", width=1.5)


def warning(c):
    c.polygon([(24, 3), (46, 42), (2, 42)], "jelly_yellow")
    c.rounded_rect(21.5, 15, 5, 16, 2.5, "outline", outline=None)
    c.circle(24, 36, 2.8, "outline", outline=None)


def offline(c):
    c.circle(24, 24, 21, "metal")
    lock(c, 24, 22, 24, "white")


def frames():
    return [
        {"name": "popup_large.png", "size": LARGE, "draw": frame(LARGE)},
        # A popup with no title of its own shows no empty title band.
        {"name": "popup_large_untitled.png", "size": LARGE, "draw": frame(LARGE, title_band=0)},
        {"name": "popup_medium.png", "size": MEDIUM, "draw": frame(MEDIUM)},
        {"name": "popup_bound_top.png", "size": BOUND, "draw": bound(True)},
        {"name": "popup_bound_bottom.png", "size": BOUND, "draw": bound(False)},
        {"name": "popup_scroll_back.png", "size": (320, 160), "draw": scroll_back},
        {"name": "popup_mark_warning.png", "size": (48, 46), "draw": warning},
        {"name": "popup_mark_offline.png", "size": (48, 48), "draw": offline},
        {"name": "popup_mark_social.png", "size": (48, 48), "draw": lambda c: social_mark(c, 24, 24, 21)},
        {"name": "popup_mark_clock.png", "size": (48, 48), "draw": lambda c: clock(c, 24, 24, 20, "jelly_yellow")},
        {"name": "popup_mark_friends.png", "size": (48, 48), "draw": lambda c: people(c, 24, 24, 40, "jelly_blue")},
    ]
