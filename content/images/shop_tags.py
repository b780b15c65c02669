"""The corner tags of the shop's list: a rare (black) runner or charm, with
its word on a gold sash, and a special one with a star. Each tag shows its
whole corner against the dark card, so its mark never reads as a stray
letter."""

SIZE = (44, 44)
# The sash runs along the tag's long edge.
SASH = [(0, 26), (26, 0), (44, 0), (0, 44)]


def rare(c):
    c.polygon([(0, 0), (44, 0), (0, 44)], "outline", outline="coin_face")
    c.polygon(SASH, "coin_face")
    with c.group(rotate=45, center=(17.5, 17.5)) as g:
        g.text(17.5, 17.5, "RARE", 9, fill="outline", outline=None)


def special(c):
    c.polygon([(0, 0), (44, 0), (0, 44)], "jelly_pink")
    c.star(14, 14, 10, 4.5, "white", width=1.2)


PICTURES = {
    "shop_tag_black": (SIZE, rare),
    "shop_tag_special": (SIZE, special),
}
