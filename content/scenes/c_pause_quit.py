"""Asked before a run is given up: going back keeps the run paused."""

import scene_kit
from scene_kit import button, colour_layer, menu, node, sprite, ttf_label

SHEET = "pause.plist"


def popup():
    return node("GELayer", scene_kit.full_size(), children=[
        colour_layer("outline", 150, 100, 100, percent=True),
        sprite(SHEET, "pause_panel.png", 50, 50, "pct"),
        ttf_label("Quit this run?", 20, 50, 65, "pct"),
        ttf_label("The score you have so far still counts.", 12, 50, 54, "pct", box=(220, 32)),
        menu(button(SHEET, "pause_btn_back.png", "actionGoBackButtonClick:", 39, 37, "pct", caption="Go back"),
             button(SHEET, "pause_btn_quit.png", "actionQuitButtonClick:", 61, 37, "pct", caption="Quit")),
    ])


def document():
    return scene_kit.document(popup())
