"""The two faces of the ranking board's login panel, on the board's cream:
the player's score this week, the player's own row as the ranking will show
it, and one button (log in, or update the game)."""

from screen_kit import DARK, button, group, label, menu, number, sized_root

W, H = 275, 203


def panel(message, frame, sheet, selector, caption):
    return sized_root(W, H, [
        label(message, 12, W / 2.0, 178, tint=DARK, box=(250, 36)),
        label("Your score this week", 11, W / 2.0, 148, tint=DARK),
        number("0", W / 2.0, 130, member="m_pGELabelScore"),
        group(0, 64, 275, 52, member="m_pGuidePrevLoginStat"),
        menu(button(sheet, frame, selector, W / 2.0, 30, caption=caption, points=15, caption_at=(58, 54))),
    ])
