"""The strokes of the 26 upper-case letters, in the order and direction children are taught to write them:
vertical lines from the top down, bars from left to right, round letters counter-clockwise from the upper
right (C, G, O, Q, S), bumps from the stem outwards and round (B, D, P, R).

Every letter is drawn in a box 600 units high, centred on its origin (y from -300 at the top to 300 at the
bottom; y grows downwards). A stroke is a polyline; `arc` samples an elliptic arc into one. The guide dots
of a stroke are the polyline resampled at most DOT_SPACING apart, keeping its corners.
"""
import math

TOP, BOTTOM, MIDDLE = -300, 300, 0
DOT_SPACING = 75      # the longest step between two guide dots
CORNER_DEGREES = 25   # a turn sharper than this keeps its vertex as a dot
ARC_STEP_DEGREES = 5


def arc(cx, cy, rx, ry, start, end):
    """Points of an elliptic arc from angle `start` to `end` (degrees, 0 = right, 90 = down on screen)."""
    steps = max(1, int(abs(end - start) / ARC_STEP_DEGREES))
    return [(cx + rx * math.cos(math.radians(start + (end - start) * i / steps)),
             cy + ry * math.sin(math.radians(start + (end - start) * i / steps))) for i in range(steps + 1)]


def chain(*parts):
    """One polyline from points and point lists, dropping a point that repeats the one before it."""
    points = []
    for part in parts:
        for p in (part if isinstance(part, list) else [part]):
            if not points or math.dist(points[-1], p) > 1e-6:
                points.append(p)
    return points


def _strokes():
    o = arc(0, 0, 240, 300, -90, -450)                  # an O from the top, counter-clockwise
    c = arc(0, 0, 235, 300, -45, -315)                  # a C from the upper right
    return {
        "A": [[(0, TOP), (-235, BOTTOM)], [(0, TOP), (235, BOTTOM)], [(-130, 60), (130, 60)]],
        "B": [[(-180, TOP), (-180, BOTTOM)],
              chain((-180, TOP), arc(30, -155, 150, 145, -90, 90), (-180, -10)),
              chain((-180, -10), arc(40, 145, 165, 155, -90, 90), (-180, BOTTOM))],
        "C": [c],
        "D": [[(-190, TOP), (-190, BOTTOM)],
              chain((-190, TOP), arc(-20, 0, 220, 300, -90, 90), (-190, BOTTOM))],
        "E": [[(-170, TOP), (-170, BOTTOM)], [(-170, TOP), (190, TOP)], [(-170, MIDDLE), (140, MIDDLE)],
              [(-170, BOTTOM), (190, BOTTOM)]],
        "F": [[(-160, TOP), (-160, BOTTOM)], [(-160, TOP), (200, TOP)], [(-160, MIDDLE), (140, MIDDLE)]],
        "G": [arc(0, 0, 240, 300, -45, -360), [(240, 0), (50, 0)]],
        "H": [[(-195, TOP), (-195, BOTTOM)], [(195, TOP), (195, BOTTOM)], [(-195, MIDDLE), (195, MIDDLE)]],
        "I": [[(0, TOP), (0, BOTTOM)], [(-150, TOP), (150, TOP)], [(-150, BOTTOM), (150, BOTTOM)]],
        "J": [chain((80, TOP), arc(-50, 165, 130, 135, 0, 180)), [(-80, TOP), (240, TOP)]],
        "K": [[(-170, TOP), (-170, BOTTOM)], [(190, TOP), (-170, 40)], [(-62, -52), (200, BOTTOM)]],
        "L": [[(-150, TOP), (-150, BOTTOM)], [(-150, BOTTOM), (190, BOTTOM)]],
        "M": [[(-250, TOP), (-250, BOTTOM)], [(-250, TOP), (0, 160), (250, TOP)], [(250, TOP), (250, BOTTOM)]],
        "N": [[(-200, TOP), (-200, BOTTOM)], [(-200, TOP), (200, BOTTOM)], [(200, BOTTOM), (200, TOP)]],
        "O": [o],
        "P": [[(-170, TOP), (-170, BOTTOM)],
              chain((-170, TOP), arc(30, -130, 170, 170, -90, 90), (-170, 40))],
        "Q": [o, [(60, 120), (250, BOTTOM + 20)]],
        "R": [[(-180, TOP), (-180, BOTTOM)],
              chain((-180, TOP), arc(20, -140, 170, 160, -90, 90), (-180, 20)),
              [(-20, 20), (210, BOTTOM)]],
        "S": [chain(arc(0, -150, 205, 150, -25, -270), arc(0, 150, 205, 150, -90, 155))],
        "T": [[(0, TOP), (0, BOTTOM)], [(-230, TOP), (230, TOP)]],
        "U": [chain((-210, TOP), arc(0, 90, 210, 210, 180, 0), (210, TOP))],
        "V": [[(-235, TOP), (0, BOTTOM), (235, TOP)]],
        "W": [[(-300, TOP), (-150, BOTTOM), (0, -100), (150, BOTTOM), (300, TOP)]],
        "X": [[(-220, TOP), (220, BOTTOM)], [(220, TOP), (-220, BOTTOM)]],
        "Y": [[(-225, TOP), (0, 0)], [(225, TOP), (0, 0), (0, BOTTOM)]],
        "Z": [[(-210, TOP), (210, TOP), (-210, BOTTOM), (210, BOTTOM)]],
    }


STROKES = _strokes()
LETTERS = "ABCDEFGHIJKLMNOPQRSTUVWXYZ"


def _turn(a, b, c):
    """The angle in degrees between the direction a->b and b->c."""
    d1 = math.atan2(b[1] - a[1], b[0] - a[0])
    d2 = math.atan2(c[1] - b[1], c[0] - b[0])
    return abs((math.degrees(d2 - d1) + 180) % 360 - 180)


def _resample(points):
    """Evenly spaced points along a polyline without corners, both ends kept."""
    lengths = [math.dist(points[i], points[i + 1]) for i in range(len(points) - 1)]
    total = sum(lengths)
    count = max(1, math.ceil(total / DOT_SPACING))
    result, walked, segment = [points[0]], 0.0, 0
    for k in range(1, count):
        target = total * k / count
        while walked + lengths[segment] < target:
            walked += lengths[segment]
            segment += 1
        t = (target - walked) / lengths[segment]
        (x1, y1), (x2, y2) = points[segment], points[segment + 1]
        result.append((x1 + (x2 - x1) * t, y1 + (y2 - y1) * t))
    result.append(points[-1])
    return result


def dots(stroke):
    """The guide dots of a stroke, in tracing order, rounded to 0.01."""
    corners = [0] + [i for i in range(1, len(stroke) - 1)
                     if _turn(stroke[i - 1], stroke[i], stroke[i + 1]) > CORNER_DEGREES] + [len(stroke) - 1]
    result = []
    for a, b in zip(corners, corners[1:]):
        piece = _resample(stroke[a:b + 1])
        result += piece if not result else piece[1:]
    return [(round(x, 2), round(y, 2)) for x, y in result]


def letter_dots(letter):
    """The guide dots of every stroke of a letter."""
    return [dots(stroke) for stroke in STROKES[letter]]
