"""Everything the run draws in its one jelly batch. So far: the coin's spin."""

from contentkit import style

COIN_SIZE = 20
COIN_FRAMES = 6


def coin_frame(turn):
    def draw(c):
        style.coin(c, COIN_SIZE / 2.0, COIN_SIZE / 2.0, COIN_SIZE / 2.0 - 0.5, turn)
    return draw


def frames():
    # Half a turn in six steps; the face looks the same from both sides.
    return [{"name": "jelly_coin_%d.png" % i, "size": (COIN_SIZE, COIN_SIZE),
             "draw": coin_frame(i / float(COIN_FRAMES))} for i in range(COIN_FRAMES)]
