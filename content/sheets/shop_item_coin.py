"""The coin shop's pack pictures: "coin_<seq>_shop.png" for the coin packs of
the catalogue, and the real-money coin packs' pictures under their "imgTag".
A pile of coins that grows with the pack, over the number of coins it gives."""

from contentkit import style
from shop_packs import cash_packs, coin_packs, figure

W = 64
H = 56
# Coins in the pile from these amounts up; a sack behind the two largest.
PILES = [(0, 1), (2000, 3), (5000, 6), (10000, 10), (20000, 15)]
ROWS = {1: [1], 3: [2, 1], 6: [3, 2, 1], 10: [4, 3, 2, 1], 15: [5, 4, 3, 2, 1]}
R = 6.0
# The figure's line; the pile stands on it.
FIGURE_Y = H - 8
PILE_BOTTOM = H - 20


def pile_size(amount):
    return [count for least, count in PILES if amount >= least][-1]


def pack(amount):
    count = pile_size(amount)

    def draw(c):
        if count >= 10:
            c.ellipse(W / 2.0, PILE_BOTTOM - 14, 20, 17, "ground_top")
            c.rounded_rect(W / 2.0 - 6, 0, 12, 7, 3, "ground_body")
        y = PILE_BOTTOM
        for row in ROWS[count]:
            x0 = W / 2.0 - (row - 1) * R * 0.9
            for i in range(row):
                style.coin(c, x0 + i * R * 1.8, y, R, turn=0.0 if i % 2 == 0 else 0.15)
            y -= R * 1.1
        c.text(W / 2.0, FIGURE_Y, figure(amount), 12)
    return draw


def frames():
    pictures = [("coin_%d_shop.png" % seq, coins) for seq, coins in coin_packs()] + cash_packs("C")
    return [{"name": name, "size": (W, H), "draw": pack(amount)} for name, amount in pictures]
