"""The pause popup: resume, or quit (which asks first)."""

import scene_kit
from scene_kit import button, colour_layer, menu, node, sprite, ttf_label

SHEET = "pause.plist"


def popup():
    return node("GELayer", scene_kit.full_size(), children=[
        colour_layer("outline", 150, 100, 100, percent=True),
        sprite(SHEET, "pause_panel.png", 50, 50, "pct"),
        sprite(SHEET, "pause_mark.png", 50, 68, "pct"),
        ttf_label("Paused", 22, 50, 55, "pct"),
        menu(button(SHEET, "pause_btn_resume.png", "actionResumeButtonClick:", 39, 37, "pct", caption="Resume"),
             button(SHEET, "pause_btn_quit.png", "actionQuitButtonClick:", 61, 37, "pct", caption="Quit")),
    ])


def document():
    return scene_kit.document(popup())
