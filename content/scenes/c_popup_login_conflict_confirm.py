"""Confirms keeping this device's game: the Facebook account's game account is deleted."""

from _login_conflict_confirm import confirm


def document():
    return confirm("Keep this device's data?")
