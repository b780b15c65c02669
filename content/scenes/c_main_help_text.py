"""The help page: how a run works, what the lobby offers."""

import scene_kit
from _text_page import page

SECTIONS = [
    ("Running", "Your runner runs by itself. Tap Jump on the left of the screen to jump, and tap it again in the "
                "air for a double jump. Hold Slide on the right to slide under obstacles."),
    ("Jellies and coins", "Collect jellies for points and coins to spend in the shops. Item jellies give you a "
                          "shield, a magnet, a dash and more for a short time."),
    ("Fever", "Every jelly fills the fever gauge. When it is full, fever time begins: the course changes and "
              "every jelly is worth more."),
    ("Bonus letters", "Collect the letters b, o, n, u and s during a run for a bonus round full of jellies."),
    ("Energy", "Your energy runs down as you run and drops when you hit an obstacle. Energy jellies fill it up "
               "again. The run ends when it is empty."),
    ("Lives", "Each run costs one life. A new life comes every 8 minutes, up to five. Friends can send you lives "
              "through the mailbox."),
    ("Boosts", "Press Play once to choose up to three boosts for the next run. They cost coins and help you for "
               "the whole run."),
    ("Weekly tournament", "Your best score of the week is ranked against your friends. The board starts again "
                          "every week, and last week's winners are shown in the lobby."),
]


def document():
    return scene_kit.document(page(SECTIONS))
