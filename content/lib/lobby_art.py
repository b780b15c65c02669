"""Pieces of the lobby, its panels, the popups and the result screens, drawn
the same way wherever they appear: panels, buttons, the currency and state
icons, medals and badges, portraits, and the colours of every character and
pet. Functions draw into a box given by its centre (or top left) and size,
in points."""

import math

from contentkit import style

from art import arc_points, sparkle, star_points
from pet_art import CENTRE as PET_CENTRE, PetPose, puff
from runner_art import CHARACTERS, Pose, figure
from ui_art import coin, heart, round_button, star

# Body and accent colours of the seven characters and the twelve pets, by
# their resource keys ("ch01".."ch07", "pet01".."pet12").
CHARACTER_COLOURS = dict(CHARACTERS)
CHARACTER_COLOURS.update({
    "ch03": ("jelly_mint", "fever_magenta"),
    "ch04": ("jelly_pink", "jelly_blue"),
    "ch05": ("danger", "fever_yellow"),
    "ch06": ("hills_far", "ground_top"),
    "ch07": ("pet", "jelly_mint"),
})
CHARACTER_KEYS = ["ch%02d" % i for i in range(1, 8)]
CHARACTER_NAMES = {"ch01": "Dash", "ch02": "Sprout", "ch03": "Pebble", "ch04": "Comet", "ch05": "Phoenix",
                   "ch06": "Shell", "ch07": "Magnus"}

PET_COLOURS = {
    "pet01": ("pet", "runner_accent"),
    "pet02": ("jelly_yellow", "jelly_blue"),
    "pet03": ("jelly_pink", "white"),
    "pet04": ("metal", "fever_orange"),
    "pet05": ("jelly_blue", "jelly_yellow"),
    "pet06": ("white", "jelly_yellow"),
    "pet07": ("coin_face", "coin_rim"),
    "pet08": ("fever_magenta", "jelly_yellow"),
    "pet09": ("jelly_mint", "pet"),
    "pet10": ("ground_top", "ground_body"),
    "pet11": ("fever_orange", "danger"),
    "pet12": ("hills_far", "white"),
}
PET_KEYS = ["pet%02d" % i for i in range(1, 13)]

BUTTON_COLOURS = {"blue": "jelly_blue", "orange": "fever_orange", "green": "hills_far", "pink": "jelly_pink",
                  "grey": "metal", "yellow": "jelly_yellow"}


# --- panels and buttons -------------------------------------------------------

def panel(c, x, y, w, h, radius=14, title_band=0, fill="ui_panel"):
    """A content panel: the dark translucent body (or the given fill), a
    lighter band under its top edge when it has a title, one shine."""
    style.panel(c, x, y, w, h, fill=fill, radius=radius)
    if title_band:
        c.rounded_rect(x + 6, y + 6, w - 12, title_band, radius * 0.6, "white@10", outline=None)
    c.rounded_rect(x + radius, y + 3.5, w - 2 * radius, 3, 1.5, "highlight@30", outline=None)


def light_panel(c, x, y, w, h, radius=8, fill="#F4EFDC"):
    """The light inset that holds dark text (the ranking rows' colours)."""
    c.rounded_rect(x, y, w, h, radius, fill, width=1.5)


def button(c, w, h, colour="blue"):
    """A raised button of the whole frame: lit top, shadowed bottom edge."""
    round_button(c, w, h, BUTTON_COLOURS.get(colour, colour))


def pill(c, x, y, w, h, fill="ui_panel"):
    c.rounded_rect(x, y, w, h, h / 2.0, fill)


def close_mark(c, cx, cy, r):
    """The round close button: a red disc with a white cross."""
    c.circle(cx, cy, r, "danger")
    c.highlight(cx - r * 0.35, cy - r * 0.45, r * 0.35, r * 0.18)
    k = r * 0.42
    c.line([(cx - k, cy - k), (cx + k, cy + k)], "white", r * 0.3)
    c.line([(cx - k, cy + k), (cx + k, cy - k)], "white", r * 0.3)


def plus_mark(c, cx, cy, r, fill="hills_far"):
    c.circle(cx, cy, r, fill, width=1.5)
    k = r * 0.5
    c.line([(cx - k, cy), (cx + k, cy)], "white", r * 0.34)
    c.line([(cx, cy - k), (cx, cy + k)], "white", r * 0.34)


def check_mark(c, cx, cy, s, fill="jelly_mint"):
    c.polygon([(cx - s, cy), (cx - s * 0.55, cy - s * 0.45), (cx - s * 0.15, cy - s * 0.05),
               (cx + s * 0.75, cy - s * 0.95), (cx + s, cy - s * 0.5), (cx - s * 0.15, cy + s * 0.75)],
              fill, width=1.5)


def play_triangle(c, cx, cy, s, fill="white"):
    c.polygon([(cx - s * 0.6, cy - s), (cx + s, cy), (cx - s * 0.6, cy + s)], fill, width=1.5)


# --- icons ---------------------------------------------------------------------

def gem(c, cx, cy, size, fill="jelly_blue"):
    """A cut gem: a crown over a point, with one lit facet."""
    w, h = size * 0.5, size * 0.46
    top = cy - h * 0.55
    girdle = cy - h * 0.1
    c.polygon([(cx - w * 0.55, top), (cx + w * 0.55, top), (cx + w, girdle), (cx, cy + h),
               (cx - w, girdle)], fill, width=1.5)
    c.polygon([(cx - w * 0.55, top), (cx, top), (cx - w * 0.3, girdle), (cx - w, girdle)], "white@55", outline=None)
    c.line([(cx - w, girdle), (cx + w, girdle)], "outline", 1.0)
    c.line([(cx - w * 0.3, girdle), (cx, cy + h), (cx + w * 0.3, girdle)], "outline@60", 0.8)


def gear(c, cx, cy, r, fill="metal"):
    points = []
    for k in range(16):
        a = math.pi * 2 * k / 16.0
        radius = r if k % 2 == 0 else r * 0.78
        for d in (-0.11, 0.11):
            points.append((cx + math.cos(a + d) * radius, cy + math.sin(a + d) * radius))
    c.polygon(points, fill, width=1.5)
    c.circle(cx, cy, r * 0.34, "ui_panel", width=1.5)


def envelope(c, cx, cy, w, h, fill="white"):
    x, y = cx - w / 2.0, cy - h / 2.0
    c.rounded_rect(x, y, w, h, 2, fill, width=1.5)
    c.line([(x + 1.5, y + 2), (cx, cy + h * 0.12), (x + w - 1.5, y + 2)], "outline", 1.3)


def signal(c, cx, cy, size, state):
    """The network state: waves above a dot; lit green when reachable, a red
    bar across when not, dimmed dots while checking."""
    base = cy + size * 0.32
    colour = {"on": "jelly_mint", "off": "metal", "ing": "jelly_yellow"}[state]
    c.circle(cx, base, size * 0.1, colour, width=1.0)
    for k, r in enumerate((0.32, 0.55)):
        arc = arc_points(cx, base, size * r, 45, 135, 10)
        c.line(arc, "outline", 3.6 if state != "ing" or k == 0 else 2.4)
        c.line(arc, colour if state != "ing" or k == 0 else "white@60", 1.8)
    if state == "off":
        c.line([(cx - size * 0.4, cy - size * 0.35), (cx + size * 0.4, cy + size * 0.35)], "outline", 3.2)
        c.line([(cx - size * 0.4, cy - size * 0.35), (cx + size * 0.4, cy + size * 0.35)], "danger", 1.8)


def clock(c, cx, cy, r, fill="white"):
    c.circle(cx, cy, r, fill, width=1.4)
    c.line([(cx, cy), (cx, cy - r * 0.6)], "outline", 1.2)
    c.line([(cx, cy), (cx + r * 0.45, cy + r * 0.1)], "outline", 1.2)


def people(c, cx, cy, size, fill="jelly_blue"):
    """Two friends side by side: the invite and social marks."""
    for dx, scale in ((-0.2, 0.8), (0.16, 1.0)):
        x = cx + dx * size
        r = size * 0.16 * scale
        c.polygon(arc_points(x, cy + size * 0.36, r * 2.0, 0, 180, 12), fill, width=1.2)
        c.circle(x, cy - size * 0.06 * scale, r * 1.05, fill, width=1.2)


def social_mark(c, cx, cy, r):
    """The social network's stand-in mark: two friends on a round badge."""
    c.circle(cx, cy, r, "jelly_blue", width=1.5)
    people(c, cx, cy + r * 0.05, r * 1.4, "white")


def lock(c, cx, cy, size, fill="coin_face"):
    w = size * 0.7
    c.line(arc_points(cx, cy - size * 0.05, w * 0.32, 0, 180, 12), "outline", size * 0.16)
    c.line(arc_points(cx, cy - size * 0.05, w * 0.32, 0, 180, 12), "metal", size * 0.08)
    c.rounded_rect(cx - w / 2.0, cy - size * 0.08, w, size * 0.5, size * 0.08, fill, width=1.5)
    c.circle(cx, cy + size * 0.14, size * 0.06, "outline", outline=None)


def medal(c, cx, cy, r, fill, ribbon=("danger", "jelly_blue")):
    """A medal on two ribbon tails."""
    c.polygon([(cx - r * 0.55, cy - r * 1.9), (cx - r * 0.05, cy - r * 1.9), (cx + r * 0.2, cy - r * 0.7),
               (cx - r * 0.3, cy - r * 0.7)], ribbon[0], width=1.5)
    c.polygon([(cx + r * 0.55, cy - r * 1.9), (cx + r * 0.05, cy - r * 1.9), (cx - r * 0.2, cy - r * 0.7),
               (cx + r * 0.3, cy - r * 0.7)], ribbon[1], width=1.5)
    c.circle(cx, cy, r, fill, width=2.0)
    c.circle(cx, cy, r * 0.74, fill, width=1.2)
    c.polygon(star_points(cx, cy, r * 0.5, r * 0.22), "white@70", outline=None)
    c.highlight(cx - r * 0.38, cy - r * 0.5, r * 0.28, r * 0.14)


MEDAL_COLOURS = {1: "coin_face", 2: "#C9D2DE", 3: "#D98A4E"}


def rank_badge(c, cx, cy, r, place):
    """The round badge of places 1 to 3 in the rows (a small medal face)."""
    fill = MEDAL_COLOURS[place]
    c.circle(cx, cy, r, fill, width=1.5)
    c.circle(cx, cy, r * 0.72, fill, width=1.0)
    c.text(cx, cy + 0.5, str(place), r * 1.05, "white", width=1.4)


def level_star(c, cx, cy, r, fill="jelly_yellow"):
    c.polygon(star_points(cx, cy, r, r * 0.55), fill, width=1.5)
    c.highlight(cx - r * 0.25, cy - r * 0.35, r * 0.2, r * 0.1)


def heart_icon(c, cx, cy, size, fill="jelly_pink"):
    heart(c, cx, cy, size, fill)


def coin_icon(c, cx, cy, size):
    coin(c, cx, cy, size)


def star_icon(c, cx, cy, size, fill="jelly_yellow"):
    star(c, cx, cy, size, fill)


def arrow_right(c, cx, cy, s, fill="white"):
    c.polygon([(cx - s, cy - s * 0.3), (cx + s * 0.1, cy - s * 0.3), (cx + s * 0.1, cy - s * 0.75), (cx + s, cy),
               (cx + s * 0.1, cy + s * 0.75), (cx + s * 0.1, cy + s * 0.3), (cx - s, cy + s * 0.3)], fill, width=1.2)


def up_arrow(c, cx, cy, s, fill="jelly_mint"):
    c.polygon([(cx, cy - s), (cx + s * 0.85, cy), (cx + s * 0.35, cy), (cx + s * 0.35, cy + s),
               (cx - s * 0.35, cy + s), (cx - s * 0.35, cy), (cx - s * 0.85, cy)], fill, width=1.5)


def rays(c, cx, cy, r, count=12, fill="white@35"):
    """A sun burst of alternate wedges, no outline (a backdrop)."""
    for k in range(count):
        a0 = math.pi * 2 * k / count
        a1 = a0 + math.pi / count
        c.polygon([(cx, cy), (cx + math.cos(a0) * r, cy + math.sin(a0) * r),
                   (cx + math.cos(a1) * r, cy + math.sin(a1) * r)], fill, outline=None)


def ribbon(c, x, y, w, h, fill="jelly_pink"):
    """A title ribbon with folded tails, text goes on it as a label."""
    tail = h * 0.6
    c.polygon([(x, y + h * 0.3), (x + tail, y + h * 0.3), (x + tail, y + h * 1.05), (x, y + h * 1.05),
               (x + tail * 0.45, y + h * 0.68)], fill, width=1.5)
    c.polygon([(x + w, y + h * 0.3), (x + w - tail, y + h * 0.3), (x + w - tail, y + h * 1.05), (x + w, y + h * 1.05),
               (x + w - tail * 0.45, y + h * 0.68)], fill, width=1.5)
    c.rounded_rect(x + tail * 0.6, y, w - tail * 1.2, h * 0.85, h * 0.2, fill)
    c.rounded_rect(x + tail * 0.9, y + 3, w - tail * 1.8, h * 0.16, h * 0.08, "highlight@45", outline=None)


# --- figures -----------------------------------------------------------------

def runner(c, key, cx, bottom, scale, pose=None):
    """A character standing with its feet on `bottom`, `scale` times the
    run's size (the outline keeps its 2 points)."""
    body, accent = CHARACTER_COLOURS[key]
    # The run's frames are 64 x 72 points with the feet on the bottom edge.
    moved = Placed(c, cx - 32.0 * scale, bottom - 72.0 * scale, scale)
    figure(moved, pose if pose is not None else Pose(arms=(35.0, -30.0), look=(0.4, 0.0)), body, accent)


def pet(c, key, cx, cy, scale, pose=None):
    body, accent = PET_COLOURS[key]
    moved = Placed(c, cx - PET_CENTRE[0] * scale, cy - PET_CENTRE[1] * scale, scale)
    puff(moved, pose if pose is not None else PetPose(wings=5.0), body, accent)


class Placed:
    """A canvas seen through a move and a scale, for the figure modules,
    which draw in their own frame's points with polygons and lines only."""

    def __init__(self, c, dx, dy, scale):
        self.c = c
        self.dx = dx
        self.dy = dy
        self.scale = scale

    def _p(self, points):
        return [(self.dx + x * self.scale, self.dy + y * self.scale) for x, y in points]

    def polygon(self, points, fill, outline="outline", width=2.0):
        self.c.polygon(self._p(points), fill, outline=outline, width=width)

    def line(self, points, colour="outline", width=2.0):
        self.c.line(self._p(points), colour, width * self.scale)


# --- portraits ------------------------------------------------------------------

def face(c, cx, cy, r, body, accent, hair=None, ears=False):
    """A round face in the runners' style: big eyes, a smile, a headband or hair."""
    if ears:
        c.circle(cx - r * 0.72, cy - r * 0.72, r * 0.32, body, width=1.5)
        c.circle(cx + r * 0.72, cy - r * 0.72, r * 0.32, body, width=1.5)
    c.circle(cx, cy, r, body)
    if hair == "tuft":
        c.polygon([(cx - r * 0.5, cy - r * 0.8), (cx - r * 0.1, cy - r * 1.35), (cx + r * 0.05, cy - r * 0.85),
                   (cx + r * 0.45, cy - r * 1.25), (cx + r * 0.5, cy - r * 0.75)], accent, width=1.5)
    elif hair == "cap":
        c.polygon(arc_points(cx, cy - r * 0.1, r * 0.98, 10, 170, 14), accent, width=1.5)
        c.rounded_rect(cx + r * 0.2, cy - r * 0.32, r * 1.0, r * 0.26, r * 0.12, accent, width=1.5)
    else:
        c.rounded_rect(cx - r * 0.96, cy - r * 0.62, r * 1.92, r * 0.3, r * 0.14, accent, width=1.5)
    ex = r * 0.34
    for side in (-1, 1):
        c.ellipse(cx + side * ex, cy + r * 0.05, r * 0.2, r * 0.26, "white", width=1.2)
        c.circle(cx + side * ex + r * 0.05, cy + r * 0.08, r * 0.11, "outline", outline=None)
    c.line(arc_points(cx, cy + r * 0.25, r * 0.3, 200, 340, 8), "outline", 1.4)
    c.highlight(cx - r * 0.45, cy - r * 0.5, r * 0.2, r * 0.1)


def portrait(c, size, backdrop, body, accent, hair=None, ears=False):
    c.rounded_rect(1, 1, size - 2, size - 2, size * 0.18, backdrop)
    c.rounded_rect(1, size * 0.62, size - 2, size * 0.38 - 1, size * 0.18, "white@25", outline=None)
    face(c, size / 2.0, size * 0.56, size * 0.32, body, accent, hair, ears)


def mystery_portrait(c, size):
    c.rounded_rect(1, 1, size - 2, size - 2, size * 0.18, "metal")
    c.circle(size / 2.0, size * 0.56, size * 0.32, "#5A5066")
    c.text(size / 2.0, size * 0.58, "?", size * 0.42, "white", width=1.5)


def sparkle_at(c, cx, cy, s, fill="white"):
    sparkle(c, cx, cy, s, fill, width=0.8)
