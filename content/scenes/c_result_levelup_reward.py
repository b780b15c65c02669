"""The level rewards: the gems and the coins the run's level-ups paid, and
the OK button."""

from _result_parts import ok_button, pop
from screen_kit import DARK, SCREENS, label, picture, result_document, ribbon_title, text


def document():
    children = [
        ribbon_title("result_ribbon_pink.png", "Level rewards"),
        label("Your new level brings you", 14, 50, 72, "pct", tint=DARK),
        picture(SCREENS, "result_reward_gem.png", 34, 50, "pct", animated=pop()),
        text("0", 26, 42, 50, "pct", at=(0, 0.5), member="m_pGELabelRewardGem", tint=DARK),
        picture(SCREENS, "result_reward_coin.png", 60, 50, "pct", animated=pop()),
        text("0", 26, 68, 50, "pct", at=(0, 0.5), member="m_pGELabelRewardCoin", tint=DARK),
        ok_button(),
    ]
    return result_document(children)
