"""The level-up result: the new level on the big star, the score bonus the
level gives, and the share and no-thanks buttons."""

from _result_parts import pop, share_and_leave
from screen_kit import DARK, SCREENS, label, number, picture, result_document, ribbon_title


def document():
    children = [
        ribbon_title("result_ribbon_blue.png", "Level up!"),
        picture(SCREENS, "result_level_star.png", 50, 57, "pct", animated=pop(),
                children=[number("2", 50, 44, "pct", member="m_GELabelLevel", font="play_score.fnt")]),
        label("Score bonus", 14, 48, 28, "pct", at=(1, 0.5), tint=DARK),
        number("0%", 50, 28, "pct", at=(0, 0.5), member="m_GELabelScoreBonus", font="play_counter.fnt"),
        share_and_leave(),
    ]
    return result_document(children)
