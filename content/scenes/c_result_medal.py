"""The medal result: the gold, silver or bronze medal of the player's new
place among the friends (the screen shows the one), and the share and
no-thanks buttons."""

from _result_parts import pop, share_and_leave
from screen_kit import DARK, SCREENS, label, picture, result_document, ribbon_title


def document():
    medals = [picture(SCREENS, "result_medal_%d.png" % place, 50, 55, "pct", member="m_pGESpriteMedal%d" % place,
                      shown=place == 1, animated=pop()) for place in (1, 2, 3)]
    children = [ribbon_title("result_ribbon_orange.png", "A new medal!")] + medals + [
        label("You are one of the three best of your friends this week!", 13, 50, 27, "pct", box=(380, 36), tint=DARK),
        share_and_leave(),
    ]
    return result_document(children)
