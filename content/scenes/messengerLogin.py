"""The messenger platform's developer login: one button."""

from _test_screen import control, screen
from screen_kit import text


def document():
    return screen("Messenger login", [
        text("Log in to the messenger platform", 16, 240, 220),
        control("Login", "actionLogin", 240, 150),
    ])
