"""The test lobby: the player's record on the right (the screen lists the
friends from the top left down), and the buttons along the bottom."""

from _test_screen import control, screen
from screen_kit import text

X = 300
VALUE = 372


def row(caption, y, member, value="0"):
    return [text(caption, 12, X, y, at=(0, 0.5), tint="sky_bottom"),
            text(value, 12, VALUE, y, at=(0, 0.5), member=member)]


def document():
    return screen("Test lobby", [
        text("", 16, X, 286, at=(0, 0.5), member="m_pGELabelUserNickName"),
        text("HighScore : 0", 12, X, 262, at=(0, 0.5), member="m_pGELabelUserCurHighScore"),
        text("Lv.0", 12, X, 240, at=(0, 0.5), member="m_pGELabelUserLevel"),
        text("0%", 12, VALUE, 240, at=(0, 0.5), member="m_pGELabelUserExp"),
    ] + row("Gems", 218, "m_pGELabelUserGold") + row("Coins", 196, "m_pGELabelUserSilver") +
        row("Lives", 174, "m_pGELabelUserHeartCount") + row("Next life", 152, "m_pGELabelUserHeartTime", "00:00") +
        row("Mail", 130, "m_pGELabelUserMailCount") + [
        control("Log in", "actionFacebookLoginClick:", 60, 20, member="m_pGEControlFacebookLoginButton"),
        control("Log out", "actionFacebookLogoutClick:", 154, 20, member="m_pGEControlFacebookLogoutButton"),
        control("Friends", "actionRefreshFriendsButtonClick:", 248, 20, member="m_pGEControlRefreshFriendsButton"),
        control("Play", "actionPlayButtonClick:", 342, 20),
    ])
