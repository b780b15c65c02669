"""The corner tags of the shop's list: a rare (black) runner or charm, and a
special one."""

SIZE = (44, 44)


def tag(fill, letters, letters_size, letters_fill):
    def draw(c):
        c.polygon([(0, 0), (44, 0), (0, 44)], fill)
        c.text(13, 13, letters, letters_size, fill=letters_fill)
    return SIZE, draw


PICTURES = {
    "shop_tag_black": tag("outline", "R", 11, "runner_accent"),
    "shop_tag_special": tag("jelly_pink", "SP", 10, "white"),
}
