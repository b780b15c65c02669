"""The help page of a player offline: how a run works, with no shops,
boosts or friends."""

import scene_kit
from _help_text import help_page


def document():
    return scene_kit.document(help_page(online=False))
