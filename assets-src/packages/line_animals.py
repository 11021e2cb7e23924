"""The animal outline-tracing packages "swfs/linebat" and "swfs/linecrocodile": the animal's outline to trace
round, and the animal itself once it is closed.

Root clip children (page canvas 2350 x 1440, design frame from (215, 180)): the scenery, then `content`,
placed so that the outline sits in the middle of the design frame. `content` holds, bottom to top:
- a backdrop (the moon behind the bat, the river under the crocodile); the game puts its painting layer
  just above `view`, as `content`'s child 2;
- `view`: the animal. Frame 1, while the outline is traced: a pale silhouette with the outline dashed and a
  child `guide` of dots on the piece ends, in tracing order (the outline is traced backwards from the first
  piece's start, so the first and the last dot stand on that point). Frame 2: the animal standing. Frame 3:
  its child 0 is the animation (ANIMATION_FRAMES frames, which the game steps).
- `arrow`: the handle, on the tracing start, with the ring `outline` shown while the finger is down.
- `musicBtn`: the word button (frame 1 idle, frame 2 speaking).

The outline and the animal are drawn from the point tables the games trace (BatOutline.inc and
CrocodileOutline.inc beside the games' sources): the same pieces, the curves as the same quadratic curves.
"""
import os
import re

from letters.art import motion
from packages.line import add_word_button
from pkglib import Package, PackageError, circle, path, rect

HERE = os.path.dirname(os.path.abspath(__file__))
TABLES = os.path.join(HERE, "..", "..", "src", "abc_animals", "subgames", "line")

ANIMATION_FRAMES = 48
MARGIN = 40              # around the outline in the animal's pictures
DOT_R = 9
ARROW_R = 44
ARROW_FRAMES = 30
DESIGN_CENTRE = (1175, 720)

_PIECE = re.compile(r"^([LQ])\(([^)]*)\)$")


def read_outline(table):
    """The pieces of an outline table: ("L", start, end) or ("Q", start, control, end), points as (x, y)."""
    pieces = []
    with open(table, encoding="utf-8") as f:
        for number, text in enumerate(f.read().splitlines(), 1):
            text = text.strip()
            if not text or text.startswith("//"):
                continue
            match = _PIECE.match(text)
            try:
                values = [float(v) for v in match.group(2).split(",")] if match else []
            except ValueError:
                values = []
            kind = match.group(1) if match else None
            if len(values) != {"L": 4, "Q": 6}.get(kind, -1):
                raise PackageError(f"{table}:{number}: expected L(x0, y0, x1, y1) or Q(x0, y0, cx, cy, x1, y1)")
            points = [(values[i], values[i + 1]) for i in range(0, len(values), 2)]
            pieces.append((kind, *points))
    if not pieces:
        raise PackageError(f"{table}: no pieces")
    return pieces


def svg_path(pieces):
    d = ["M %g %g" % pieces[0][1]]
    for piece in pieces:
        if piece[0] == "L":
            d.append("L %g %g" % piece[2])
        else:
            d.append("Q %g %g %g %g" % (piece[2] + piece[3]))
    return " ".join(d) + " Z"


def bounds(pieces):
    xs = [p[0] for piece in pieces for p in piece[1:]]
    ys = [p[1] for piece in pieces for p in piece[1:]]
    return min(xs) - MARGIN, min(ys) - MARGIN, max(xs) + MARGIN, max(ys) + MARGIN


def add_svg(package, name, pieces, body):
    """An image symbol of an SVG drawn in content's coordinates over the outline's bounds, origin at (0, 0)."""
    x0, y0, x1, y1 = bounds(pieces)
    w, h = round(x1 - x0), round(y1 - y0)
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="{x0:g} {y0:g} {w} {h}">'
           f'{body}</svg>')
    package.image(name, f"art/{name}.svg", (w, h), anchor=(-x0, -y0), content=svg)


def trace_dots(pieces):
    """The piece ends in tracing order: the first piece's start, the pieces' starts from the last piece back
    to the second, and the first piece's start again."""
    start = pieces[0][1]
    return [start] + [piece[1] for piece in reversed(pieces[1:])] + [start]


def add_trace_frame(package, p, pieces, ink, pale):
    outline = svg_path(pieces)
    add_svg(package, f"{p}Silhouette", pieces,
            f'<path d="{outline}" fill="{pale}" fill-opacity="0.8" stroke="{ink}" stroke-width="6" '
            f'stroke-dasharray="2 16" stroke-linecap="round" stroke-linejoin="round"/>')
    package.shape(f"{p}Dot", [circle(0, 0, DOT_R + 3, fill=ink), circle(0, 0, DOT_R, fill="#ffffff")])
    guide = package.state_clip(f"{p}Guide", 1)
    for n, (x, y) in enumerate(trace_dots(pieces), 1):
        guide.layer(f"d{n}").place(f"{p}Dot", 1, x=x, y=y)
    trace = package.state_clip(f"{p}Trace", 1)
    trace.layer("silhouette").place(f"{p}Silhouette", 1)
    trace.layer("guide").place(f"{p}Guide", 1)


def add_arrow(package, p):
    package.shape(f"{p}ArrowFace", [
        circle(0, 4, ARROW_R, fill="#00000030"),
        circle(0, 0, ARROW_R, fill="#ff8a00", stroke=["#ffffff", 8]),
        # an arrow with a shaft, so its heading reads at any angle
        path([(-28, -8), (2, -8), (2, -22), (30, 0), (2, 22), (2, 8), (-28, 8)], fill="#ffffff"),
    ])
    package.shape(f"{p}ArrowRing", [circle(0, 0, ARROW_R + 22, stroke=["#ffe14d", 12])])
    arrow = package.timeline_clip(f"{p}Arrow", ARROW_FRAMES)
    motion(arrow, "face", f"{p}ArrowFace", "breathe")
    arrow.layer("outline").place(f"{p}ArrowRing", 1, ARROW_FRAMES)


def add_animal(package, p, pieces, look_body, animation):
    add_svg(package, f"{p}Look", pieces, look_body)
    ani = package.timeline_clip(f"{p}Animation", ANIMATION_FRAMES)
    motion(ani, "look", f"{p}Look", animation)
    ani.action(ANIMATION_FRAMES, "stop")
    animal = package.state_clip(f"{p}View", 3)
    animal.layer("look").place(f"{p}Trace", 1).place(f"{p}Look", 2).place(f"{p}Animation", 3)


def bat_body(pieces):
    outline = svg_path(pieces)
    cx = -158.2
    eyes = "".join(
        f'<circle cx="{cx + dx:g}" cy="-168" r="26" fill="#ffffff"/><circle cx="{cx + dx * 0.8:g}" cy="-164" r="13" '
        f'fill="#1d1b3a"/><circle cx="{cx + dx * 0.8 - 4:g}" cy="-169" r="4" fill="#ffffff"/>' for dx in (-34, 34))
    bones = "".join(
        f'<path d="M {sx * (cx - x) + cx:g} -60 Q {sx * (cx - mx) + cx:g} {my:g} {sx * (cx - ex) + cx:g} {ey:g}" '
        'fill="none" stroke="#4a4d8c" stroke-width="7" stroke-linecap="round"/>'
        for sx in (1, -1) for x, mx, my, ex, ey in
        ((-70, 40, -60, 286, 96), (-70, 0, 0, 184, 170), (-70, -20, 60, 10, 262), (-70, 150, -110, 345, -150)))
    ears = "".join(
        f'<path d="M {cx + sx * 40:g} -230 L {cx + sx * 58:g} -292 L {cx + sx * 72:g} -190 Z" fill="#f3a6c8"/>'
        for sx in (1, -1))
    return (f'<path d="{outline}" fill="#6064ac" stroke="#2f3166" stroke-width="10" stroke-linejoin="round"/>'
            f'{bones}{ears}'
            f'<ellipse cx="{cx:g}" cy="150" rx="62" ry="120" fill="#8b8fd0"/>{eyes}'
            f'<path d="M {cx - 30:g} -118 Q {cx:g} -96 {cx + 30:g} -118" fill="none" stroke="#1d1b3a" stroke-width="6" '
            f'stroke-linecap="round"/>'
            f'<path d="M {cx - 18:g} -112 L {cx - 12:g} -92 L {cx - 6:g} -108 Z M {cx + 18:g} -112 L {cx + 12:g} -92 '
            f'L {cx + 6:g} -108 Z" fill="#ffffff"/>')


def crocodile_body(pieces):
    outline = svg_path(pieces)
    teeth = "".join(f'<path d="M {x:g} -152 L {x + 9:g} -130 L {x + 18:g} -152 Z" fill="#ffffff" stroke="#2f6b1e" '
                    f'stroke-width="2"/>' for x in range(350, 550, 26))
    scutes = "".join(f'<path d="M {x:g} {y:g} l 14 -22 l 14 22 Z" fill="#3f8a2a"/>'
                     for x, y in ((150, -205), (80, -200), (10, -196), (-60, -192), (-130, -188), (-200, -184),
                                  (-270, -178), (-340, -166), (-410, -152)))
    spots = "".join(f'<ellipse cx="{x:g}" cy="{y:g}" rx="22" ry="12" fill="#5aa83a"/>'
                    for x, y in ((100, -140), (0, -120), (-100, -135), (-200, -115), (200, -120)))
    claws = "".join(f'<path d="M {x:g} 84 l 10 14 l 10 -14 Z" fill="#ffffff"/>' for x in (-184, -168, 218, 232))
    return (f'<path d="{outline}" fill="#6cb33b" stroke="#2f6b1e" stroke-width="10" stroke-linejoin="round"/>'
            f'<path d="M -190 -44 Q 0 -20 240 -50 L 240 -34 Q 0 -14 -190 -32 Z" fill="#c9e68a"/>'
            f'{spots}{scutes}{claws}'
            f'<path d="M 569 -152 L 330 -152 Q 300 -150 290 -170" fill="none" stroke="#2f6b1e" stroke-width="8" '
            f'stroke-linecap="round"/>{teeth}'
            f'<circle cx="340" cy="-262" r="24" fill="#ffffff" stroke="#2f6b1e" stroke-width="5"/>'
            f'<ellipse cx="346" cy="-260" rx="7" ry="15" fill="#1d2a12"/>'
            f'<ellipse cx="536" cy="-232" rx="9" ry="6" fill="#2f6b1e"/>')


GAMES = (
    {"package": "swfs/linebat", "p": "LineBat", "table": "BatOutline.inc", "ink": "#6a6fa8", "pale": "#c7cbe9",
     "body": bat_body, "animation": "jump", "button": (250, 270),
     "scenery": [rect(0, 0, 2350, 1440, fill="#dfe4fb"), rect(0, 1150, 2350, 290, fill="#b9c3ef"),
                 circle(420, 380, 8, fill="#ffffff"), circle(1900, 300, 10, fill="#ffffff"),
                 circle(700, 260, 6, fill="#ffffff"), circle(2000, 900, 7, fill="#ffffff")],
     "backdrop": [circle(-158.2, 20, 330, fill="#fff3b8"), circle(-158.2, 20, 300, fill="#fff8d6")]},
    {"package": "swfs/linecrocodile", "p": "LineCrocodile", "table": "CrocodileOutline.inc", "ink": "#5f8a3a",
     "pale": "#d3ecb4",
     "body": crocodile_body, "animation": "wiggle", "button": (-60, -430),
     "scenery": [rect(0, 0, 2350, 1440, fill="#d9f3ff"), rect(0, 760, 2350, 680, fill="#a7d96f"),
                 circle(2000, 330, 110, fill="#fff2a8")],
     "backdrop": [rect(-1400, 40, 2800, 220, fill="#7cc6f0", radius=60),
                  rect(-1400, 90, 2800, 30, fill="#9ad6f5", radius=15)]},
)


def outline_centre(pieces):
    x0, y0, x1, y1 = bounds(pieces)
    return (x0 + x1) / 2, (y0 + y1) / 2


def build_game(assets_root, game):
    p = game["p"]
    pieces = read_outline(os.path.join(TABLES, game["table"]))
    package = Package(game["package"], root=f"{p}Main")
    package.shape(f"{p}Scenery", game["scenery"])
    package.shape(f"{p}Backdrop", game["backdrop"])
    add_trace_frame(package, p, pieces, game["ink"], game["pale"])
    add_animal(package, p, pieces, game["body"](pieces), game["animation"])
    add_arrow(package, p)
    add_word_button(package)
    content = package.state_clip(f"{p}Content", 1)
    content.layer("backdrop").place(f"{p}Backdrop", 1)
    content.layer("view").place(f"{p}View", 1)
    start = pieces[0][1]
    content.layer("arrow").place(f"{p}Arrow", 1, x=start[0], y=start[1])
    bx, by = game["button"]
    content.layer("musicBtn").place("LineWordButton", 1, x=bx, y=by)
    cx, cy = outline_centre(pieces)
    main = package.state_clip(f"{p}Main", 1)
    main.layer("scenery").place(f"{p}Scenery", 1)
    main.layer("content").place(f"{p}Content", 1, x=round(DESIGN_CENTRE[0] - cx, 2), y=round(DESIGN_CENTRE[1] - cy, 2))
    package.write(assets_root)


def build(assets_root, context):
    errors = []
    for game in GAMES:
        try:
            build_game(assets_root, game)
        except (OSError, PackageError) as problem:
            errors.append(f"{game['package']}: {problem}")
    return errors
