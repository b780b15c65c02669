"""Confirms loading the Facebook account's game: the device's guest account is deleted."""

from _login_conflict_confirm import confirm


def document():
    return confirm("Load Facebook account?")
