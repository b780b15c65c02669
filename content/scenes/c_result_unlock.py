"""The level-unlocked result: the new character, pet, boost or jelly in the
middle (the screen puts it in the guide's place, 144 x 156), its headline
and its description, and the OK button."""

from _result_parts import ok_button, pop
from screen_kit import DARK, SCREENS, centre, label, layer, picture, result_document, ribbon_title, text

GUIDE = (144, 156)


def document():
    w, h = GUIDE
    children = [
        ribbon_title("result_ribbon_orange.png", "Unlocked!"),
        picture(SCREENS, "result_unlock_burst.png", 50, 55, "pct", animated=pop(size=1.3)),
        # The holder takes the guide's place by its lower left corner.
        centre([layer("outline", 0, w, h, x=-w / 2.0, y=-h / 2.0, member="m_pGELayerUnlockedImageGuide")],
               x=50, y=55),
        picture(SCREENS, "result_new_tag.png", 64, 74, "pct", animated=pop(),
                children=[label("New!", 12, 50, 52, "pct")]),
        text("", 15, 50, 30, "pct", member="m_pGELabelUnlockedName", shown=False),
        text("New Wendler!!", 16, 50, 25, "pct", member="m_pGELabelPetName", tint=DARK),
        text("", 11, 40, 13, "pct", member="m_pGELabelPetDescription", box=(300, 30), tint=DARK),
        ok_button(),
    ]
    return result_document(children)
