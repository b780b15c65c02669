"""The result tip of a player online."""

from _result_tip import document as tip_document


def document():
    return tip_document(online=True)
