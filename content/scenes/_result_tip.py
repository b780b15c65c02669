"""The result tip: one of the tip panels, picked by the screen (the others
are hidden), on a plain result panel (no row lines to cross the words), and
the OK button. Each panel holds a picture, a title and a short explanation.
A player offline has no shops, boosts or friends: the offline page leaves
out the tips that speak of them and says what holds for that player."""

from _result_parts import ok_button
from screen_kit import RESULT, centre, group, label, layer, picture, result_document, ribbon_title

PANEL = (380, 180)
# Each tip's little scene is a light card of the tips' sheet, which reads on the dark panel.
SHEET = "game_tip.plist"
# (frame, title, words, who reads it: None everyone, True online, False offline)
TIPS = [
    ("game_tip_jump.png", "Jump", "Tap Jump to hop over low spikes.", None),
    ("game_tip_double.png", "Double jump",
     "Tap Jump again in the air to clear tall obstacles.", None),
    ("game_tip_slide.png", "Slide", "Hold Slide to pass under hanging bars.", None),
    ("game_tip_letters.png", "Bonus letters",
     "Collect b, o, n, u and s in one run for a bonus round.", None),
    ("game_tip_fever.png", "Fever",
     "Jellies fill the fever gauge. In fever time every jelly is worth more.", None),
    ("game_tip_coins.png", "Coins",
     "The magnet item pulls coins to you. Spend them on boosts before a run.", True),
    ("game_tip_coins.png", "Coins",
     "The Coin Maker item turns the obstacles ahead into coins.", False),
    ("game_tip_boosts.png", "Boosts",
     "Press Play once to choose up to three boosts for your next run.", True),
    ("game_tip_lives.png", "Lives",
     "A new life comes every 8 minutes, up to five. Friends can send you more.", True),
    ("game_tip_lives.png", "Lives", "A new life comes every 8 minutes, up to five.", False),
]


def tip(index, frame, title, words):
    w, h = PANEL
    return group(-w / 2.0, -h / 2.0, w, h, member="m_pGENodeTipContents_%02d" % index, shown=index == 0, children=[
        picture(SHEET, frame, 82, h / 2.0),
        label(title, 17, 166, 128, at=(0, 0.5), tint="jelly_yellow"),
        label(words, 13, 166, 80, at=(0, 0.5), box=(200, 70), align=0),
    ])


def document(online):
    w, h = PANEL
    chosen = [entry[:3] for entry in TIPS if entry[3] in (None, online)]
    tips = [tip(i, *entry) for i, entry in enumerate(chosen)]
    middle = centre([picture(RESULT, "result_panel_plain.png", 0, 0),
                     layer("outline", 0, w, h, x=-w / 2.0, y=-h / 2.0, member="m_pGELayerSizeGuide")] + tips,
                    x=50, y=50)
    return result_document([middle, ribbon_title("result_ribbon_blue.png", "Tip", y=90), ok_button()])
