"""The pause and quit popups over a paused run: their panel and buttons
(the captions are labels of the scene files)."""

from contentkit import style

from ui_art import round_button

PANEL = (260, 170)
BUTTON = (100, 48)


def panel(c):
    w, h = PANEL
    style.panel(c, 0, 0, w, h, radius=16)
    c.rounded_rect(12, 10, w - 24, 6, 3, "highlight@30", outline=None)


def pause_mark(c):
    c.circle(20, 20, 19.5, "jelly_blue")
    c.rounded_rect(12, 10, 6, 20, 3, "white", width=1.5)
    c.rounded_rect(22, 10, 6, 20, 3, "white", width=1.5)


def button(fill):
    return lambda c: round_button(c, BUTTON[0], BUTTON[1], fill)


def frames():
    return [
        {"name": "pause_panel.png", "size": PANEL, "draw": panel},
        {"name": "pause_mark.png", "size": (40, 40), "draw": pause_mark},
        {"name": "pause_btn_resume.png", "size": BUTTON, "draw": button("jelly_blue")},
        {"name": "pause_btn_quit.png", "size": BUTTON, "draw": button("danger")},
        {"name": "pause_btn_back.png", "size": BUTTON, "draw": button("hills_near")},
    ]
