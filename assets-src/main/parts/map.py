"""The map of parts: MapView over a sunny sea, with the title ribbon, the hidden decoration clouds o1 to o5
and the island layer optionView (islands c1, c2, c3, c4, c6 and the static earth in the middle).

Each island is a round patch of land with big pictures of what it opens (letter blocks, food, animals, a
television, a quiz with a star) and a name sign in the display language. The island layer's origin is
placed so that the ring's ellipse (centre (4, -130), axes 1438 x 680) stands on the page canvas with the
front island low in the design frame and the back island under the title.
"""
import os

from pkglib import circle, ellipse, rect
from .. import bilingual
from .intro import BLEED, CANVAS_H, CANVAS_W, ribbon_svg, svg

OPTION_VIEW = (CANVAS_W / 2, 860)   # the island layer's origin on the canvas
ELLIPSE_CENTRE = (4, -130)
TITLE_Y = 320                        # set again by code from the visible area
EARTH_SIDE = 380
SIGN_W, SIGN_H, SIGN_Y = 250, 72, 95
SIGN_TEXT = 44

BLOCK = 96
# (child, theme colours (grass, sign), English name, Chinese name, pictures [(twemoji, size, x, y)]).
ISLANDS = (
    ("c1", ("#7ed957", "#ff5a5f"), "ABC", "字母", "blocks"),
    ("c2", ("#9be15d", "#ff9f1c"), "Food", "食物", [("1f355", 120, -125, -40), ("1f370", 120, 125, -40),
                                                   ("1f34e", 190, 0, -80)]),
    ("c3", ("#6fd36b", "#3ec300"), "Animals", "动物", [("1f43c", 125, -125, -40), ("1f418", 125, 125, -40),
                                                      ("1f981", 190, 0, -80)]),
    ("c4", ("#8fdc8a", "#7b61ff"), "Cartoons", "动画", [("1f3ac", 115, -125, -40), ("1f37f", 115, 125, -40),
                                                       ("1f4fa", 190, 0, -80)]),
    ("c6", ("#a3e36f", "#1fb5ff"), "Review", "复习", [("2753", 110, -125, -45), ("2705", 110, 125, -45),
                                                     ("2b50", 190, 0, -80)]),
)
LETTER_BLOCKS = (("A", "#ff5a5f", -52, -45), ("B", "#1fb5ff", 52, -45), ("C", "#ffd23f", 0, -140))


def sea_svg(width, height):
    """Sky above, a bright sea below with wave arcs and sun sparkles."""
    defs = ('<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="#7fd8ff"/><stop offset="1" stop-color="#d8f6ff"/></linearGradient>'
            '<linearGradient id="sea" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="#5fd0f5"/><stop offset="1" stop-color="#2d9fe0"/></linearGradient>')
    horizon = height * 0.36
    waves = "".join(
        f'<path d="M{x} {y} q 30 -22 60 0 q 30 22 60 0" fill="none" stroke="#ffffff" stroke-opacity="0.55" '
        f'stroke-width="7" stroke-linecap="round"/>'
        for i, (x, y) in enumerate((x, y) for y in range(int(horizon) + 90, height, 170)
                                   for x in range(80 + (y // 170 % 2) * 160, width, 330)))
    body = (f'<rect width="{width}" height="{horizon}" fill="url(#sky)"/>'
            f'<rect y="{horizon}" width="{width}" height="{height - horizon}" fill="url(#sea)"/>'
            f'<circle cx="{width * 0.86}" cy="{horizon * 0.45}" r="110" fill="#fff27a"/>'
            f'<circle cx="{width * 0.86}" cy="{horizon * 0.45}" r="150" fill="#fff27a" fill-opacity="0.35"/>'
            f'{waves}')
    return svg(width, height, body, defs, aspect="none")


def ground_svg(grass):
    """An island's land: sand ring, grass top, a few flowers."""
    w, h = 440, 170
    body = (f'<ellipse cx="{w / 2}" cy="{h / 2 + 12}" rx="{w / 2 - 4}" ry="{h / 2 - 14}" fill="#00000026"/>'
            f'<ellipse cx="{w / 2}" cy="{h / 2}" rx="{w / 2 - 10}" ry="{h / 2 - 18}" fill="#ffe2a0" '
            f'stroke="#ffffff" stroke-width="6"/>'
            f'<ellipse cx="{w / 2}" cy="{h / 2 - 12}" rx="{w / 2 - 40}" ry="{h / 2 - 38}" fill="{grass}"/>'
            f'<circle cx="{w * 0.22}" cy="{h * 0.42}" r="9" fill="#ffffff"/>'
            f'<circle cx="{w * 0.22}" cy="{h * 0.42}" r="4" fill="#ffd23f"/>'
            f'<circle cx="{w * 0.78}" cy="{h * 0.38}" r="9" fill="#ff9ec7"/>'
            f'<circle cx="{w * 0.78}" cy="{h * 0.38}" r="4" fill="#ffffff"/>')
    return svg(w, h, body), (w, h)


def add_letter_blocks(package, clip):
    for char, colour, x, y in LETTER_BLOCKS:
        block = f"MapBlock{char}"
        package.shape(block, [rect(-BLOCK / 2, -BLOCK / 2 + 6, BLOCK, BLOCK, fill="#00000030", radius=18),
                              rect(-BLOCK / 2, -BLOCK / 2, BLOCK, BLOCK, fill=colour, stroke=["#ffffff", 6],
                                   radius=18)])
        letter = f"MapBlockLetter{char}"
        package.text(letter, char, font="Sans Bold", size=66, color="#ffffff", align="center", width=BLOCK)
        clip.layer(f"block{char}").place(block, 1, x=x, y=y)
        clip.layer(f"letter{char}").place(letter, 1, x=x - BLOCK / 2, y=y - 42)


def add_island(package, twemoji_dir, child, colours, english, chinese, pictures, errors):
    grass, sign = colours
    symbol = f"MapIsland{child.upper()}"
    ground, (gw, gh) = ground_svg(grass)
    package.image(f"{symbol}Ground", f"map/{child}_ground.svg", (gw, gh), content=ground)
    clip = package.state_clip(symbol, 1)
    clip.layer("ground").place(f"{symbol}Ground", 1, y=20)
    if pictures == "blocks":
        add_letter_blocks(package, clip)
    else:
        for i, (code, side, x, y) in enumerate(pictures):
            source = os.path.join(twemoji_dir, code + ".svg")
            if not os.path.isfile(source):
                errors.append(f"map: picture {source} of island {child} not found (run scripts/setup)")
                continue
            name = f"{symbol}Pic{i + 1}"
            package.image(name, f"map/{child}_{code}.svg", (side, side), source=source)
            clip.layer(f"pic{i + 1}").place(name, 1, x=x, y=y)
    package.shape(f"{symbol}Sign", [rect(-SIGN_W / 2, SIGN_Y - SIGN_H / 2 + 6, SIGN_W, SIGN_H, fill="#00000030",
                                         radius=SIGN_H / 2),
                                    rect(-SIGN_W / 2, SIGN_Y - SIGN_H / 2, SIGN_W, SIGN_H, fill=sign,
                                         stroke=["#ffffff", 6], radius=SIGN_H / 2)])
    clip.layer("sign").place(f"{symbol}Sign", 1)
    bilingual.text_clip(package, f"{symbol}Name", english, chinese, SIGN_W - 20, SIGN_TEXT,
                        y=SIGN_Y - SIGN_TEXT * 0.62)
    clip.layer("name").place(f"{symbol}Name", 1)
    return symbol


def add_earth(package, twemoji_dir, errors):
    source = os.path.join(twemoji_dir, "1f30d.svg")
    if not os.path.isfile(source):
        errors.append(f"map: earth picture {source} not found (run scripts/setup)")
        return None
    package.image("MapEarthGlobe", "map/earth.svg", (EARTH_SIDE, EARTH_SIDE), source=source)
    package.shape("MapEarthGlow", [circle(0, 0, EARTH_SIDE * 0.62, fill="#ffffff33"),
                                   circle(0, 0, EARTH_SIDE * 0.54, fill="#ffffff40")])
    earth = package.state_clip("MapEarth", 1)
    earth.layer("glow").place("MapEarthGlow", 1)
    earth.layer("globe").place("MapEarthGlobe", 1)
    return "MapEarth"


def add_title(package):
    """The title ribbon; a PassiveDecor, so it never takes a press itself."""
    package.image("MapTitleRibbon", "map/title_ribbon.svg", (1000, 130),
                  content=ribbon_svg(1000, 130, "", colour="#ff9f1c", dark="#d9730d"))
    bilingual.text_clip(package, "MapTitleText", "Quillmere English", "快乐学英语", 800, 56, y=-46)
    title = package.state_clip("MapTitle", 1, cls="PassiveDecor")
    title.layer("ribbon").place("MapTitleRibbon", 1)
    title.layer("text").place("MapTitleText", 1)


def add(package, twemoji_dir):
    errors = []
    size = (CANVAS_W + 2 * BLEED, CANVAS_H + 2 * BLEED)
    package.image("MapSea", "map/sea.svg", size, anchor=(BLEED, BLEED), content=sea_svg(*size))
    package.shape("MapCloud", [ellipse(-90, -30, 120, 70, fill="#ffffff"), ellipse(-30, -60, 130, 100, fill="#ffffff"),
                               ellipse(40, -35, 110, 75, fill="#ffffff")])
    islands = [add_island(package, twemoji_dir, *island, errors) for island in ISLANDS]
    earth = add_earth(package, twemoji_dir, errors)

    options = package.state_clip("MapOptions", 1)
    if earth:
        options.layer("earth").place(earth, 1, x=ELLIPSE_CENTRE[0], y=ELLIPSE_CENTRE[1])
    for (child, *_), symbol in zip(ISLANDS, islands):
        options.layer(child).place(symbol, 1)  # code places each island on the ring
    add_title(package)

    view = package.state_clip("MapView", 1, cls="MapView")
    view.layer("sea").place("MapSea", 1)
    for i, (x, y) in enumerate(((420, 300), (1900, 420), (300, 1150), (2050, 1200), (1180, 200))):
        view.layer(f"o{i + 1}").place("MapCloud", 1, x=x, y=y)
    view.layer("optionView").place("MapOptions", 1, x=OPTION_VIEW[0], y=OPTION_VIEW[1])
    view.layer("title").place("MapTitle", 1, x=CANVAS_W / 2, y=TITLE_Y)
    return errors
