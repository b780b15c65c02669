"""The first result page: its panel and title, the boost slots, the
character-bonus mark, the OK button, the new-record badge and the runner
that crosses the screen when the page changes."""

from contentkit import style

from art import sparkle, star_points
from runner_art import CHARACTERS, figure, run_pose
from ui_art import round_button

PANEL = (400, 236)


def panel(c):
    w, h = PANEL
    style.panel(c, 0, 0, w, h, radius=18)
    # Between the rows of c_result_myscore (from the top: score, coins,
    # experience, the two bonus lines, boosts), never through one.
    for y in (58, 100, 138, 190):
        c.line([(24, y), (w - 24, y)], "white@15", 1.5)


def plain_panel(c):
    # Opaque, and without the rows' lines: pages of words read against the
    # panel alone, not the rays behind it.
    w, h = PANEL
    style.panel(c, 0, 0, w, h, fill="ui_panel_solid", radius=18)


def title(c):
    c.polygon([(4, 8), (22, 22), (4, 36), (30, 36), (30, 8)], "jelly_pink", width=1.5)
    c.polygon([(176, 8), (158, 22), (176, 36), (150, 36), (150, 8)], "jelly_pink", width=1.5)
    c.rounded_rect(18, 2, 144, 36, 10, "jelly_pink")
    c.rounded_rect(26, 6, 128, 6, 3, "highlight@50", outline=None)
    c.text(90, 21, "RESULT", 20, "white", width=2.0)


def boost_slot(c):
    c.rounded_rect(1, 1, 42, 42, 10, "white@12", width=1.5)


def char_bonus(c):
    c.rounded_rect(1, 1, 50, 18, 9, "fever_orange", width=1.5)
    c.text(25, 10.5, "BONUS", 10, "white", width=1.2)


def ok_button(c):
    round_button(c, 110, 48, "jelly_blue")


def new_record(c):
    # Its points stay inside the picture: peeking above and below the plate.
    c.polygon(star_points(48, 22, 21, 14, points=12), "fever_yellow", width=1.5)
    c.rounded_rect(6, 10, 84, 24, 12, "danger")
    c.text(48, 22.5, "NEW RECORD!", 10, "white", width=1.5)
    sparkle(c, 86, 6, 4, "white", width=0.8)


def runner(i):
    body, accent = CHARACTERS["ch01"]
    return lambda c: figure(c, run_pose(i), body, accent)


def frames():
    result = [
        {"name": "result_panel.png", "size": PANEL, "draw": panel},
        # For pages of words, which no row line may cross.
        {"name": "result_panel_plain.png", "size": PANEL, "draw": plain_panel},
        {"name": "result_title.png", "size": (180, 40), "draw": title},
        {"name": "result_boost_slot.png", "size": (44, 44), "draw": boost_slot},
        {"name": "result_char_bonus.png", "size": (52, 20), "draw": char_bonus},
        {"name": "result_btn_ok.png", "size": (110, 48), "draw": ok_button},
        {"name": "result_newrecord.png", "size": (96, 44), "draw": new_record},
    ]
    result += [{"name": "result_runner_%d.png" % i, "size": (64, 72), "draw": runner(i)} for i in range(6)]
    return result
