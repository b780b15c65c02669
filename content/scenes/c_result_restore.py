"""The restored run's result: the first result page's look with the score,
coins and experience counted up from these placeholders, the place of the
new-record badge, and the OK button."""

import scene_kit
from _result_parts import new_record_place
from screen_kit import (RESULT, anchor, button, full_root, label, layer, menu, node, number, picture,
                        position, size)

ICONS = "result_effect.plist"
ROWS = ((176, "result_jelly_l.png", "Score", "play_score.fnt", "m_pGELabelScore"),
        (128, "result_coin_l.png", "Coins", "play_counter.fnt", "m_pGELabelCoin"),
        (84, "result_star_l.png", "Experience", "play_counter.fnt", "m_pGELabelExp"))
RIGHT = 340


def panel():
    children = [picture(RESULT, "result_panel.png", 200, 118)]
    for y, icon, caption, font, member in ROWS:
        children.append(picture(ICONS, icon, 40, y))
        children.append(label(caption, 14, 62, y, at=(0, 0.5)))
        children.append(number("0", RIGHT, y, at=(1, 0.5), member=member, font=font))
    children.append(new_record_place())
    children.append(label("Your interrupted run was saved and counted.", 12, 200, 36))
    return node("GENode", position(50, 54, "pct"), anchor(0.5, 0.5), size(400, 236), children=children)


def document():
    return scene_kit.document(full_root([
        layer("sky_top", 255, 100, 100, percent=True),
        panel(),
        picture(RESULT, "result_title.png", 50, 91, "pct"),
        menu(button(RESULT, "result_btn_ok.png", "actionOkButtonClick:", 66, 28, "br", caption="OK", points=18)),
    ]))
