"""The ranking board's login panel when the game must be updated first."""

import scene_kit
from _rank_login import panel
from screen_kit import LOBBY


def document():
    return scene_kit.document(panel("A new version is ready. Update to play with your friends.",
                                    "main_btn_orange.png", LOBBY, "actionUpdate", "Update"))
