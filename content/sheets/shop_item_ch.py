"""The seven characters as the lobby, the shops and the result screens show
them: standing half as large again as in the run, "chNN_shop.png", and a
second pose with a wave for the previews' idle loop, "chNN_shop_1.png"."""

from lobby_art import CHARACTER_KEYS, runner
from runner_art import Pose

SIZE = (110, 112)
SCALE = 1.45
POSES = (Pose(arms=(35.0, -30.0), look=(0.4, 0.0)),
         Pose(arms=(40.0, -150.0), look=(0.6, -0.3), mouth="grin", sy=1.03))


def standing(key, pose):
    return lambda c: runner(c, key, SIZE[0] / 2.0 + 5.0, SIZE[1] - 2.0, SCALE, pose)


def frames():
    result = []
    for key in CHARACTER_KEYS:
        result.append({"name": "%s_shop.png" % key, "size": SIZE, "draw": standing(key, POSES[0])})
        result.append({"name": "%s_shop_1.png" % key, "size": SIZE, "draw": standing(key, POSES[1])})
    return result
