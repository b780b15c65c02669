"""The gem shop's pack pictures, named by the "imgTag" of the gem packs of
the real-money catalogue: a heap of gems that grows with the pack, over the
number of gems it gives."""

from shop_packs import cash_packs, figure


def gem(c, cx, cy, r, fill):
    """A cut gem, as the shop's price icon draws it."""
    c.polygon([(cx - r, cy - r * 0.25), (cx - r * 0.55, cy - r * 0.8), (cx + r * 0.55, cy - r * 0.8),
               (cx + r, cy - r * 0.25), (cx, cy + r)], fill)
    c.line([(cx - r * 0.7, cy - r * 0.25), (cx + r * 0.7, cy - r * 0.25)], "outline", 1.0)
    c.highlight(cx - r * 0.35, cy - r * 0.5, r * 0.22, r * 0.12)

W = 64
H = 56
# Gems in the heap from these amounts up.
HEAPS = [(0, 1), (20, 3), (100, 6), (200, 10)]
ROWS = {1: [1], 3: [2, 1], 6: [3, 2, 1], 10: [4, 3, 2, 1]}
R = 6.5
# The figure's line; the heap stands on it.
FIGURE_Y = H - 8
HEAP_BOTTOM = H - 22


def heap(amount):
    count = [size for least, size in HEAPS if amount >= least][-1]

    def draw(c):
        y = HEAP_BOTTOM
        for row in ROWS[count]:
            x0 = W / 2.0 - (row - 1) * R * 0.95
            for i in range(row):
                gem(c, x0 + i * R * 1.9, y, R, fill="jelly_blue" if i % 2 == 0 else "jelly_pink")
            y -= R * 1.2
        c.text(W / 2.0, FIGURE_Y, figure(amount), 12)
    return draw


def frames():
    return [{"name": name, "size": (W, H), "draw": heap(amount)} for name, amount in cash_packs("G")]
