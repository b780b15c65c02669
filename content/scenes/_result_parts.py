"""Pieces the result screens share: the share and no-thanks buttons, the OK
button, and the pop of a screen's centrepiece as it is uncovered."""

from screen_kit import CURTAIN, RESULT, SCREENS, button, group, keyframes, menu


def share_and_leave():
    return menu(button(SCREENS, "result_btn_share.png", "actionShareButtonClick:", 36, 11, "pct", caption="Share",
                       points=15, caption_at=(58, 54), member="m_pMenuItemShare"),
                button(SCREENS, "result_btn_nothanks.png", "actionNoThanksButtonClick:", 64, 11, "pct",
                       caption="No thanks", points=15, caption_at=(50, 54)))


def new_record_place():
    """Where the new-record badge pops, in the points of the result panel
    (400 x 236, under the title ribbon): on the panel's top right corner,
    clear of the ribbon's tail on its left, of the score's number below it
    and of the view's top edge, so that it covers no word of the page."""
    return group(346, 240, 96, 44, at=(0.5, 0.5), member="m_pGebNewRecordAniGuide", shown=False)


def ok_button():
    return menu(button(RESULT, "result_btn_ok.png", "actionOkButtonClick:", 66, 30, "br", caption="OK", points=18))


def pop(delay=CURTAIN * 0.6, size=1.0):
    """Scale keyframes for timeline 0: the thing grows in as the curtain leaves."""
    return {"0": {"scale": keyframes("ScaleXY", (0, [0, 0]), (delay, [0, 0]), (delay + 0.3, [size * 1.15, size * 1.15],
                                                                              "easeOut"),
                                     (delay + 0.45, [size, size]))}}
