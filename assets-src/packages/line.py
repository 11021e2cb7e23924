"""The outline-tracing package "swfs/line": the ice cream (`q1`) and the pudding (`q2`), the stars and the bite
stamp.

Root clip children (page canvas 2350 x 1440, design frame from (215, 180)):
- `q1`, `q2`: the pictures, two frames each. Frame 1: a pale guide along the outline and the arrow `arrow`
  on the outline's first point (the topmost child, so the traced line goes just below it). Frame 2: the
  finished food `food` (it grows in and stops on its last frame) and the word button `musicBtn` (frame 1
  idle, frame 2 while the word is spoken). The outlines are drawn from the same point tables the game traces
  (OUTLINE_ICE_CREAM, PUDDING_POINTS), in the pictures' own coordinates.
- `stars`: a burst of stars around the food.
- `eatShape`: hidden; its child `shape` is the bite stamp, an uneven round bite so each turn of it shows.
"""
import math

from pkglib import Package, circle, ellipse, line, path, rect

PACKAGE = "swfs/line"
ROOT = "LineMain"

INK = "#3a2a3a"
GUIDE = "#c9d3e0"
GUIDE_WIDTH = 34

# The ice cream: (kind, from, to, centre, radius) per segment, arcs clockwise.
OUTLINE_ICE_CREAM = (
    ("arc", (-387.25, -421.8), (-227, -2.65), (-383, -184.7), 244),
    ("line", (-227, -2.65), (-360.25, 472.45)),
    ("line", (-360.25, 472.45), (-383.25, 485.45)),
    ("line", (-383.25, 485.45), (-420.25, 452.45)),
    ("line", (-420.25, 452.45), (-537.3, 1.35)),
    ("arc", (-537.3, 1.35), (-387.25, -421.8), (-383, -184.7), 240),
)
SCOOP_CENTRE, SCOOP_RADIUS = (-383, -184.7), 242

PUDDING_POINTS = (
    (-262.05, -323.1), (-216.05, -317.1), (-156, -303.1), (-114, -288.1), (-71, -254.1), (-36, -189.1),
    (-8, -97.05), (16.05, 13.95), (48, 244), (41, 268), (23, 297), (-23, 333), (-78, 364), (-147, 388),
    (-217.05, 403.05), (-289.05, 409.05), (-376.05, 407.05), (-469.1, 389.05), (-533.1, 368.05),
    (-584.1, 341.05), (-637.15, 294.05), (-662.15, 244), (-641.15, 78), (-620.15, -34.05), (-589.1, -155.05),
    (-568.1, -209.1), (-535.1, -260.1), (-473.1, -298.1), (-407, -315.1), (-356, -323),
)

# Where the pictures stand on the canvas: each outline centred in the design frame.
Q1_AT = (1557, 688)
Q2_AT = (1482, 677)
FOOD_FRAMES = 24
BUTTON_OFFSET = 170   # the word button stands this far right of the food


def _angle(p, c):
    return math.atan2(p[1] - c[1], p[0] - c[0])


def _arc_points(start, end, centre, radius):
    """Clockwise points from start to end along the circle, one per degree."""
    a, e = _angle(start, centre), _angle(end, centre)
    if e < a:
        e += 2 * math.pi
    steps = max(1, int(math.degrees(e - a)))
    return [(centre[0] + radius * math.cos(a + (e - a) * i / steps),
             centre[1] + radius * math.sin(a + (e - a) * i / steps)) for i in range(steps + 1)]


def ice_cream_outline():
    points = []
    for segment in OUTLINE_ICE_CREAM:
        if segment[0] == "arc":
            points += _arc_points(segment[1], segment[2], segment[3], segment[4])
        else:
            points += [segment[1], segment[2]]
    return points


def _cone_edges(y):
    """The cone's left and right x at height y (its sides run from the scoop's rim to the tip)."""
    left = -537.3 + (y - 1.35) * (-420.25 + 537.3) / (452.45 - 1.35)
    right = -227 + (y + 2.65) * (-360.25 + 227) / (472.45 + 2.65)
    return left, right


def _inside_cone(start, slope, steps=120):
    """The pieces of the line through `start` with dx/dy = slope that lie inside the cone (its waffle)."""
    pieces, current = [], []
    for i in range(steps + 1):
        y = 10 + 440 * i / steps
        x = start[0] + slope * 0.45 * (y - start[1])
        left, right = _cone_edges(y)
        if left + 6 < x < right - 6:
            current.append((x, y))
        elif current:
            pieces.append(current)
            current = []
    if current:
        pieces.append(current)
    return [piece for piece in pieces if len(piece) > 1]


def add_arrow(package):
    arrow = package.state_clip("LineArrow", 1)
    arrow.layer("look").place("LineArrowLook", 1)
    package.shape("LineArrowLook", [
        circle(0, 0, 46, fill="#ffffff", stroke=["#ff9f1c", 8]),
        path([(-22, -20), (26, 0), (-22, 20), (-10, 0)], fill="#ff6038"),
    ])


def add_ice_cream(package):
    outline = ice_cream_outline()
    package.shape("LineGuide1", [line(outline, stroke=[GUIDE, GUIDE_WIDTH]),
                                 circle(*OUTLINE_ICE_CREAM[0][1], 20, fill="#ffd23f")])
    cone = [(-227, -2.65), (-360.25, 472.45), (-383.25, 485.45), (-420.25, 452.45), (-537.3, 1.35)]
    waffle = [line(part, stroke=["#c98a4b", 6]) for k in range(-6, 7) for slope in (1, -1)
              for part in _inside_cone((-382 + k * 70, 0), slope)]
    cx, cy = SCOOP_CENTRE
    package.shape("LineIceCreamLook", [
        path(cone, fill="#f2c078", stroke=["#a86b35", 8]),
    ] + waffle + [
        circle(cx, cy, SCOOP_RADIUS, fill="#7ab8f5", stroke=["#1870d1", 10]),
        ellipse(cx - 250, cy + 120, 500, 150, fill="#7ab8f5", stroke=["#1870d1", 8]),
        circle(cx - 90, cy - 110, 40, fill="#c6e2ff"),
        circle(cx + 40, cy - 40, 14, fill="#ff5294"), circle(cx - 60, cy + 30, 14, fill="#ffe527"),
        circle(cx + 110, cy + 40, 14, fill="#5e9a3b"), circle(cx + 20, cy - 150, 14, fill="#ef3030"),
        circle(cx, cy - SCOOP_RADIUS - 30, 38, fill="#e5484d", stroke=["#9b2f45", 6]),
    ])
    add_picture(package, 1, "LineGuide1", "LineIceCreamLook", OUTLINE_ICE_CREAM[0][1], 0, (SCOOP_CENTRE[0], 40))


def add_pudding(package):
    closed = list(PUDDING_POINTS)
    package.shape("LineGuide2", [line(closed, stroke=[GUIDE, GUIDE_WIDTH]),
                                 circle(*PUDDING_POINTS[0], 20, fill="#ffd23f")])
    # the caramel on top, along the outline's upper points, with a wavy lower edge
    caramel = [(-262.05, -323.1), (-216.05, -317.1), (-156, -303.1), (-114, -288.1), (-71, -254.1), (-45, -205),
               (-90, -150), (-160, -175), (-230, -135), (-300, -180), (-370, -140), (-440, -185), (-500, -150),
               (-560, -190), (-568.1, -209.1), (-535.1, -260.1), (-473.1, -298.1), (-407, -315.1), (-356, -323)]
    package.shape("LinePuddingLook", [
        ellipse(-760, 330, 900, 150, fill="#ffffff", stroke=["#c7ced8", 8]),
        path(closed, fill="#ffd66b", stroke=["#a03f0a", 10]),
        path(caramel, fill="#a0521a", stroke=["#7a3b0a", 6]),
        ellipse(-420, -330, 120, 40, fill="#c77a3a"),
        ellipse(-560, 20, 70, 180, fill="#ffe8a8"),
        circle(-300, -360, 34, fill="#e5484d", stroke=["#9b2f45", 6]),
    ])
    add_picture(package, 2, "LineGuide2", "LinePuddingLook", PUDDING_POINTS[0],
                math.degrees(_angle(PUDDING_POINTS[1], PUDDING_POINTS[0])), (-307, 120))


def add_picture(package, number, guide, look, start, arrow_rotation, centre):
    food = package.timeline_clip(f"LineFood{number}", FOOD_FRAMES)
    food.layer("look").key(1, look, scaleX=0.3, scaleY=0.3, x=centre[0] * 0.7, y=centre[1] * 0.7, tween="easeOut") \
        .key(FOOD_FRAMES * 2 // 3, scaleX=1.06, scaleY=1.06, x=-centre[0] * 0.06, y=-centre[1] * 0.06,
             tween="easeOut") \
        .key(FOOD_FRAMES, scaleX=1, scaleY=1, x=0, y=0)
    food.action(FOOD_FRAMES, "stop")
    picture = package.state_clip(f"LinePic{number}", 2)
    picture.layer("guide").place(guide, 1)
    picture.layer("food").place(f"LineFood{number}", 2)
    right = max(x for x, _ in (PUDDING_POINTS if number == 2 else ice_cream_outline()))
    picture.layer("musicBtn").place("LineWordButton", 2, x=right + BUTTON_OFFSET, y=centre[1])
    picture.layer("arrow").place("LineArrow", 1, x=start[0], y=start[1], rotation=arrow_rotation)


def add_word_button(package):
    speaker = [path([(-30, -18), (-8, -18), (18, -42), (18, 42), (-8, 18), (-30, 18)], fill="#ffffff")]
    package.shape("LineWordIdle", [circle(0, 0, 70, fill="#ff9f1c", stroke=["#ffffff", 8])] + speaker)
    package.shape("LineWordSpeaking", [circle(0, 0, 70, fill="#34b24a", stroke=["#ffffff", 8])] + speaker + [
        line([(32, -24), (44, 0), (32, 24)], stroke=["#ffffff", 7]),
        line([(46, -38), (62, 0), (46, 38)], stroke=["#ffffff", 7])])
    button = package.state_clip("LineWordButton", 2)
    button.layer("look").place("LineWordIdle", 1).place("LineWordSpeaking", 2)


def add_stars(package):
    star = [(0, -40), (11, -13), (40, -12), (17, 6), (25, 36), (0, 18), (-25, 36), (-17, 6), (-40, -12), (-11, -13)]
    package.shape("LineStar", [path(star, fill="#ffd23f", stroke=["#ff9f1c", 4])])
    frames = 40
    stars = package.timeline_clip("LineStars", frames)
    for n in range(8):
        angle = math.radians(n * 45 + 20)
        layer = stars.layer(f"star{n + 1}")
        layer.key(1, "LineStar", x=90 * math.cos(angle), y=90 * math.sin(angle), scaleX=0.4, scaleY=0.4,
                  rotation=0, alpha=1, tween="linear")
        layer.key(frames, x=520 * math.cos(angle), y=520 * math.sin(angle), scaleX=1.5, scaleY=1.5, rotation=180,
                  alpha=0)
    stars.action(frames, "stop")


def add_bite(package):
    # An uneven round bite: its radius wavers, so a turn of 45 degrees takes a different piece.
    points = []
    for i in range(48):
        a = 2 * math.pi * i / 48
        r = 118 + 14 * math.sin(5 * a) + 8 * math.cos(3 * a)
        points.append((r * math.cos(a), r * math.sin(a)))
    package.shape("LineBite", [path(points, fill="#000000")])
    eat = package.state_clip("LineEatShape", 1)
    eat.layer("shape").place("LineBite", 1)


def build(assets_root, context):
    errors = []
    package = Package(PACKAGE, root=ROOT)
    package.shape("LineBg", [rect(0, 0, 2350, 1440, fill="#f6bfd3"),
                             rect(0, 1180, 2350, 260, fill="#e99ab8"),
                             circle(420, 380, 90, fill="#ffffff"), circle(520, 340, 70, fill="#ffffff"),
                             circle(1900, 300, 80, fill="#ffffff"), circle(1990, 330, 60, fill="#ffffff")])
    add_arrow(package)
    add_word_button(package)
    add_ice_cream(package)
    add_pudding(package)
    add_stars(package)
    add_bite(package)
    main = package.state_clip(ROOT, 1)
    main.layer("background").place("LineBg", 1)
    main.layer("q1").place("LinePic1", 1, x=Q1_AT[0], y=Q1_AT[1])
    main.layer("q2").place("LinePic2", 1, x=Q2_AT[0], y=Q2_AT[1])
    main.layer("stars").place("LineStars", 1, x=1175, y=720)
    main.layer("eatShape").place("LineEatShape", 1, x=200, y=200)
    try:
        package.write(assets_root)
    except OSError as problem:
        errors.append(f"{PACKAGE}: {problem}")
    return errors
