"""The coin shop's pack pictures, "coin_<seq>_shop.png" for the coin packs
of the catalogue (seq 401 to 405): a pile of coins that grows with the pack."""

from contentkit import style

W = 64
H = 56
# (seq, coins in the pile, with a sack behind the largest)
PACKS = [(401, 1), (402, 3), (403, 6), (404, 10), (405, 15)]


ROWS = {1: [1], 3: [2, 1], 6: [3, 2, 1], 10: [4, 3, 2, 1], 15: [4, 4, 3, 2, 1, 1]}
R = 7.0


def pile(count, sack):
    def draw(c):
        if sack:
            c.ellipse(W / 2.0, H - 24, 22, 20, "ground_top")
            c.rounded_rect(W / 2.0 - 7, 2, 14, 8, 3, "ground_body")
        y = H - R - 2
        for row in ROWS[count]:
            x0 = W / 2.0 - (row - 1) * R * 0.9
            for i in range(row):
                style.coin(c, x0 + i * R * 1.8, y, R, turn=0.0 if i % 2 == 0 else 0.15)
            y -= R * 1.1
    return draw


def frames():
    return [{"name": "coin_%d_shop.png" % seq, "size": (W, H), "draw": pile(count, count >= 10)}
            for seq, count in PACKS]
