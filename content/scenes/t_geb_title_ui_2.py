"""The developer title: the player's greeting and score along the top (the
screen lists the players from (220, 250) down and puts its menu of test
screens on the left), and the buttons along the bottom."""

from _test_screen import control, screen
from screen_kit import text


def document():
    return screen("Developer title", [
        text("Welcome", 16, 10, 20, "tl", at=(0, 0.5), member="m_pGELabelUserNickName"),
        text("HighScore : 0", 14, 10, 44, "tl", at=(0, 0.5), member="m_pGELabelCurHighScore"),
        control("Start", "actionStartButtonClick:", 52, 20),
        control("Start + life", "actionStartHeartClick:", 146, 20),
        control("Login", "actionLoginButtonClick:", 240, 20, member="m_pGEControlLoginButton"),
        control("Level +", "actionLevelUpButtonClick:", 334, 20),
        control("Level -", "actionLevelDownButtonClick:", 428, 20),
    ])
