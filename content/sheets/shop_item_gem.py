"""The gem shop's pack pictures, named by the packs' picture tags
("gem_<n>_shop.png", n 1 to 5): a heap of gems that grows with the pack."""

W = 64
H = 56
# (tag number, gems in the heap)
PACKS = [(1, 1), (2, 3), (3, 5), (4, 8), (5, 12)]


def gem(c, cx, cy, r):
    c.polygon([(cx - r, cy - r * 0.25), (cx - r * 0.55, cy - r * 0.8), (cx + r * 0.55, cy - r * 0.8),
               (cx + r, cy - r * 0.25), (cx, cy + r)], "jelly_blue")
    c.highlight(cx - r * 0.35, cy - r * 0.5, r * 0.22, r * 0.12)


def heap(count):
    def draw(c):
        rows, left, width = [], count, 4
        while left > 0:
            rows.append(min(left, width))
            left -= rows[-1]
            width = max(1, width - 1)
        y = H - 10
        for row in rows:
            x0 = W / 2.0 - (row - 1) * 6.5
            for i in range(row):
                gem(c, x0 + i * 13, y, 7)
            y -= 10
    return draw


def frames():
    return [{"name": "gem_%d_shop.png" % tag, "size": (W, H), "draw": heap(count)} for tag, count in PACKS]
