"""The messenger platform's developer main screen: the user's own record on
the left, the friends on the right, logout and unregister below."""

from _test_screen import control, screen
from screen_kit import group


def document():
    # The friends reach the top right of a 480-point view: the heading stands
    # over the user's record instead.
    return screen("Messenger", [
        group(14, 70, 200, 200, member="m_pGuideUserInfo"),
        group(236, 10, 230, 300, member="m_pGuideFriendsInfo"),
        control("Logout", "actionLogout", 64, 40),
        control("Unregister", "actionUnregister", 164, 40),
    ], heading_corner="tl")
