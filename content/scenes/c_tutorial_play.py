"""One file for two screens. The how-to-play page (the controls, Play and
the "never show again" box) lies in m_pGENodeAniTouch, a full-screen node
the tip overlay keeps hidden and only measures: its anchor, the middle of
the screen's bottom edge, is where the overlay puts the touch prompt. The tip
overlay's groups (the basic tips' panel, the item tips' panel and the hands
over the jump and slide buttons) start hidden; the overlay shows them.
Every hand comes down onto its button's arrow from above, so the caption
under the arrow stays in view."""

import scene_kit
from scene_kit import prop
from screen_kit import (DARK, LOBBY, centre, full_root, group, keyframes, label, layer, menu, picture, text, button)

PLAY = "playing.plist"
TUTORIAL = "tutorial.plist"
LOOP = 1.2
# Where the run's HUD has its buttons: 50 points in from the lower corners.
BUTTON = (50, 46)
# The hand's fingertip, as a fraction of its frame.
TIP = (0.36, 0.88)
# Where a button's arrow is, above the button's middle.
ARROW = 12


def pressing(frame, x, y, corner="bl", animated=None):
    """A hand turned finger down, its fingertip on the arrow of the button
    whose middle is at (x, y)."""
    return picture(TUTORIAL, frame, x, y + ARROW, corner, at=TIP, extra=[prop("Degrees", "rotation", 180)],
                   animated=animated)


def how_to_play():
    page = centre([
        picture(TUTORIAL, "tut_page.png", 0, 0),
        label("How to play", 18, 0, 122),
        picture(PLAY, "play_btn_jump.png", -100, 26),
        pressing("tut_hand_1.png", -100, 26),
        label("Tap Jump to jump. Tap it again in the air to jump twice.", 11, -100, -44, box=(170, 44), tint=DARK),
        picture(PLAY, "play_btn_slide.png", 100, 26),
        pressing("tut_hand_1.png", 100, 26),
        label("Hold Slide to slide under hanging bars.", 11, 100, -44, box=(170, 44), tint=DARK),
        menu(button(TUTORIAL, "tut_check_box.png", "actionNeverShowAgainClick:", -172, -110),
             button(LOBBY, "main_btn_orange.png", "actionPlayButtonClick:", 124, -110, caption="Play")),
        picture(TUTORIAL, "tut_check_tick.png", -172, -110, member="m_pGESpriteNeverShowCheck", shown=False),
        label("Don't show this again", 11, -152, -110, at=(0, 0.5)),
    ])
    return group(50, 0, 100, 100, "pct", at=(0.5, 0), percent=True, member="m_pGENodeAniTouch",
                 children=[layer("outline", 170, 100, 100, percent=True, rgb_value=(0, 0, 0)), page])


def hand(member, corner, taps):
    """A hand over a HUD button; `taps` are (down, up) times in the loop."""
    frames = [(0, [TUTORIAL, "tut_hand_0.png"])]
    for down, up in taps:
        frames += [(down, [TUTORIAL, "tut_hand_1.png"]), (up, [TUTORIAL, "tut_hand_0.png"])]
    frames.append((LOOP, [TUTORIAL, "tut_hand_0.png"]))
    return group(0, 0, 100, 100, percent=True, member=member, shown=False, children=[
        pressing("tut_hand_0.png", BUTTON[0], BUTTON[1], corner,
                 animated={"0": {"displayFrame": keyframes("SpriteFrame", *frames)}})])


def basic_tip():
    return centre([
        picture(TUTORIAL, "tut_panel.png", 0, 0),
        text("", 18, -144, 24, at=(0, 0.5), tint="jelly_yellow", member="m_pGELabelBasicName"),
        text("", 12, -144, -12, at=(0, 0.5), box=(290, 44), align=0, member="m_pGELabelBasicDescription"),
    ], x=50, y=80, member="m_pGENodeBasic", shown=False)


def item_tip():
    return centre([
        picture(TUTORIAL, "tut_panel.png", 0, 0),
        picture("game_tip.plist", "game_tip12.png", -112, 0, member="m_pGESpriteItemIconGuide", shown=False,
                extra=[scene_kit.scale(0.8)]),
        text("", 17, -62, 24, at=(0, 0.5), tint="jelly_yellow", member="m_pGELabelItemName"),
        text("", 11, -62, -12, at=(0, 0.5), box=(210, 44), align=0, member="m_pGELabelItemDescription"),
    ], x=50, y=80, member="m_pGENodeItemJelly", shown=False)


def document():
    root = full_root([
        how_to_play(),
        basic_tip(),
        item_tip(),
        hand("m_pGENodeAniJump", "bl", [(0.2, 0.45)]),
        hand("m_pGENodeAniDoubleJump", "bl", [(0.15, 0.3), (0.45, 0.6)]),
        hand("m_pGENodeAniSlide", "br", [(0.2, 1.0)]),
    ])
    doc = scene_kit.document(root, timelines=(("tutorial_hands", LOOP),), auto_play=0)
    doc["timelines"][0]["chained"] = 0
    return doc
