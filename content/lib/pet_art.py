"""The pet: a round purple puff with small wings and an antenna, that
floats beside the runner. Frames are 40 x 40 points, centred (the game
places the pet by its middle). Its skills look clearly different from its
bob: sparkles for the jelly change, a horseshoe magnet for fetching and
pulling, the fever glow in fever.
"""

import math

from art import Pen, arc_points, glow, sparkle

SIZE = (40, 40)
CENTRE = (20.0, 21.0)
RADIUS = 10.5

PETS = {
    "pet01": ("pet", "runner_accent"),
}

FEVER_GLOW = ("fever_magenta@32", "fever_orange@38", "fever_yellow@42")


class PetPose:
    def __init__(self, **kwargs):
        self.dy = 0.0
        self.lean = 0.0
        self.wings = 0.0         # flap, degrees
        self.eyes = "open"       # open, closed, wink, wide, dizzy
        self.mouth = "smile"
        self.sy = 1.0
        self.__dict__.update(kwargs)


def wing(pen, front, flap):
    """A wing on the back of the puff, pointing up and back; `flap` turns it."""
    cx, cy = CENTRE
    base = (cx - 4.5, cy - 5.0) if front else (cx - 1.0, cy - 7.5)
    direction = (152.0 if front else 134.0) + flap
    a = math.radians(direction)
    pen.oval(base[0] + math.cos(a) * 6.5, base[1] - math.sin(a) * 6.5, 6.5, 3.4, "white", angle=direction,
             width=1.5)


def eyes(pen, kind):
    cx, cy = CENTRE
    for index, ex in enumerate((cx + 0.5, cx + 6.5)):
        ey = cy - 1.5
        if kind == "closed" or (kind == "wink" and index == 1):
            pen.line(arc_points(ex, ey + 1.2, 2.3, 20, 160, 6), "outline", 1.3)
        elif kind == "dizzy":
            pen.line([(ex + math.cos(t) * t * 0.35, ey + math.sin(t) * t * 0.35) for t in (k * 0.5 for k in range(12))],
                     "outline", 1.1)
        else:
            wide = kind == "wide"
            pen.oval(ex, ey, 3.0 if wide else 2.6, 3.6 if wide else 3.1, "white", width=1.2)
            pen.oval(ex + 0.6, ey + 0.3, 1.3 if wide else 1.5, 1.3 if wide else 1.5, "outline", outline=None)
            pen.oval(ex + 0.1, ey - 0.4, 0.5, 0.5, "white", outline=None)


def mouth(pen, kind):
    mx, my = CENTRE[0] + 3.5, CENTRE[1] + 4.5
    if kind == "smile":
        pen.line(arc_points(mx, my - 1.6, 2.2, 200, 340, 6), "outline", 1.2)
    elif kind == "open":
        pen.oval(mx, my, 1.8, 1.5, "outline", outline=None)
    elif kind == "wavy":
        pen.line([(mx - 2.4, my), (mx - 1.2, my - 0.8), (mx, my), (mx + 1.2, my - 0.8), (mx + 2.4, my)], "outline",
                 1.1)


def puff(c, pose, body, accent):
    pen = Pen(c, pivot=CENTRE, angle=pose.lean, sy=pose.sy, shift=(0.0, pose.dy))
    cx, cy = CENTRE
    wing(pen, False, pose.wings)
    # The antenna with a star at its tip.
    pen.line([(cx + 1.0, cy - RADIUS + 1.0), (cx + 2.5, cy - RADIUS - 4.0), (cx + 5.0, cy - RADIUS - 6.0)], "outline",
             1.3)
    pen.star(cx + 5.0, cy - RADIUS - 6.5, 3.2, 1.5, accent, width=1.0)
    # A little curl of a tail behind.
    pen.oval(cx - RADIUS + 0.5, cy + 4.0, 3.2, 2.4, body, angle=-30.0, width=1.5)
    pen.oval(cx, cy, RADIUS, RADIUS * 0.95, body)
    pen.oval(cx - 3.0, cy + 5.5, 4.5, 2.6, "white@25", outline=None)
    pen.highlight(cx - 4.0, cy - 5.5, 3.2, 1.8, angle=25.0)
    pen.oval(cx + 9.0, cy + 2.5, 1.6, 1.1, "jelly_pink@60", outline=None)
    eyes(pen, pose.eyes)
    mouth(pen, pose.mouth)
    wing(pen, True, pose.wings * 0.8)


def magnet(c, dy, pulse):
    """A red horseshoe held out in front, with its pull drawn as arcs."""
    x, y = 29.5, 24.0 + dy
    c.polygon(arc_points(x, y, 6.0, 90, 270, 12) + arc_points(x, y, 2.6, 270, 90, 12), "danger", width=1.3)
    c.rect(x - 0.5, y - 6.0, 5.0, 3.4, "metal", width=1.0)
    c.rect(x - 0.5, y + 2.6, 5.0, 3.4, "metal", width=1.0)
    for k in range(2):
        r = 3.0 + 2.5 * ((pulse + k * 0.5) % 1.0)
        c.line(arc_points(x + 4.0, y, r, -50, 50, 6), "white@85", 1.2)


def twinkles(c, turn, colour="fever_yellow"):
    for k in range(4):
        a = math.radians(turn + k * 90.0)
        sparkle(c, CENTRE[0] + math.cos(a) * 15.0, CENTRE[1] + math.sin(a) * 13.0, 3.2 if k % 2 else 2.4, colour,
                width=0.8)


BOB = (0.0, -1.5, -2.5, -1.5)
FLAP = (25.0, 5.0, -20.0, 5.0)


def pose_frames():
    frames = {}

    def add(name, pose, behind=(), front=()):
        frames[name] = (pose, list(behind), list(front))

    for k in range(4):
        add("bob_%d" % k, PetPose(dy=BOB[k], wings=FLAP[k]))
    for k in range(4):
        add("magic_%d" % k, PetPose(dy=BOB[k] - 1.0, wings=FLAP[(k + 1) % 4] * 1.4, eyes="closed", mouth="open",
                                    lean=8.0 * math.sin(k * math.pi / 2.0)),
            behind=[lambda c, t=k: glow(c, CENTRE[0], CENTRE[1] + BOB[t], 16.0, ("jelly_yellow@30", "white@30"), 2)],
            front=[lambda c, t=k: twinkles(c, t * 22.5)])
    for k in range(4):
        add("pull_%d" % k, PetPose(dy=BOB[k] * 0.5, wings=FLAP[k], eyes="wide", mouth="open", lean=-8.0),
            front=[lambda c, t=k: magnet(c, BOB[t] * 0.5, t / 4.0)])
    add("wink_0", PetPose(eyes="wink", wings=FLAP[0]))
    add("wink_1", PetPose(eyes="wink", wings=FLAP[2], dy=-1.0))

    def lit(phase, strength=1.0):
        shift = int(phase * 3) % 3
        colours = FEVER_GLOW[shift:] + FEVER_GLOW[:shift]
        return lambda c, dy=0.0: glow(c, CENTRE[0], CENTRE[1], 18.0 * strength, colours, 3)

    for k in range(4):
        add("cheer_%d" % k, PetPose(dy=BOB[k] * 1.6, wings=FLAP[k] * 1.5, eyes="wide", mouth="open"),
            behind=[lit(k / 4.0, 0.6 + 0.1 * k)])
    for k in range(3):
        add("whirl_%d" % k, PetPose(lean=-40.0 + 40.0 * k, wings=FLAP[k], eyes="closed", mouth="open"),
            behind=[lit(k / 3.0)], front=[lambda c, t=k: twinkles(c, t * 30.0, "fever_yellow")])
    for k in range(4):
        add("glow_%d" % k, PetPose(dy=BOB[k], wings=FLAP[k], mouth="open"), behind=[lit(k / 4.0)])
    for k in range(2):
        add("dizzy_%d" % k, PetPose(lean=15.0 - 30.0 * k, eyes="dizzy", mouth="wavy", wings=FLAP[k * 2]),
            behind=[lit(k * 0.5, 0.8)])
    for k in range(2):
        add("up_%d" % k, PetPose(lean=20.0, dy=-1.0 - k, wings=FLAP[k * 2] * 1.5, eyes="wide", mouth="open"),
            behind=[lit(k * 0.5)])
    for k in range(2):
        add("calm_%d" % k, PetPose(dy=BOB[k * 2], wings=FLAP[k * 2]), behind=[lit(k * 0.5, 0.7 - 0.3 * k)])
    return frames


def frame_name(key, suffix):
    return "%s_%s.png" % (key, suffix)


def sheet_frames(key):
    body, accent = PETS[key]
    result = []
    for suffix, (pose, behind, front) in pose_frames().items():
        def draw(c, pose=pose, behind=behind, front=front):
            for extra in behind:
                extra(c)
            puff(c, pose, body, accent)
            for extra in front:
                extra(c)
        result.append({"name": frame_name(key, suffix), "size": SIZE, "draw": draw})
    return result


# Entry i is the animation "<key><i>"; the pet's states show 1 to 10.
ANIMATIONS = [
    (0.12, ("bob_0",)),                                      # 0: not shown
    (0.12, ("bob_0", "bob_1", "bob_2", "bob_3")),            # 1: following
    (0.08, ("magic_0", "magic_1", "magic_2", "magic_3")),    # 2: changing a jelly
    (0.1, ("pull_0", "pull_1", "pull_2", "pull_3")),         # 3: magnet, fetching a jelly
    (0.2, ("wink_0", "wink_1")),                             # 4: an aside
    (0.08, ("cheer_0", "cheer_1", "cheer_2", "cheer_3")),    # 5: fever, getting ready
    (0.08, ("whirl_0", "whirl_1", "whirl_2")),               # 6: fever, joining the runner
    (0.1, ("glow_0", "glow_1", "glow_2", "glow_3")),         # 7: fever flight
    (0.12, ("dizzy_0", "dizzy_1")),                          # 8: fever, bumped
    (0.1, ("up_0", "up_1")),                                 # 9: fever, rising
    (0.15, ("calm_0", "calm_1")),                            # 10: fever ending
]


def animation_file(key):
    return {"name": key, "sheet": key,
            "animations": [{"delay": delay, "frames": [frame_name(key, s) for s in names]}
                           for delay, names in ANIMATIONS]}
