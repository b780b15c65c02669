"""The test loading screen: the loading state, and the online and offline
buttons the screen enables when the tables are loaded."""

from _test_screen import control, screen
from screen_kit import text


def document():
    return screen("Test loading", [
        text("Now Loading...", 18, 50, 62, "pct", member="m_pGELabelLoadingString"),
        control("Online", "actionOnlinePlayButtonClick", 38, 36, "pct", member="m_pGEControlOnlinePlayButton",
                w=110),
        control("Offline", "actionOfflinePlayButtonClick", 62, 36, "pct", member="m_pGEControlOfflinePlaynButton",
                w=110),
    ])
