"""The gem shop's pack pictures, "gem_<seq>_shop.png" for the gem packs of
the real-money catalogue (seq 701 to 704): a heap of gems that grows with the
pack."""



def gem(c, cx, cy, r, fill):
    """A cut gem, as the shop's price icon draws it."""
    c.polygon([(cx - r, cy - r * 0.25), (cx - r * 0.55, cy - r * 0.8), (cx + r * 0.55, cy - r * 0.8),
               (cx + r, cy - r * 0.25), (cx, cy + r)], fill)
    c.line([(cx - r * 0.7, cy - r * 0.25), (cx + r * 0.7, cy - r * 0.25)], "outline", 1.0)
    c.highlight(cx - r * 0.35, cy - r * 0.5, r * 0.22, r * 0.12)

W = 64
H = 56
# (seq, gems in the heap)
PACKS = [(701, 1), (702, 3), (703, 6), (704, 10)]
ROWS = {1: [1], 3: [2, 1], 6: [3, 2, 1], 10: [4, 3, 2, 1]}
R = 7.0


def heap(count):
    def draw(c):
        y = H - R - 3
        for row in ROWS[count]:
            x0 = W / 2.0 - (row - 1) * R * 0.95
            for i in range(row):
                gem(c, x0 + i * R * 1.9, y, R, fill="jelly_blue" if i % 2 == 0 else "jelly_pink")
            y -= R * 1.2
    return draw


def frames():
    return [{"name": "gem_%d_shop.png" % seq, "size": (W, H), "draw": heap(count)} for seq, count in PACKS]
