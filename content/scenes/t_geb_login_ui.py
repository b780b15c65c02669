"""The test login: the place of the id field (the screen lays its text field
over the guide text) and the login button."""

from _test_screen import control, screen
from screen_kit import layer, text


def document():
    return screen("Test login", [
        text("Log in with a test id", 16, 240, 240),
        layer("white", 40, 212, 38, x=134, y=161),
        text("Input ID", 20, 140, 180, at=(0, 0.5), tint="metal", member="m_pGELabelGuideId"),
        control("Login", "actionLoginButtonClick:", 240, 110),
    ])
