"""The help page of a player online: how a run works, what the lobby offers."""

import scene_kit
from _help_text import help_page


def document():
    return scene_kit.document(help_page(online=True))
