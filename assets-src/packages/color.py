"""The colouring package "swfs/color": four pictures to colour (cupcake, pineapple, unicorn, peacock), a palette
bar of eight colours, three tools (region fill, brush, eraser) and a done button.

Root clip children (page canvas 2350 x 1440, design frame from (215, 180)):
- `q1`..`q4`: the pictures, centred on the picture board. Children, bottom to top: `blocks` (the regions
  `c1`, `c2` ... drawn white, so a tint shows as a flat colour; where two regions overlap the lower-numbered
  one lies on top), `outline` (the dark lines of the drawing) and `lineShape` (the silhouette in which brush
  strokes show; the game makes it the mask of its stroke layer).
- `topBar`: the palette, slots `c1`..`c8`, each with `normalView` and `selectedView` (frame k: colour k).
- `t1`, `t2`, `t3`: the paint bucket, the brush, the eraser; `t1` and `t2` have a white `sign` (the paint in
  the bucket, the brush's tip) that the game tints with the current colour.
- `btnDone`, `toolsBg`, `objBg` (both centred on their position, 859 px high), `stars`.
"""
import math

from pkglib import Package, circle, ellipse, line, path, rect

PACKAGE = "swfs/color"
ROOT = "ColorMain"

# The palette's colours, slot 1 to 8 (the game's colour table).
COLOURS = ("#ef3030", "#1775c2", "#ffe527", "#ff5294", "#904af4", "#5e9a3b", "#ff6038", "#222322")

INK = "#3a2a3a"
OUTLINE = 9
REGION = "#ffffff"

BOARD_X, BOARD_Y = 1330, 909.5          # the picture board's centre (design top + 300 + 859 / 2)
BOARD_W, BOARD_H = 1540, 859
BOARD_BORDER = 10
PAPER_W, PAPER_H = BOARD_W - 60, BOARD_H - 60
TOOLS_X, TOOLS_W = 395, 250
TOOL_YS = (650, 890, 1130)
TOP_BAR = (1330, 327.7)
DONE = (2030, 306)
SLOT_STEP = 132
# The drawings are made about 860 px high around their origin; the board shows 780 px of its height on a
# 16:9 screen, most of it above its centre, so their numbers are scaled and moved up when written.
DRAWING_SCALE = 0.8
DRAWING_Y = -40


def _ellipse(cx, cy, rx, ry):
    return ellipse(cx - rx, cy - ry, 2 * rx, 2 * ry, fill=REGION)


def _poly(*points):
    return path(points, fill=REGION)


def _arc(cx, cy, rx, ry, start, end, steps=24):
    """Points on an ellipse from angle `start` to `end` (degrees, clockwise on screen)."""
    return [(cx + rx * math.cos(math.radians(start + (end - start) * i / steps)),
             cy + ry * math.sin(math.radians(start + (end - start) * i / steps))) for i in range(steps + 1)]


def _chord_lines(cx, cy, rx, ry, slope, spacing):
    """Lines of the given slope through an ellipse, `spacing` apart, cut at its edge (the pineapple's skin)."""
    lines = []
    for k in range(-8, 9):
        offset = k * spacing
        # x = cx + t, y = cy + slope * t + offset; solve (t / rx)^2 + ((slope t + offset) / ry)^2 = 1
        a = 1 / rx ** 2 + slope ** 2 / ry ** 2
        b = 2 * slope * offset / ry ** 2
        c = offset ** 2 / ry ** 2 - 1
        disc = b * b - 4 * a * c
        if disc <= 0:
            continue
        t1, t2 = (-b - math.sqrt(disc)) / (2 * a), (-b + math.sqrt(disc)) / (2 * a)
        lines.append(line([(cx + t1, cy + slope * t1 + offset), (cx + t2, cy + slope * t2 + offset)],
                          stroke=[INK, 6]))
    return lines


# Each picture: its regions, top-most first (c1, c2, ...; each a list of filled items), and the extra lines
# of its drawing (eyes, pleats, patterns) that lie over the regions' own outlines.
def cupcake():
    wrapper = [_poly((-235, 40), (235, 40), (175, 360), (-175, 360))]
    cream = [_ellipse(0, 20, 270, 75), _ellipse(0, -70, 215, 75), _ellipse(0, -150, 150, 65), _ellipse(0, -215, 80, 45)]
    cherry = [circle(0, -300, 58, fill=REGION)]
    plate = [_ellipse(0, 385, 330, 32)]
    regions = [cherry, cream, wrapper, plate]
    lines = [line([(x, 52), (x * 0.75, 350)], stroke=[INK, 6]) for x in (-156, -78, 0, 78, 156)]
    lines += [line([(8, -352), (30, -420), (80, -440)], stroke=[INK, 8]),
              circle(-20, -320, 12, fill="#ffffff")]
    return regions, lines


def pineapple():
    body = [_ellipse(0, 120, 210, 270)]
    middle = [_poly((0, -420), (55, -150), (-55, -150))]
    left = [_poly((-200, -330), (-10, -165), (-85, -120))]
    right = [_poly((200, -330), (10, -165), (85, -120))]
    low_left = [_poly((-250, -170), (-30, -150), (-120, -95))]
    low_right = [_poly((250, -170), (30, -150), (120, -95))]
    regions = [middle, left, right, low_left, low_right, body]
    lines = _chord_lines(0, 120, 210, 270, 1.0, 70) + _chord_lines(0, 120, 210, 270, -1.0, 70)
    lines += [circle(-65, 80, 14, fill=INK), circle(65, 80, 14, fill=INK),
              line(_arc(0, 125, 55, 40, 20, 160, 12), stroke=[INK, 8])]
    return regions, lines


def unicorn():
    horn = [_poly((250, -245), (345, -400), (285, -225))]
    mane = [_ellipse(150, -230, 55, 48), _ellipse(110, -165, 55, 50), _ellipse(75, -95, 55, 50),
            _ellipse(45, -30, 50, 45)]
    head = [_ellipse(275, -150, 115, 80), _ellipse(355, -115, 70, 55)]
    body = [_ellipse(-40, 100, 260, 140), _poly((70, 20), (170, -170), (260, -120), (200, 70))]
    legs = [rect(-230, 170, 56, 200, fill=REGION, radius=22), rect(-130, 190, 56, 185, fill=REGION, radius=22),
            rect(60, 170, 56, 200, fill=REGION, radius=22), rect(150, 180, 56, 190, fill=REGION, radius=22)]
    tail = [_ellipse(-320, 60, 75, 45), _ellipse(-350, 140, 55, 75), _ellipse(-320, 225, 45, 55)]
    ear = [_poly((205, -205), (225, -290), (255, -215))]
    regions = [horn, ear, mane, head, body, legs, tail]
    lines = [circle(300, -160, 13, fill=INK), circle(304, -165, 4, fill="#ffffff"),
             circle(390, -115, 7, fill=INK),
             line(_arc(360, -95, 30, 14, 30, 150, 8), stroke=[INK, 6]),
             line([(268, -300), (300, -290)], stroke=[INK, 5]), line([(285, -340), (315, -330)], stroke=[INK, 5])]
    return regions, lines


def peacock():
    body = [_ellipse(0, 140, 120, 175), _poly((-45, 10), (45, 10), (40, -170), (-40, -170)),
            _ellipse(0, -200, 70, 62)]
    eyes = []
    for angle in range(-160, -19, 20):
        for reach in (300, 420):
            if reach == 300 and angle in (-100, -80):
                continue
            x = reach * math.cos(math.radians(angle))
            y = 120 + reach * 0.95 * math.sin(math.radians(angle))
            eyes.append(_ellipse(x, y, 34, 44))
    fan = [path([(0, 150)] + _arc(0, 150, 470, 460, -180, 0, 36), fill=REGION)]
    beak = [_poly((60, -215), (120, -195), (60, -180))]
    legs = [rect(-55, 300, 26, 90, fill=REGION), rect(30, 300, 26, 90, fill=REGION)]
    crest = [_ellipse(-30, -320, 16, 16), _ellipse(0, -335, 16, 16), _ellipse(30, -320, 16, 16)]
    regions = [body, eyes, beak, crest, legs, fan]
    lines = [circle(28, -210, 11, fill=INK), circle(31, -214, 3, fill="#ffffff")]
    lines += [line([(0, -270), (x, y + 14)], stroke=[INK, 5]) for x, y in ((-30, -320), (0, -335), (30, -320))]
    for angle in range(-170, -9, 10):
        c, si = math.cos(math.radians(angle)), math.sin(math.radians(angle))
        lines.append(line([(200 * c, 150 + 200 * si), (470 * c, 150 + 460 * si)], stroke=[INK, 3]))
    for angle in range(-160, -19, 20):
        for reach in (300, 420):
            if reach == 300 and angle in (-100, -80):
                continue
            x = reach * math.cos(math.radians(angle))
            y = 120 + reach * 0.95 * math.sin(math.radians(angle))
            lines.append(_ellipse(x, y, 15, 20) | {"fill": "#1775c2"})
    return regions, lines


PICTURES = (cupcake, pineapple, unicorn, peacock)


def _outlined(items):
    """The items as dark lines only (a region's edge)."""
    out = []
    for item in items:
        edge = {k: v for k, v in item.items() if k not in ("fill", "stroke")}
        edge["stroke"] = [INK, OUTLINE]
        out.append(edge)
    return out


def _fitted(item):
    """The item scaled by DRAWING_SCALE and moved by DRAWING_Y (the drawings keep their own numbers)."""
    k, dy = DRAWING_SCALE, DRAWING_Y
    out = dict(item)
    if "rect" in item or "ellipse" in item:
        key = "rect" if "rect" in item else "ellipse"
        x, y, w, h = item[key]
        out[key] = [x * k, y * k + dy, w * k, h * k]
        if "radius" in item:
            out["radius"] = item["radius"] * k
    elif "circle" in item:
        x, y, r = item["circle"]
        out["circle"] = [x * k, y * k + dy, r * k]
    else:
        key = "path" if "path" in item else "line"
        out[key] = [[x * k, y * k + dy] for x, y in item[key]]
    if "stroke" in item:
        out["stroke"] = [item["stroke"][0], item["stroke"][1] * k]
    return out


def add_picture(package, number, drawing):
    regions, lines = drawing()
    regions = [[_fitted(item) for item in region] for region in regions]
    lines = [_fitted(item) for item in lines]
    name = f"ColorPic{number}"
    blocks = package.state_clip(f"{name}Blocks", 1)
    # The paper under the regions: invisible, but a press on the picture beside every region still lands.
    package.shape(f"{name}Paper", [rect(-PAPER_W / 2, -PAPER_H / 2, PAPER_W, PAPER_H, fill="#ffffff00")])
    blocks.layer("paper").place(f"{name}Paper", 1)
    # Region c1 is drawn last, on top: a tap where two regions overlap finds c1 first.
    for index in range(len(regions), 0, -1):
        package.shape(f"{name}C{index}", regions[index - 1])
        blocks.layer(f"c{index}").place(f"{name}C{index}", 1)
    edges = [edge for region in reversed(regions) for edge in _outlined(region)]
    package.shape(f"{name}Outline", edges + lines)
    package.shape(f"{name}Mask", [dict(item, fill="#ffffff") for region in regions for item in region])
    picture = package.state_clip(name, 1)
    picture.layer("blocks").place(f"{name}Blocks", 1)
    picture.layer("outline").place(f"{name}Outline", 1)
    picture.layer("lineShape").place(f"{name}Mask", 1)


def add_palette(package):
    normal = package.state_clip("ColorSlotNormal", len(COLOURS))
    selected = package.state_clip("ColorSlotSelected", len(COLOURS))
    blob = [(-38, -30), (-10, -46), (30, -40), (46, -6), (36, 34), (0, 46), (-36, 36), (-48, 4)]
    for frame, colour in enumerate(COLOURS, 1):
        package.shape(f"ColorBlob{frame}", [path(blob, fill=colour, stroke=["#ffffff", 6])])
        package.shape(f"ColorBlobBig{frame}", [circle(0, 0, 62, fill="#ffffff", stroke=[INK, 5]),
                                               path([(x * 1.15, y * 1.15) for x, y in blob], fill=colour)])
        normal.layer(f"colour{frame}").place(f"ColorBlob{frame}", frame)
        selected.layer(f"colour{frame}").place(f"ColorBlobBig{frame}", frame)
    slot = package.state_clip("ColorSlot", 1)
    slot.layer("normalView").place("ColorSlotNormal", 1)
    slot.layer("selectedView").place("ColorSlotSelected", 1)
    width = SLOT_STEP * len(COLOURS) + 40
    package.shape("ColorBarBg", [rect(-width / 2, -75, width, 150, fill="#fff6d6", stroke=["#f0b429", 8], radius=75)])
    bar = package.state_clip("ColorTopBar", 1)
    bar.layer("bg").place("ColorBarBg", 1)
    for n in range(1, len(COLOURS) + 1):
        bar.layer(f"c{n}").place("ColorSlot", 1, x=(n - (len(COLOURS) + 1) / 2) * SLOT_STEP)


def add_tools(package):
    disc = [circle(0, 0, 95, fill="#ffffff", stroke=["#f0b429", 7])]
    package.shape("ColorToolDisc", disc)
    # t1: a paint bucket with paint in it
    package.shape("ColorBucket", [
        path([(-50, -20), (50, -20), (40, 60), (-40, 60)], fill="#9aa5b1", stroke=[INK, 6]),
        line(_arc(0, -20, 50, 45, 180, 360, 12), stroke=[INK, 6]),
    ])
    package.shape("ColorBucketPaint", [ellipse(-50, -34, 100, 30, fill="#ffffff"),
                                       path([(30, -22), (60, -10), (62, 30), (48, 32), (46, 0)], fill="#ffffff")])
    # t2: a brush with its tip
    package.shape("ColorBrush", [
        path([(-8, 10), (8, 10), (14, 72), (-14, 72)], fill="#c98a4b", stroke=[INK, 5]),
        rect(-14, -10, 28, 24, fill="#b9b9cc", stroke=[INK, 5]),
    ])
    package.shape("ColorBrushTip", [path([(-14, -10), (14, -10), (6, -50), (0, -66), (-6, -50)], fill="#ffffff",
                                         stroke=[INK, 4])])
    # t3: an eraser
    package.shape("ColorEraser", [
        path([(-55, 10), (5, -50), (55, 0), (-5, 60)], fill="#ff9fb5", stroke=[INK, 6]),
        path([(-55, 10), (-25, -20), (25, 30), (-5, 60)], fill="#5aa9e6", stroke=[INK, 6]),
    ])
    for n, (icon, sign) in enumerate((("ColorBucket", "ColorBucketPaint"), ("ColorBrush", "ColorBrushTip"),
                                      ("ColorEraser", None)), 1):
        tool = package.state_clip(f"ColorTool{n}", 1)
        tool.layer("disc").place("ColorToolDisc", 1)
        tool.layer("icon").place(icon, 1)
        if sign:
            tool.layer("sign").place(sign, 1)


def add_frame(package):
    package.shape("ColorBg", [rect(0, 0, 2350, 1440, fill="#cdeffd"),
                              circle(300, 250, 70, fill="#ffd84d"),
                              ellipse(1900, 150, 300, 90, fill="#ffffff")])
    # Outer size 859 px high, the border included.
    inner = BOARD_H - BOARD_BORDER
    package.shape("ColorObjBg", [rect(-BOARD_W / 2, -inner / 2, BOARD_W, inner, fill="#ffffff",
                                      stroke=["#f0b429", BOARD_BORDER], radius=50)])
    package.shape("ColorToolsBg", [rect(-TOOLS_W / 2, -inner / 2, TOOLS_W, inner, fill="#fff6d6",
                                        stroke=["#f0b429", BOARD_BORDER], radius=50)])
    package.shape("ColorDoneLook", [circle(0, 0, 72, fill="#34b24a", stroke=["#ffffff", 8]),
                                    line([(-32, 2), (-8, 28), (34, -22)], stroke=["#ffffff", 14])])
    done = package.state_clip("ColorDone", 1)
    done.layer("look").place("ColorDoneLook", 1)
    star = [(0, -40), (11, -13), (40, -12), (17, 6), (25, 36), (0, 18), (-25, 36), (-17, 6), (-40, -12), (-11, -13)]
    package.shape("ColorStar", [path(star, fill="#ffd23f", stroke=["#ff9f1c", 4])])
    frames = 36
    stars = package.timeline_clip("ColorStars", frames)
    for n, (x, y) in enumerate(((-500, -300), (450, -320), (-560, 250), (520, 260), (0, -400))):
        layer = stars.layer(f"star{n + 1}")
        layer.key(1, "ColorStar", x=x * 0.6, y=y * 0.6, scaleX=0.4, scaleY=0.4, alpha=1, tween="linear")
        layer.key(frames, x=x, y=y, scaleX=1.4, scaleY=1.4, alpha=0)


def build(assets_root, context):
    errors = []
    package = Package(PACKAGE, root=ROOT)
    add_frame(package)
    for number, drawing in enumerate(PICTURES, 1):
        add_picture(package, number, drawing)
    add_palette(package)
    add_tools(package)
    main = package.state_clip(ROOT, 1)
    main.layer("background").place("ColorBg", 1)
    main.layer("objBg").place("ColorObjBg", 1, x=BOARD_X, y=BOARD_Y)
    main.layer("toolsBg").place("ColorToolsBg", 1, x=TOOLS_X, y=BOARD_Y)
    for number in range(1, len(PICTURES) + 1):
        main.layer(f"q{number}").place(f"ColorPic{number}", 1, x=BOARD_X, y=BOARD_Y)
    for n, y in enumerate(TOOL_YS, 1):
        main.layer(f"t{n}").place(f"ColorTool{n}", 1, x=TOOLS_X, y=y)
    main.layer("topBar").place("ColorTopBar", 1, x=TOP_BAR[0], y=TOP_BAR[1])
    main.layer("btnDone").place("ColorDone", 1, x=DONE[0], y=DONE[1])
    main.layer("stars").place("ColorStars", 1, x=BOARD_X, y=BOARD_Y)
    try:
        package.write(assets_root)
    except OSError as problem:
        errors.append(f"{PACKAGE}: {problem}")
    return errors
