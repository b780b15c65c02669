"""The runner: one drawing, posed for every animation the run asks for.

A round body with big eyes, a headband whose tails stream behind, two oval
legs and two small arms, facing right (the running direction). Each frame is
64 x 72 points with the feet on its bottom edge and the body centred, since
the game places the sprite by the middle of its bottom edge: every pose
stands, lies or flies about that point.

The character sheets ("chNN", and "chNNx2" twice as large for the giant and
for 2x screens) and their two animation files each take their frames from
here, so the frame names, the poses and the animation tables stay together.
"""

import math

from art import Pen, arc_points, glow, sparkle

WIDTH = 64
HEIGHT = 72
SIZE = (WIDTH, HEIGHT)

# Body: centre, radii. Feet reach the bottom edge.
BODY = (32.0, 42.0)
BODY_R = (18.0, 20.0)
BOTTOM = (32.0, 62.0)
HIPS = ((27.0, 57.5), (37.0, 57.5))
# Shoulders of the back and front arm: low for hanging arms, high for raised ones.
SHOULDERS = ((21.0, 54.0), (43.5, 55.5))
RAISED_SHOULDERS = ((15.5, 38.0), (49.0, 38.5))
LEG_R = (5.0, 7.5)
ARM_WIDTH = 3.6
ARM_LENGTH = 7.0

# Body and accent colour of each character, by its resource key.
CHARACTERS = {
    "ch01": ("runner_body", "runner_accent"),
    "ch02": ("jelly_blue", "jelly_yellow"),
}

FEVER_GLOW = ("fever_magenta@32", "fever_orange@38", "fever_yellow@42", "fever_orange@30")


class Pose:
    """Where the parts of the figure go in one frame."""

    def __init__(self, **kwargs):
        self.lean = 0.0              # degrees, counter-clockwise as seen; forward is negative
        self.pivot = BOTTOM          # what the lean and squash turn about
        self.lift = 0.0              # the whole figure moved up (negative y) by this
        self.dx = 0.0
        self.sx = 1.0
        self.sy = 1.0
        self.legs = ((0.0, 0.0), (0.0, 0.0))      # (swing degrees, hip raise) back, front
        self.arms = (10.0, -10.0)                 # swing degrees of the back and front arm (0 hangs)
        self.reach = (ARM_LENGTH, ARM_LENGTH)     # how far each hand is from its shoulder
        self.eyes = "open"
        self.look = (0.6, 0.0)
        self.mouth = "smile"
        self.tails = 0.0             # flutter phase of the headband tails
        self.tail_lift = 0.0         # degrees the tails rise (falling: they fly up)
        self.tuck = False            # rolled into a ball
        self.fill = None             # colour of every face of the figure (the flash)
        self.__dict__.update(kwargs)


def leg(pen, hip, swing, raise_by, fill):
    a = math.radians(swing)
    hx, hy = hip[0], hip[1] - raise_by
    pen.oval(hx + math.sin(a) * 6.0, hy + math.cos(a) * 6.0, LEG_R[0], LEG_R[1], fill, angle=-swing)


def arm(pen, index, swing, length, fill):
    """A rounded limb from the shoulder to the hand; raised arms leave from
    higher up, so a hand held high never crosses the face."""
    raised = abs(swing) > 125.0
    sx, sy = (RAISED_SHOULDERS if raised else SHOULDERS)[index]
    a = math.radians(swing)
    hx, hy = sx + math.sin(a) * length, sy + math.cos(a) * length
    # The stadium round the segment: half circles at both ends.
    direction = math.atan2(hy - sy, hx - sx)
    points = []
    for centre, start in (((hx, hy), direction - math.pi / 2.0), ((sx, sy), direction + math.pi / 2.0)):
        for k in range(11):
            t = start + math.pi * k / 10.0
            points.append((centre[0] + math.cos(t) * ARM_WIDTH, centre[1] + math.sin(t) * ARM_WIDTH))
    pen.polygon(points, fill)


def tails(pen, phase, lift, fill):
    """Two ribbon tails from the knot at the back of the head, streaming left."""
    knot = (15.0, 31.0)
    for index, (length, offset) in enumerate(((15.0, -1.5), (11.0, 2.5))):
        top, bottom = [], []
        steps = 6
        for j in range(steps + 1):
            t = j / float(steps)
            wave = math.sin(phase * 2.0 * math.pi + t * 4.0 + index * 1.7) * 2.2 * t
            angle = math.radians(180.0 - lift - 8.0 * index + 6.0)
            x = knot[0] + math.cos(angle) * length * t
            y = knot[1] + offset * t - math.sin(angle) * length * t + wave
            half = 2.4 * (1.0 - 0.55 * t)
            top.append((x, y - half))
            bottom.append((x, y + half))
        pen.polygon(top + bottom[::-1], fill, width=1.5)


def band(pen, fill):
    """The headband across the top of the head, following the body's curve."""
    cx, cy = BODY
    rx, ry = BODY_R
    upper, lower = [], []
    for y_top, row in ((27.0, upper), (33.0, lower)):
        half = rx * math.sqrt(max(0.0, 1.0 - ((y_top - cy) / ry) ** 2))
        for i in range(9):
            t = i / 8.0
            x = cx - half + 2.0 * half * t
            row.append((x, y_top + 1.6 * math.sin(math.pi * t)))
    pen.polygon(upper + lower[::-1], fill, width=1.5)


def eyes(pen, kind, look):
    lx, ly = look
    for ex in (36.5, 45.0):
        ey = 40.0
        if kind == "closed":
            pen.line(arc_points(ex, ey + 1.5, 3.2, 20, 160, 8), "outline", 1.6)
            continue
        if kind == "x":
            pen.line([(ex - 2.8, ey - 2.8), (ex + 2.8, ey + 2.8)], "outline", 1.6)
            pen.line([(ex - 2.8, ey + 2.8), (ex + 2.8, ey - 2.8)], "outline", 1.6)
            continue
        if kind == "dizzy":
            spiral = [(ex + math.cos(t) * t * 0.5, ey + math.sin(t) * t * 0.5)
                      for t in (k * 0.5 for k in range(14))]
            pen.line(spiral, "outline", 1.3)
            continue
        wide = kind == "wide"
        pen.oval(ex, ey, 4.6 if wide else 4.0, 5.6 if wide else 4.9, "white", width=1.5)
        r = 1.7 if wide else 2.2
        px, py = ex + 0.8 + lx * 1.4, ey + 0.4 + ly * 1.6
        pen.oval(px, py, r, r, "outline", outline=None)
        pen.oval(px - 0.7, py - 0.8, 0.75, 0.75, "white", outline=None)


def mouth(pen, kind):
    mx, my = 41.0, 49.0
    if kind == "smile":
        pen.line(arc_points(mx, my - 2.2, 3.0, 200, 340, 8), "outline", 1.5)
    elif kind == "grin":
        pen.polygon([(mx - 3.6, my - 1.2), (mx + 3.6, my - 1.2)] + arc_points(mx, my - 1.2, 3.6, 0, -180, 10)[1:-1],
                    "white", width=1.3)
    elif kind == "open":
        pen.oval(mx, my, 2.4, 2.0, "outline", outline=None)
        pen.oval(mx, my + 0.9, 1.4, 0.8, "jelly_pink", outline=None)
    elif kind == "o":
        pen.oval(mx, my, 1.6, 1.9, "outline", outline=None)
    elif kind == "wavy":
        pen.line([(mx - 3.5, my), (mx - 1.7, my - 1.2), (mx, my), (mx + 1.7, my - 1.2), (mx + 3.5, my)],
                 "outline", 1.3)
    elif kind == "flat":
        pen.line([(mx - 2.5, my - 0.5), (mx + 2.5, my - 0.5)], "outline", 1.5)


def figure(c, pose, body, accent):
    """Draws the runner in `pose` with the character's colours."""
    face = pose.fill
    skin = face or body
    trim = face or accent
    pen = Pen(c, pivot=pose.pivot, angle=pose.lean, sx=pose.sx, sy=pose.sy, shift=(pose.dx, -pose.lift))
    cx, cy = BODY
    if pose.tuck:
        tails(pen, pose.tails, pose.tail_lift, trim)
        pen.oval(cx, cy, 18.5, 18.5, skin)
        band(pen, trim)
        pen.highlight(cx - 7.0, cy - 10.0, 5.0, 2.8, angle=25.0)
        eyes(pen, pose.eyes, pose.look)
        mouth(pen, pose.mouth)
        # Knees pulled up in front, hugged by both arms.
        pen.oval(cx + 9.0, cy + 12.0, 5.5, 6.5, skin, angle=40.0)
        pen.oval(cx + 2.0, cy + 15.0, 5.5, 6.5, skin, angle=60.0)
        pen.oval(cx + 12.0, cy + 6.0, 3.8, 5.2, skin, angle=-70.0)
        return
    tails(pen, pose.tails, pose.tail_lift, trim)
    arm(pen, 0, pose.arms[0], pose.reach[0], skin)
    for hip, (swing, raise_by) in zip(HIPS, pose.legs):
        leg(pen, hip, swing, raise_by, skin)
    pen.oval(cx, cy, BODY_R[0], BODY_R[1], skin)
    pen.oval(cx + 4.0, cy + 10.5, 10.0, 6.5, face or accent + "@70", outline=None)
    band(pen, trim)
    pen.highlight(cx - 7.5, cy - 13.5, 4.5, 2.4, angle=20.0)
    pen.oval(31.5, 46.5, 2.6, 1.7, "jelly_pink@55", outline=None)
    pen.oval(48.5, 46.5, 2.0, 1.7, "jelly_pink@55", outline=None)
    eyes(pen, pose.eyes, pose.look)
    mouth(pen, pose.mouth)
    arm(pen, 1, pose.arms[1], pose.reach[1], skin)


# --- Extras drawn around the figure ----------------------------------------------------


def crash_stars(c, turn):
    """Three stars circling over a dazed head."""
    for k in range(3):
        a = math.radians(turn + k * 120.0)
        x = 32.0 + math.cos(a) * 15.0
        y = 15.0 + math.sin(a) * 4.5
        size = 3.6 + 1.2 * math.sin(a)
        c.star(x, y, size + 1.5, (size + 1.5) * 0.45, "jelly_yellow", width=1.2)


def speed_lines(c, offset, colour="outline@60"):
    for i, (y, length) in enumerate(((30.0, 10.0), (42.0, 14.0), (54.0, 9.0))):
        x = 2.0 + ((offset + i * 3.0) % 5.0)
        c.line([(x, y), (x + length, y)], colour, 1.5)


def dust(c, offset):
    for i, (x, y, r) in enumerate(((9.0, 66.0, 3.5), (4.0, 63.0, 2.5), (14.0, 68.0, 2.0))):
        c.circle(x - offset * (i + 1), y - offset * 0.5, r, "white@85", width=1.0)


def flame_tongue(c, base_x, y, length, half, colour, outline="outline", width=1.2):
    """A flame licking leftwards from base_x: round at its root, pointed at its tip."""
    points = []
    for k in range(13):
        t = k / 12.0
        x = base_x - length * t
        bulge = half * math.sin(math.pi * (0.15 + 0.85 * t)) * (1.0 - t * 0.35)
        points.append((x, y - bulge))
    points += [(base_x - length * t, y + half * math.sin(math.pi * (0.15 + 0.85 * t)) * (1.0 - t * 0.35))
               for t in (k / 12.0 for k in range(12, -1, -1))]
    c.polygon(points, colour, outline=outline, width=width)


def boost_flame(c, phase):
    """The invincible dash: flames streaming behind, a warm glow round the body."""
    glow(c, BODY[0], BODY[1] + 2.0, 29.0, ("runner_accent@22", "fever_orange@20", "runner_accent@28"), rings=3)
    for i, (y, length) in enumerate(((33.0, 19.0), (44.0, 25.0), (55.0, 17.0))):
        stretch = length + math.sin(phase * 2.0 * math.pi + i * 2.1) * 3.5
        flame_tongue(c, 20.0, y, stretch, 5.0, "fever_orange")
        flame_tongue(c, 19.0, y, stretch * 0.7, 2.8, "runner_accent", outline=None)


def fever_glow(c, strength, phase, centre=None):
    # Round the body of a flying (lifted) figure, and inside the frame.
    cx, cy = centre or (BODY[0], BODY[1] - 3.0)
    shift = int(phase * 4) % len(FEVER_GLOW)
    colours = FEVER_GLOW[shift:] + FEVER_GLOW[:shift]
    glow(c, cx, cy, 28.0 * strength, colours, rings=4)


def fever_sparkles(c, phase, count=4):
    for k in range(count):
        t = (phase + k / float(count)) % 1.0
        x = 50.0 - t * 46.0
        y = 24.0 + ((k * 17) % 36)
        sparkle(c, x, y, 2.5 + 2.0 * (1.0 - t), "fever_yellow", width=0.8)


def rays(c, length, phase):
    for k in range(8):
        a = math.radians(k * 45.0 + phase * 22.5)
        inner, outer = 22.0, 22.0 + length
        cx, cy = BODY
        c.polygon([(cx + math.cos(a - 0.12) * inner, cy + math.sin(a - 0.12) * inner),
                   (cx + math.cos(a) * outer, cy + math.sin(a) * outer),
                   (cx + math.cos(a + 0.12) * inner, cy + math.sin(a + 0.12) * inner)], "fever_yellow@80", width=1.0)


def spin_arcs(c, turn):
    for k in range(2):
        start = turn + k * 180.0
        c.line(arc_points(BODY[0], BODY[1], 25.0, start, start + 70.0, 10), "white@90", 2.0)


# --- The poses ----------------------------------------------------------------------------


def posed(defaults, extra):
    """A pose from a helper's defaults, any of which the caller may replace."""
    settings = dict(defaults)
    settings.update(extra)
    return Pose(**settings)


def run_pose(i, count=6, **extra):
    t = 2.0 * math.pi * i / count
    swing = 30.0 * math.cos(t)
    return posed(dict(lean=-7.0, lift=1.5 * abs(math.sin(t)),
                      legs=((-swing, 4.0 * max(0.0, -math.sin(t))), (swing, 4.0 * max(0.0, math.sin(t)))),
                      arms=(40.0 * math.cos(t), -40.0 * math.cos(t)), tails=i / float(count)), extra)


def tuck_pose(turn, **extra):
    return posed(dict(tuck=True, pivot=BODY, lean=turn, lift=4.0, tails=turn / 90.0), extra)


def fly_pose(i, lean=-18.0, **extra):
    return posed(dict(lean=lean, pivot=BODY, lift=4.0, legs=((-55.0, 3.0), (-40.0, 4.0)), arms=(-80.0, 115.0),
                      reach=(9.0, 14.0),
                      tails=i / 4.0, tail_lift=-4.0, mouth="grin"), extra)


def fall_pose(i, **extra):
    return posed(dict(lift=3.0, legs=((-8.0 + 10.0 * i, 0.0), (10.0 - 10.0 * i, 0.0)),
                      arms=(-150.0 - 15.0 * i, 150.0 + 15.0 * i), reach=(12.0, 12.0), eyes="wide", mouth="o", tails=i * 0.5,
                      tail_lift=60.0), extra)


def dazed_pose(**extra):
    return posed(dict(lean=12.0, lift=-5.0, sy=0.92, legs=((85.0, 2.0), (75.0, 3.0)), arms=(-50.0, 50.0),
                      eyes="dizzy", mouth="wavy", tail_lift=-20.0), extra)


def pose_frames():
    """{frame suffix: (pose, what to draw behind, what to draw in front)} in
    sheet order. Behind and front are lists of functions of a canvas."""
    frames = {}

    def add(name, pose, behind=(), front=()):
        frames[name] = (pose, list(behind), list(front))

    for i in range(6):
        add("run_%d" % i, run_pose(i))
    for i in range(6):
        phase = i / 6.0
        add("dash_%d" % i, run_pose(i, mouth="grin"), behind=[lambda c, p=phase: boost_flame(c, p)])
    add("jump_0", Pose(lift=3.0, sy=1.05, sx=0.96, legs=((-25.0, 6.0), (35.0, 7.0)), arms=(-140.0, 150.0),
                       reach=(12.0, 12.0),
                       mouth="open", tails=0.2, tail_lift=-15.0))
    add("jump_1", Pose(lift=4.0, sy=1.04, sx=0.97, legs=((-30.0, 7.0), (40.0, 8.0)), arms=(-150.0, 160.0),
                       reach=(12.0, 12.0),
                       mouth="open", tails=0.7, tail_lift=-12.0))
    add("land_0", Pose(sx=1.16, sy=0.84, legs=((-25.0, 0.0), (25.0, 0.0)), arms=(-55.0, 55.0), eyes="closed",
                       mouth="smile", tail_lift=30.0))
    add("land_1", Pose(sx=1.05, sy=0.95, legs=((-10.0, 0.0), (10.0, 0.0)), arms=(-25.0, 25.0), mouth="smile",
                       tails=0.4, tail_lift=10.0))
    add("slide_0", Pose(sx=1.38, sy=0.6, lean=4.0, legs=((75.0, 2.0), (82.0, 1.0)), arms=(-105.0, -95.0), reach=(9.0, 9.0),
                        look=(1.0, 0.3), mouth="grin", tails=0.1, tail_lift=-6.0),
        behind=[lambda c: speed_lines(c, 0.0)], front=[lambda c: dust(c, 0.0)])
    add("slide_1", Pose(sx=1.4, sy=0.59, lean=4.0, legs=((78.0, 2.0), (85.0, 1.0)), arms=(-110.0, -90.0), reach=(9.0, 9.0),
                        look=(1.0, 0.3), mouth="grin", tails=0.6, tail_lift=-6.0),
        behind=[lambda c: speed_lines(c, 2.5)], front=[lambda c: dust(c, 1.5)])
    add("roll_0", tuck_pose(-30.0, mouth="grin"))
    add("roll_1", tuck_pose(-60.0, mouth="grin"))
    for k in range(4):
        turn = -90.0 * k
        add("spin_%d" % k, tuck_pose(turn - 15.0, mouth="grin", eyes="closed"),
            behind=[lambda c, t=turn: spin_arcs(c, t + 40.0)])
    add("fall_0", fall_pose(0))
    add("fall_1", fall_pose(1))
    add("reach_0", Pose(lift=3.0, sy=1.05, legs=((-10.0, 2.0), (15.0, 3.0)), arms=(-30.0, 172.0), reach=(7.0, 26.0),
                        look=(0.3, -1.0),
                        mouth="open", tail_lift=10.0))
    add("reach_1", Pose(lift=4.0, sy=1.06, legs=((-16.0, 3.0), (20.0, 4.0)), arms=(-40.0, 178.0), reach=(7.0, 27.0),
                        look=(0.3, -1.0),
                        mouth="open", tails=0.5, tail_lift=10.0))
    for k, swing in enumerate((0.0, 8.0, 0.0, -8.0)):
        add("hang_%d" % k, Pose(pivot=(32.0, 14.0), lean=swing, legs=((-12.0 - swing, 0.0), (12.0 - swing, 0.0)),
                                arms=(-172.0, 172.0), reach=(27.0, 27.0),
                                look=(0.8, -0.4), mouth="grin", tails=k / 4.0,
                                tail_lift=-swing))
    add("letgo_0", Pose(lift=2.0, legs=((-20.0, 2.0), (20.0, 2.0)), arms=(-110.0, 110.0), reach=(11.0, 11.0), eyes="wide",
                        mouth="open", tail_lift=30.0))
    add("letgo_1", Pose(lift=1.0, legs=((-15.0, 1.0), (15.0, 1.0)), arms=(-120.0, 120.0), reach=(11.0, 11.0), eyes="wide",
                        mouth="o", tails=0.5, tail_lift=40.0))
    add("hit_0", Pose(lean=14.0, sx=1.05, legs=((-30.0, 2.0), (40.0, 5.0)), arms=(-110.0, 100.0), reach=(10.0, 10.0), eyes="x",
                      mouth="wavy", fill="white", tail_lift=30.0))
    add("hit_1", Pose(lean=22.0, lift=-2.0, legs=((30.0, 3.0), (55.0, 5.0)), arms=(-80.0, 95.0), reach=(9.0, 9.0), eyes="x",
                      mouth="open", tail_lift=20.0),
        front=[lambda c: crash_stars(c, 0.0)])
    add("hit_2", dazed_pose(), front=[lambda c: crash_stars(c, 40.0)])
    for k in range(3):
        add("dazed_%d" % k, dazed_pose(tails=k / 3.0), front=[lambda c, t=k: crash_stars(c, 80.0 + t * 40.0)])

    # Fever: the same runner, glowing in the fever colours.
    def lit(phase, strength=1.0):
        return lambda c: fever_glow(c, strength, phase)

    add("charge_0", Pose(sx=1.08, sy=0.88, legs=((-25.0, 0.0), (25.0, 0.0)), arms=(40.0, -40.0), reach=(6.0, 6.0),
                         eyes="closed", mouth="grin", tail_lift=20.0), behind=[lit(0.0, 0.75)])
    add("charge_1", Pose(sx=1.1, sy=0.86, legs=((-25.0, 0.0), (25.0, 0.0)), arms=(45.0, -45.0), reach=(6.0, 6.0),
                         eyes="closed", mouth="grin", tails=0.5, tail_lift=20.0), behind=[lit(0.5, 0.85)])
    add("burst_0", Pose(lift=3.0, legs=((-40.0, 2.0), (40.0, 2.0)), arms=(-135.0, 135.0), reach=(13.0, 13.0), eyes="wide",
                        mouth="grin", tail_lift=30.0), behind=[lit(0.0), lambda c: rays(c, 8.0, 0.0)])
    add("burst_1", Pose(lift=4.0, legs=((-45.0, 3.0), (45.0, 3.0)), arms=(-140.0, 140.0), reach=(13.0, 13.0), eyes="wide",
                        mouth="grin", tails=0.5, tail_lift=30.0), behind=[lit(0.5), lambda c: rays(c, 11.0, 1.0)])
    for k in range(2):
        add("soar_%d" % k, fly_pose(k, lean=18.0), behind=[lit(k * 0.5)], front=[lambda c, p=k: fever_sparkles(
            c, p * 0.5, 3)])
    for k in range(3):
        add("fuse_%d" % k, fly_pose(k, lean=-10.0),
            behind=[lit(k / 3.0, 0.8 + 0.15 * k), lambda c, t=k: spin_arcs(c, t * 60.0)],
            front=[lambda c, p=k: fever_sparkles(c, p / 3.0, 4)])
    for k in range(4):
        add("fly_%d" % k, fly_pose(k), behind=[lit(k / 4.0)],
            front=[lambda c, p=k: fever_sparkles(c, p / 4.0, 4)])
    for k in range(4):
        add("tumble_%d" % k, tuck_pose(90.0 * k, eyes="dizzy", mouth="wavy"), behind=[lit(k / 4.0, 0.8)],
            front=[lambda c, t=k: crash_stars(c, t * 90.0)])
    for k in range(2):
        add("rise_%d" % k, fly_pose(k, lean=28.0), behind=[lit(k * 0.5)],
            front=[lambda c, p=k: fever_sparkles(c, p * 0.5, 3)])
    add("cool_0", fly_pose(0, lean=0.0, mouth="smile"), behind=[lit(0.0, 0.6)])
    add("cool_1", fly_pose(1, lean=8.0, mouth="smile"), behind=[lit(0.5, 0.35)])
    return frames


# --- Sheets and animation files ----------------------------------------------------------------


def frame_name(key, suffix):
    return "%s_%s.png" % (key, suffix)


def sheet_frames(key):
    """The frames of the sheet "<key>" for the character whose colours are
    those of `key` without an "x2" ending."""
    body, accent = CHARACTERS[key[:-2] if key.endswith("x2") else key]
    result = []
    for suffix, (pose, behind, front) in pose_frames().items():
        def draw(c, pose=pose, behind=behind, front=front):
            for extra in behind:
                extra(c)
            figure(c, pose, body, accent)
            for extra in front:
                extra(c)
        result.append({"name": frame_name(key, suffix), "size": SIZE, "draw": draw})
    return result


def giant_settings():
    # Twice as large, and the same pixels in both copies: on a 2x screen the
    # game shows these at the normal size, on a 1x screen it shows them for
    # the giant, growing from half their size.
    return {"scale": 2, "contentScaled": True}


RUN = 0.08


def _seq(*names):
    return list(names)


# Entry i of the first file is the animation "<key>_1<i>"; of the second "<key>_2<i>".
FIRST_FILE = [
    (0.1, _seq("run_0")),                                          # 0: not shown by the states
    (0.06, _seq("roll_0", "roll_1")),                              # 1: double jump, entry
    (0.06, _seq("spin_0", "spin_1", "spin_2", "spin_3")),          # 2: double jump, spin
    (0.12, _seq("fall_0", "fall_1")),                              # 3: falling after a double jump
    (0.07, _seq("land_0", "land_1")),                              # 4: landing; the end of jumps and slides
    (0.1, _seq("jump_0", "jump_1")),                               # 5: jump
    (0.1, _seq("slide_0", "slide_1")),                             # 6: slide
    (0.1, _seq("reach_0", "reach_1")),                             # 7: reaching for the rail
    (0.08, _seq("hang_0", "hang_1")),                              # 8: catching the rail
    (0.12, _seq("hang_0", "hang_1", "hang_2", "hang_3")),          # 9: riding the rail
    (0.08, _seq("letgo_0", "letgo_1")),                            # 10: letting go
    (0.12, _seq("fall_0", "fall_1")),                              # 11: falling from the rail
    (RUN, _seq("run_0", "run_1", "run_2", "run_3", "run_4", "run_5")),         # 12: running
    (0.06, _seq("dash_0", "dash_1", "dash_2", "dash_3", "dash_4", "dash_5")),  # 13: running, boosted
    (0.1, _seq("hit_0", "hit_1", "hit_2")),                        # 14: the crash; the revive's blink
    (0.12, _seq("dazed_0", "dazed_1", "dazed_2")),                 # 15: down, dazed
]

SECOND_FILE = [
    (0.08, _seq("fly_0")),                                         # 0: not shown by the states
    (0.08, _seq("charge_0", "charge_1")),                          # 1: fever start
    (0.08, _seq("burst_0", "burst_1")),                            # 2: fever start, the burst
    (0.1, _seq("soar_0", "soar_1")),                               # 3: fever start, rising
    (0.08, _seq("fuse_0", "fuse_1", "fuse_2")),                    # 4: fusion
    (0.08, _seq("fly_0", "fly_1", "fly_2", "fly_3")),              # 5: fever flight
    (0.08, _seq("tumble_0", "tumble_1", "tumble_2", "tumble_3")),  # 6: fever crash (ends)
    (0.1, _seq("rise_0", "rise_1")),                               # 7: fever rise
    (0.12, _seq("cool_0", "cool_1")),                              # 8: fever end
    (0.12, _seq("fall_0", "fall_1")),                              # 9: fever end, sinking
]


def animation_file(key, number):
    """The description of "<key>_<number>_aniinfo" (number 1 or 2)."""
    table = FIRST_FILE if number == 1 else SECOND_FILE
    return {"name": "%s_%d" % (key, number), "sheet": key,
            "animations": [{"delay": delay, "frames": [frame_name(key, s) for s in names]}
                           for delay, names in table]}
