"""The first page after a run: the score, coins and experience counted up
with the level bonus, the bonus combos, the boosts of the run, the
new-record mark and the offline notice; OK moves on."""

import scene_kit
from _result_parts import new_record_place
from scene_kit import anchor, bm_label, button, colour_layer, menu, node, position, size, sprite, ttf_label

SHEET = "result.plist"
ICONS = "result_effect.plist"
ROWS = ((196, "result_jelly_l.png", "Score", "play_score.fnt", "m_pGELabelScore", "m_mapCharBonusSprite_ch04"),
        (156, "result_coin_l.png", "Coins", "play_counter.fnt", "m_pGELabelCoin", "m_mapCharBonusSprite_ch06"),
        (124, "result_star_l.png", "Experience", "play_counter.fnt", "m_pGELabelExp", None))
RIGHT = 340


def panel_rows():
    """Everything on the panel, in the panel's own points (400 x 236)."""
    children = [sprite(SHEET, "result_panel.png", 200, 118)]
    for y, icon, caption, font, member, bonus in ROWS:
        children.append(sprite(ICONS, icon, 40, y))
        children.append(ttf_label(caption, 14, 62, y, at=(0, 0.5)))
        children.append(bm_label(font, "0", RIGHT, y, at=(1, 0.5), member=member))
        if bonus is not None:
            children.append(sprite(SHEET, "result_char_bonus.png", 372, y, member=bonus, shown=False))
    children.append(new_record_place())
    children.append(ttf_label("Level bonus", 13, 40, 86, at=(0, 0.5)))
    children.append(ttf_label("0%", 15, RIGHT, 86, at=(1, 0.5), tint="jelly_yellow", translated=False,
                              member="m_pGELabelLevelBonus"))
    children.append(ttf_label("Bonus combos", 13, 40, 64, at=(0, 0.5)))
    children.append(ttf_label("x0", 15, RIGHT, 64, at=(1, 0.5), tint="jelly_yellow", translated=False,
                              member="m_pGELabelComboCount"))
    children.append(ttf_label("Boosts", 13, 40, 28, at=(0, 0.5)))
    for slot in range(3):
        x = 170 + 54 * slot
        children.append(sprite(SHEET, "result_boost_slot.png", x, 28))
        children.append(sprite(SHEET, "result_boost_slot.png", x, 28, member="m_pGESpriteBoostSlot%d" % slot,
                               shown=False))
    return node("GENode", position(50, 54, "pct"), anchor(0.5, 0.5), size(400, 236), children=children)


def page():
    offline = colour_layer("danger", 220, 300, 24, 10, 12, member="m_pGELayerOfflineMsg", children=[
        ttf_label("Offline run: only the score is kept", 12, 50, 50, "pct")])
    return node("GELayer", scene_kit.full_size(), children=[
        colour_layer("sky_top", 255, 100, 100, percent=True),
        panel_rows(),
        sprite(SHEET, "result_title.png", 50, 91, "pct"),
        offline,
        menu(button(SHEET, "result_btn_ok.png", "actionOkButtonClick:", 66, 28, "br", caption="OK",
                    caption_points=18)),
    ])


def document():
    return scene_kit.document(page())
