"""Packs rectangles into the smallest power-of-two texture (maximal
rectangles, best short side fit). A rectangle is turned by 90 degrees where
that fits it more tightly, unless turning is off."""

from .errors import ContentError


class Placement:
    """Where a w x h rectangle went; when rotated it occupies h x w pixels."""

    def __init__(self, name, x, y, w, h, rotated):
        self.name, self.x, self.y, self.w, self.h, self.rotated = name, x, y, w, h, rotated

    @property
    def stored_size(self):
        return (self.h, self.w) if self.rotated else (self.w, self.h)

    def __repr__(self):
        return "Placement(%r, %d, %d, %d, %d, %r)" % (self.name, self.x, self.y, self.w, self.h, self.rotated)


def _split(free, used):
    """The free rectangles left when `used` (x, y, w, h) is taken out of them."""
    ux, uy, uw, uh = used
    result = []
    for fx, fy, fw, fh in free:
        if ux >= fx + fw or ux + uw <= fx or uy >= fy + fh or uy + uh <= fy:
            result.append((fx, fy, fw, fh))
            continue
        if ux > fx:
            result.append((fx, fy, ux - fx, fh))
        if ux + uw < fx + fw:
            result.append((ux + uw, fy, fx + fw - ux - uw, fh))
        if uy > fy:
            result.append((fx, fy, fw, uy - fy))
        if uy + uh < fy + fh:
            result.append((fx, uy + uh, fw, fy + fh - uy - uh))
    # Drop rectangles that lie inside another one.
    pruned = []
    for i, a in enumerate(result):
        inside = False
        for j, b in enumerate(result):
            if i != j and a[0] >= b[0] and a[1] >= b[1] and a[0] + a[2] <= b[0] + b[2] and \
                    a[1] + a[3] <= b[1] + b[3] and (a != b or i > j):
                inside = True
                break
        if not inside:
            pruned.append(a)
    return pruned


def _pack_into(items, width, height, padding, rotate):
    free = [(0, 0, width - padding, height - padding)]
    placements = []
    for name, w, h in items:
        best = None
        for fx, fy, fw, fh in free:
            for rotated in ((False, True) if rotate and w != h else (False,)):
                pw, ph = (h, w) if rotated else (w, h)
                pw += padding
                ph += padding
                if pw <= fw and ph <= fh:
                    short, long_ = sorted((fw - pw, fh - ph))
                    score = (short, long_, fy, fx, rotated)
                    if best is None or score < best[0]:
                        best = (score, fx, fy, pw, ph, rotated)
        if best is None:
            return None
        _, x, y, pw, ph, rotated = best
        placements.append(Placement(name, x + padding, y + padding, w, h, rotated))
        free = _split(free, (x, y, pw, ph))
    return placements


def pack(items, max_size, source, padding=2, rotate=True):
    """items: (name, width, height) in pixels. Returns (width, height,
    placements) of the smallest power-of-two sheet that holds them all."""
    if not items:
        return 1, 1, []
    for name, w, h in items:
        fits = w + 2 * padding <= max_size and h + 2 * padding <= max_size
        if not fits:
            raise ContentError(source, "frame %r is %dx%d pixels, larger than the sheet's size limit of %d" %
                               (name, w, h, max_size))
    order = sorted(items, key=lambda item: (-max(item[1], item[2]), -min(item[1], item[2]), item[0]))
    area = sum((w + padding) * (h + padding) for _, w, h in items)
    sizes = []
    side = 1
    sides = []
    while side <= max_size:
        sides.append(side)
        side *= 2
    for w in sides:
        for h in sides:
            if w * h >= area:
                sizes.append((w * h, abs(w - h), -w, w, h))
    for _, _, _, w, h in sorted(sizes):
        placements = _pack_into(order, w, h, padding, rotate)
        if placements is not None:
            return w, h, sorted(placements, key=lambda p: p.name)
    raise ContentError(source, "%d frames do not fit in one %dx%d sheet; raise \"maxSize\" or split the sheet" %
                       (len(items), max_size, max_size))
