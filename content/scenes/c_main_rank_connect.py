"""The ranking board's login panel: log in to see the friends' ranking."""

import scene_kit
from _rank_login import panel
from screen_kit import RANK


def document():
    return scene_kit.document(panel("Log in to see how you rank among your friends.", "main_rank_btn_login.png",
                                    RANK, "actionLogin", "Log in"))
