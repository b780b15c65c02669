"""The lobby's stat bar along the top of the screen: the level star with the
experience gauge and its percentage, the five lives with the time to the
next one, the coins and the gems, each with its shop button, and the
banners an offline player sees. The level and lives sit from the left edge,
the coins and gems from the right one, so a wide screen spreads them."""

import scene_kit
from screen_kit import PERCENT_WIDTH, button, group, label, menu, number, picture, scale, text

SHEET = "stat.plist"
HEIGHT = 34
MID = 17
LIFE_X = 154
LIFE_STEP = 16
LIFE_PILL_X = 186
MONEY_BUTTON = 110
PLUS = 36


def lives():
    hearts = []
    for i in range(5):
        x = LIFE_X + LIFE_STEP * i
        hearts.append(picture(SHEET, "stat_life_slot.png", x, 24, extra=[scale(0.8)]))
        hearts.append(picture(SHEET, "stat_life.png", x, 24, member="m_pGESpriteLife_%d" % i, extra=[scale(0.8)]))
    return [picture(SHEET, "stat_pill_life.png", LIFE_PILL_X, MID)] + hearts + [
        text("new life in 8:00", 10, LIFE_PILL_X, 8, member="m_pGELabelRemainTime"),
        # Where the life shop's button stands for a player online, inside the bar.
        picture(SHEET, "stat_offline_tag.png", LIFE_PILL_X + 88, MID, member="m_pSpriteOfflineLifeBanner",
                shown=False, children=[label("Offline", 9, 50, 50, "pct")]),
    ]


def money(kind, right, member, shop_member, selector):
    """A balance from the right edge: its shop button, which is the pill with
    the icon and the plus at its right end, and the number over it (an
    offline player's bar hides the button and the number, leaving no box)."""
    return (number("0", right + 12, MID, "br", at=(1, 0.5), member=member),
            button(SHEET, "stat_btn_%s.png" % kind, selector, right + MONEY_BUTTON / 2.0 - PLUS / 2.0, MID, "br",
                   member=shop_member))


def document():
    coins, coin_button = money("coin", 116, "m_pGELabelSilver", "m_pMenuitemCoin", "actionAddSilver")
    gems, gem_button = money("gem", 14, "m_pGELabelGem", "m_pMenuitemGem", "actionAddGem")
    # The balances' buttons are their boxes: drawn first, under the numbers.
    shops = menu(coin_button, gem_button)
    level = [
        picture(SHEET, "stat_pill_level.png", 66, MID),
        # The gauge's frames are 120 x 16; the bar shows them at four fifths.
        group(30, MID - 6.4, 120, 16, member="m_guideLvProgressBar", extra=[scale(0.8)]),
        number("0%", 78, MID, member="m_pGELabelLevelPercent"),
        picture(SHEET, "stat_star.png", 18, MID, member="m_pSpriteStar"),
        number("1", 18, MID - 1, member="m_pGELabelLevel"),
        picture(SHEET, "stat_offline_banner.png", 66, MID, member="m_pSpriteOfflineStatBanner", shown=False,
                children=[label("Offline mode", 12, 50, 52, "pct")]),
    ]
    buttons = menu(button(SHEET, "stat_btn_plus.png", "actionAddLife", LIFE_PILL_X + 64, MID, member="m_pMenuitemLife"))
    bar = group(0, 0, 100, 100, percent=True, member="m_pRootGuideLayer",
                children=level + lives() + [shops, coins, gems, buttons])
    return scene_kit.document(group(0, 0, 100, HEIGHT, kind=PERCENT_WIDTH, children=[bar]))
