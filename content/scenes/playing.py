"""The run's HUD. Top left: pause, the letters of the bonus word, the fever
gauge with the bonus-combo count, shields, the boosts of the run. Top right:
the score in large yellow digits and the coins. Bottom: the jump button on
the left and the slide button on the right, the halves of the screen that
take those touches."""

import scene_kit
from scene_kit import bm_label, button, full_size, menu, node, sprite

SHEET = "playing.plist"
LETTERS = "bonus"
# Where the coin count starts, from the right edge.
COINS_X = 119


def hud():
    letters = []
    for index, letter in enumerate(LETTERS):
        x = 70 + 24 * index
        letters.append(sprite(SHEET, "play_alphabet_slot_%s.png" % letter, x, 24, "tl"))
        letters.append(sprite(SHEET, "play_alphabet_%s.png" % letter, x, 24, "tl",
                              member="m_vecSpriteAlphabetUi_%d" % index))
    boosts = [sprite(SHEET, "play_boost_slot.png", 22 + 28 * k, 108, "tl", shown=False,
                     member="m_pGESpriteGuideMagicBoost%d" % (k + 1)) for k in range(3)]
    children = [
        sprite(SHEET, "play_btn_jump.png", 50, 46, "bl", member="m_pGESpriteJumpButtonNormal"),
        sprite(SHEET, "play_btn_slide.png", 50, 46, "br", member="m_pGESpriteSlideButtonNormal"),
    ] + letters + [
        sprite(SHEET, "play_gage_fever_0.png", 118, 52, "tl", shown=False, member="m_pGESpriteGuideFeverSmallGauge"),
        sprite(SHEET, "fever_timer_bg.png", 118, 52, "tl", shown=False, member="m_pGESpriteGuideFeverLargeGauge"),
        bm_label("play_counter.fnt", "x0", 188, 52, "tl", at=(0, 0.5), member="m_pGELabelComboBonus"),
        sprite(SHEET, "play_icon_shield.png", 22, 80, "tl", member="m_pGESpriteShieldIcon"),
        bm_label("play_counter.fnt", "1", 35, 80, "tl", at=(0, 0.5), member="m_pGELabelShieldCount"),
        bm_label("play_counter.fnt", "/2", 48, 80, "tl", at=(0, 0.5), member="m_pGELabelShieldMax"),
    ] + boosts + [
        bm_label("play_score.fnt", "0", 12, 24, "tr", at=(1, 0.5), member="m_pGELabelScore"),
        sprite(SHEET, "play_icon_score.png", 40, 24, "tr", member="m_pGESpriteScoreIcon"),
        # The coins grow rightwards from their icon: a count of seven digits
        # (107 points) ends where the score does.
        sprite(SHEET, "play_icon_coin.png", COINS_X + 12, 54, "tr"),
        bm_label("play_counter.fnt", "0", COINS_X, 54, "tr", at=(0, 0.5), member="m_pGELabelCoin"),
        menu(button(SHEET, "play_btn_pause.png", "actionPauseButtonClick:", 28, 28, "tl")),
    ]
    return node("GELayer", full_size(), children=children)


def document():
    return scene_kit.document(hud())
