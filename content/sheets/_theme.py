"""The stage themes' frames, drawn the same way for every theme and coloured
by its palette shift: a green meadow, a purple-orange dusk and the magenta
and yellow stripes of fever.

Each theme has two sheets. "<key>_bg" holds its three background layers
(far, middle, near), which the game scales by the content scale itself, so
they are drawn once at one pixel per point. The game lays the copy of a
repeating layer one point over its right edge, so a layer repeats every
BG_PERIOD points: its last column is its first one again, and nothing but
the smooth crest of a hill comes near that seam, so that the columns beside it
match as well. "<key>" holds the platform
and obstacle frames.
"""

from contentkit import style

BG_WIDTH = 640
BG_HEIGHT = 320
BG_PERIOD = BG_WIDTH - 1
# The bottom of the screen is the floor; the backgrounds show above it.
HORIZON = 260

THEMES = {
    "meadow": {
        "sky": ("sky_top", "sky_bottom"),
        "far": "hills_far",
        "near": "hills_near",
        "ground": ("ground_top", "ground_body"),
        "props": "trees",
        "obstacle": "hills_near",
        "block": ("ground_top", "coin_face"),
    },
    "dusk": {
        "sky": ("dusk_sky_top", "dusk_sky_bottom"),
        "far": "dusk_hills_far",
        "near": "dusk_hills_near",
        "ground": ("dusk_ground_top", "dusk_ground_body"),
        "props": "houses",
        "obstacle": "dusk_house",
        "block": ("dusk_hills_far", "dusk_window"),
    },
    "fever": {
        "sky": ("fever_magenta", "fever_yellow"),
        "far": "fever_orange",
        "near": "fever_deep",
        "ground": ("fever_yellow", "fever_magenta"),
        "props": "stars",
        "obstacle": "fever_deep",
        "block": ("fever_magenta", "fever_yellow"),
    },
}

# The frames of a theme's own sheet, by suffix.
COURSE_SUFFIXES = ("hk1", "hk2", "hk3", "jp1", "jp3", "jp2", "jp4", "pp1", "pp2", "pp3", "sd1", "sd2", "tb1", "bl1")
BACKGROUND_SUFFIXES = ("bg1", "bg2", "bg3")

# Trimmed with a clear pixel kept around the hills: the game draws these
# larger than their pixels, and the clear part above the hills costs as much
# to draw as the rest.
BACKGROUND_SETTINGS = {"contentScaled": True, "trim": "margin", "rotate": False}


def seal_seam(c):
    """Makes the last column the first one again, to the pixel."""
    step = int(c.ppp)
    first = c.image.crop((0, 0, step, c.image.height))
    c.image.paste(first, (BG_PERIOD * step, 0))


def repeating_hills(c, top, height, fill, waves):
    """A band of hills over one period, and again after it, with a crest at the seam."""
    for start in (0, BG_PERIOD):
        style.hills(c, top, height, fill, waves=waves, x=start, w=BG_PERIOD)


# --- far layer ---------------------------------------------------------------

def stripes(c, first, second, period=71.0, start=18.0):
    """Upright stripes of two colours, a whole number of them per period,
    with no edge near the seam."""
    c.rect(0, 0, c.width, c.height, second, outline=None)
    x = start
    while x < BG_WIDTH:
        c.rect(x, 0, period / 2.0, c.height, first, outline=None)
        x += period


def cloud(c, cx, cy, size):
    c.ellipse(cx, cy, size, size * 0.45, "meadow_cloud")
    c.ellipse(cx - size * 0.35, cy - size * 0.2, size * 0.45, size * 0.4, "meadow_cloud", outline=None)
    c.ellipse(cx + size * 0.25, cy - size * 0.28, size * 0.5, size * 0.42, "meadow_cloud", outline=None)
    c.highlight(cx - size * 0.3, cy - size * 0.35, size * 0.25, size * 0.1)


def draw_far(theme):
    colours = THEMES[theme]

    def draw(c):
        if colours["props"] == "stars":
            stripes(c, colours["sky"][0], colours["sky"][1])
        else:
            c.gradient(0, 0, c.width, c.height, colours["sky"][0], colours["sky"][1])
        if colours["props"] == "trees":
            for cx, cy, size in ((120, 60, 34), (330, 95, 26), (500, 45, 40)):
                cloud(c, cx, cy, size)
        elif colours["props"] == "houses":
            c.circle(320, 150, 54, "dusk_sun")
            c.highlight(300, 125, 18, 10)
        repeating_hills(c, 150, 40, colours["far"], waves=3)
        seal_seam(c)
    return draw


# --- middle layer --------------------------------------------------------------

def draw_middle(theme):
    colours = THEMES[theme]
    # Fever's band ripples with its stripes; the others roll gently.
    waves = 9 if colours["props"] == "stars" else 2

    def draw(c):
        repeating_hills(c, 190, 36, colours["near"], waves=waves)
        seal_seam(c)
    return draw


# --- near layer ------------------------------------------------------------------

def tree(c, x, height, crown):
    ground = HORIZON + 10
    c.rect(x - 5, ground - height, 10, height, "ground_body")
    c.circle(x, ground - height - crown * 0.6, crown, "meadow_leaves")
    c.circle(x - crown * 0.7, ground - height - crown * 0.1, crown * 0.6, "meadow_leaves")
    c.highlight(x - crown * 0.35, ground - height - crown * 1.0, crown * 0.3, crown * 0.18)


def house(c, x, width, height):
    ground = HORIZON + 10
    c.rect(x, ground - height, width, height, "dusk_house")
    c.polygon([(x - 6, ground - height + 2), (x + width / 2.0, ground - height - width * 0.45),
               (x + width + 6, ground - height + 2)], "dusk_house")
    for row in range(int(height // 28)):
        for col in range(int(width // 26)):
            c.rect(x + 8 + col * 26, ground - height + 12 + row * 28, 12, 14, "dusk_window", width=1.0)


def post(c, x, height):
    ground = HORIZON + 10
    c.rect(x - 3, ground - height, 6, height, "dusk_house")
    c.circle(x, ground - height, 7, "dusk_window")
    c.highlight(x - 2, ground - height - 2, 2.5, 1.5)


def draw_near(theme):
    colours = THEMES[theme]

    def draw(c):
        if colours["props"] == "trees":
            for x, height, crown in ((70, 40, 26), (210, 56, 34), (300, 30, 20), (450, 50, 30), (575, 36, 24)):
                tree(c, x, height, crown)
        elif colours["props"] == "houses":
            house(c, 50, 70, 70)
            post(c, 170, 90)
            house(c, 240, 90, 96)
            house(c, 400, 60, 56)
            post(c, 510, 90)
            house(c, 540, 60, 84)
        else:
            for x, y, size in ((60, 200, 16), (150, 120, 10), (250, 215, 20), (340, 90, 12), (420, 180, 14),
                               (510, 110, 18), (590, 220, 12)):
                c.star(x, y, size, size * 0.45, "fever_yellow")
                c.highlight(x - size * 0.2, y - size * 0.3, size * 0.18, size * 0.1)
        seal_seam(c)
    return draw


# --- course frames -----------------------------------------------------------------

def floor(theme):
    top, body = THEMES[theme]["ground"]

    def draw(c):
        c.rect(0, 0, 60, 60, body, outline=None)
        c.rect(0, 0, 60, 8, top, outline=None)
        c.line([(0, 1), (60, 1)], "outline", 2)
        # Pebbles inside the tile, so that tiles side by side join without a seam.
        for x, y, r in ((14, 26, 3), (38, 40, 4), (24, 50, 2.5)):
            c.ellipse(x, y, r * 1.3, r, top, width=1.0)
    return draw


def spikes(count, height, accent=None):
    def draw(c):
        style.spikes(c, 2, 2, c.width - 4, height, count=count)
        if accent is not None:
            c.rect(2, height - 2, c.width - 4, 4, accent, width=1.0)
    return draw


def slide(theme, teeth):
    colour = THEMES[theme]["obstacle"]

    def draw(c):
        c.rect(22, 0, 12, 252, "metal")
        c.highlight(26, 120, 1.5, 80)
        c.rounded_rect(2, 246, 52, 30, 6, colour)
        if teeth:
            for i in range(5):
                left = 4 + i * 10
                c.polygon([(left, 274), (left + 5, 279), (left + 10, 274)], "danger", width=1.0)
        else:
            for i in range(3):
                c.rect(10 + i * 14, 252, 7, 18, "danger", outline=None)
        c.highlight(14, 252, 8, 2.5)
    return draw


def rail(part):
    def draw(c):
        c.rect(0, 3, 60, 8, "metal", outline=None)
        c.line([(0, 3), (60, 3)], "outline", 2)
        c.line([(0, 11), (60, 11)], "outline", 2)
        c.highlight(30, 5.5, 26, 1)
        if part == "start":
            c.rect(2, 0, 10, 16, "outline")
        elif part == "end":
            c.rect(48, 0, 10, 16, "danger")
        else:
            for x in (15, 45):
                c.circle(x, 7, 1.5, "outline", outline=None)
    return draw


def hook(c):
    c.line([(4, 2), (4, 12), (9, 17), (14, 12)], "outline", 3)


def rope(c):
    c.rect(1, 0, 2, 16, "outline", outline=None)


def trolley(theme):
    colour = THEMES[theme]["obstacle"]

    def draw(c):
        c.circle(8, 6, 5, "metal")
        c.circle(20, 6, 5, "metal")
        c.rounded_rect(2, 9, 24, 11, 3, colour)
    return draw


def block(theme):
    face, mark = THEMES[theme]["block"]

    def draw(c):
        c.rounded_rect(1, 1, 38, 38, 7, face)
        c.star(20, 21, 11, 5, mark)
        c.highlight(12, 9, 6, 3)
    return draw


def course_frames(theme, key):
    drawings = {
        "hk1": ((20, 20), hook),
        "hk2": ((4, 16), rope),
        "hk3": ((28, 20), trolley(theme)),
        "jp1": ((40, 32), spikes(2, 28)),
        "jp3": ((40, 32), spikes(3, 28, THEMES[theme]["obstacle"])),
        "jp2": ((48, 64), spikes(1, 60)),
        "jp4": ((48, 64), spikes(2, 60, THEMES[theme]["obstacle"])),
        "pp1": ((60, 16), rail("start")),
        "pp2": ((60, 16), rail("middle")),
        "pp3": ((60, 16), rail("end")),
        "sd1": ((56, 280), slide(theme, False)),
        "sd2": ((56, 280), slide(theme, True)),
        "tb1": ((60, 60), floor(theme)),
        "bl1": ((40, 40), block(theme)),
    }
    return [{"name": "%s_%s.png" % (key, suffix), "size": drawings[suffix][0], "draw": drawings[suffix][1]}
            for suffix in COURSE_SUFFIXES]


def background_frames(theme, key):
    drawings = {"bg1": draw_far(theme), "bg2": draw_middle(theme), "bg3": draw_near(theme)}
    return [{"name": "%s_%s.png" % (key, suffix), "size": (BG_WIDTH, BG_HEIGHT), "draw": drawings[suffix]}
            for suffix in BACKGROUND_SUFFIXES]
