"""The result tip of a player offline: no shops, boosts or friends."""

from _result_tip import document as tip_document


def document():
    return tip_document(online=False)
