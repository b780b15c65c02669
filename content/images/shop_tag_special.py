"""The corner tag of a special runner or charm in the shop's list."""

SIZE = (44, 44)


def draw(c):
    c.polygon([(0, 0), (44, 0), (0, 44)], "jelly_pink")
    c.text(13, 13, "SP", 10, fill="white")
