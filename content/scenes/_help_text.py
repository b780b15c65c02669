"""What the help page says. The run is the same for every player; shops,
boosts, friends and the mailbox are there only for a player online, so the
page of a player offline says what holds for that player instead."""

from _text_page import page

# (heading, paragraph, who reads it: None everyone, True online, False offline)
SECTIONS = [
    ("Running", "Your runner runs by itself. Tap Jump on the left of the screen to jump, and tap it again in the "
                "air for a double jump. Hold Slide on the right to slide under obstacles.", None),
    ("Jellies and coins", "Collect jellies for points and coins to spend in the shops. Item jellies give you a "
                          "shield, a magnet, a dash and more for a short time.", True),
    ("Jellies and items", "Collect jellies for points. Item jellies give you a shield, a magnet, a dash and more "
                          "for a short time.", False),
    ("Fever", "Every jelly fills the fever gauge. When it is full, fever time begins: the course changes and "
              "every jelly is worth more.", None),
    ("Bonus letters", "Collect the letters b, o, n, u and s during a run for a bonus round full of jellies.", None),
    ("Energy", "Your energy runs down as you run and drops when you hit an obstacle. Energy jellies fill it up "
               "again. The run ends when it is empty.", None),
    ("Lives", "Each run costs one life. A new life comes every 8 minutes, up to five. Friends can send you lives "
              "through the mailbox.", True),
    ("Lives", "Each run costs one life. A new life comes every 8 minutes, up to five.", False),
    ("Boosts", "Press Play once to choose up to three boosts for the next run. They cost coins and help you for "
               "the whole run.", True),
    ("Weekly tournament", "Your best score of the week is ranked against your friends. The board starts again "
                          "every week, and last week's winners are shown in the lobby.", True),
    ("Your week", "The lobby shows your score this week and the time left until a new week starts.", False),
]


def help_page(online):
    return page([(heading, paragraph) for heading, paragraph, who in SECTIONS if who in (None, online)])
