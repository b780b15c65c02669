"""The friend-passed result: the player (left, with the crown and the glow
behind) and the friend just passed (right), both pictures, names and weekly
scores, and the share and no-thanks buttons. "result_friendpassed" (played
once the curtain has gone) lifts the winner above the friend."""

from _result_parts import pop, share_and_leave
from scene_kit import anchor, node, position
from screen_kit import (DARK, RANK, SCREENS, centre, keyframes, layer, number, picture, result_document, ribbon_title,
                        scale, text)

WINNER = (30, 56)
LOSER = (70, 52)
LENGTH = 1.0
RISE = 6


def side(x, y, size, member, shown_rise, extra=()):
    """A picture's place: the frame of the ranking's pictures round the
    holder the screen fills (that frame also loads the ranking's sheet, whose
    portraits the dummy friends' pictures are)."""
    half = size / 2.0
    moved = {"1": {"position": keyframes("Position", (0, [x, y]), (LENGTH, [x, y + shown_rise], "bounceOut"))}}
    border = picture(RANK, "main_rank_photo_back.png", 0, 0, extra=[scale((size + 6) / 44.0)])
    return centre(list(extra) + [border, layer("outline", 255, size, size, x=-half, y=-half, member=member)], x=x,
                  y=y, animated=moved)


def document():
    winner = side(WINNER[0], WINNER[1] - RISE, 72, "m_pGELayerWinnerImageGuide", RISE, extra=[
        # The screen puts the glow where this guide is, as the last child of
        # the guide's parent: a node of its own keeps it under the picture.
        node("GENode", position(0, 0), anchor(0, 0), children=[
            picture(SCREENS, "result_passed_back.png", 0, 0, member="m_pGESpriteWinnerBackEffectGuide")])])
    winner["children"].append(picture(SCREENS, "result_crown.png", 0, 46, animated=pop()))
    loser = side(LOSER[0], LOSER[1] + RISE, 56, "m_pGELayerLoserImageGuide", -RISE)
    children = [
        ribbon_title("result_ribbon_pink.png", "You passed a friend!"),
        winner,
        text("You", 14, WINNER[0], 33, "pct", member="m_pGELabelWinnerName", tint=DARK),
        number("0", WINNER[0], 25, "pct", member="m_pGELabelWinnerScore", font="play_counter.fnt"),
        picture(SCREENS, "result_passed_arrow.png", 50, 56, "pct", animated=pop()),
        loser,
        text("Friend", 13, LOSER[0], 33, "pct", member="m_pGELabelLoserName", tint=DARK),
        number("0", LOSER[0], 25, "pct", member="m_pGELabelLoserScore", font="play_counter.fnt"),
        share_and_leave(),
    ]
    return result_document(children, timelines=(("result_friendpassed", LENGTH),))
