"""The corner tag of a rare (black) runner or charm in the shop's list."""

SIZE = (44, 44)


def draw(c):
    c.polygon([(0, 0), (44, 0), (0, 44)], "outline")
    c.text(13, 13, "R", 11, fill="runner_accent")
