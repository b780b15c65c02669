"""The twelve pets as the lobby, the shops and the result screens show them:
"petNN_shop.png" at rest and "petNN_shop_1.png" with its wings up, for the
previews' idle loop."""

from lobby_art import PET_KEYS, pet
from pet_art import PetPose

SIZE = (64, 64)
SCALE = 1.9
POSES = (PetPose(wings=5.0), PetPose(wings=-20.0, dy=-1.0, eyes="wide", mouth="open"))


def floating(key, pose):
    return lambda c: pet(c, key, SIZE[0] / 2.0 + 1.0, SIZE[1] / 2.0 + 7.0, SCALE, pose)


def frames():
    result = []
    for key in PET_KEYS:
        result.append({"name": "%s_shop.png" % key, "size": SIZE, "draw": floating(key, POSES[0])})
        result.append({"name": "%s_shop_1.png" % key, "size": SIZE, "draw": floating(key, POSES[1])})
    return result
