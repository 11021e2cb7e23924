"""Start-up art: the launch screen, the brand intro (QuillmereLoading2_5 inside its holder Loading) and the
curtain (LoadingPage).

The logo is the word "Quillmere" in bubble letters of many colours with a quill feather and an "English"
ribbon. The intro (480 frames at 60 fps) lets the feather fly in and write the letters one by one
(frames 1 to 406); frame 407, where a press skips to, shows the finished logo, and from 408 (the jingle)
to 480 the letters hop in a wave and stars pop. The curtain closes two polka-dot panels over the screen,
shows the logo, opens again and ends on an empty frame, so at rest it covers and catches nothing.
"""
import os

from pkglib import circle, ellipse, path, rect

# Design frame of the intro (1920 x 1080) and the page canvas of the curtain (2350 x 1440).
DESIGN_W, DESIGN_H = 1920, 1080
CANVAS_W, CANVAS_H = 2350, 1440
# Backgrounds reach well past the canvas, so no stage shape shows an edge.
BLEED = 500
# The curtain's panels reach less far: the page canvas alone covers every stage from 4:3 to 16:9, these
# margins stages from about 1.1:1 to 2.7:1, and a panel's first frame on screen rasterises all of it.
CURTAIN_BLEED_X, CURTAIN_BLEED_Y = 300, 150

INTRO_FRAMES = 480
SKIP_FRAME = 407
JINGLE_FRAME = 408
WRITE_START, WRITE_STEP = 110, 24     # the first letter's frame and the frames between letters
LETTER_POP = (10, 18)                 # frames after a letter's start: overshoot, settle
RIBBON_START = 345
HOP_START, HOP_STEP, HOP_FRAMES = 412, 5, 8

CURTAIN_FRAMES = 60
CURTAIN_SHUT, CURTAIN_OPEN, CURTAIN_GONE = 16, 44, 59

WORD = "Quillmere"
LETTER_COLOURS = ("#ff5a5f", "#ff9f1c", "#ffd23f", "#3ec300", "#1fb5ff", "#7b61ff", "#ff5ac8", "#ff9f1c",
                  "#3ec300")
# Advance of each letter at the logo's letter size, in px (DejaVu Sans Bold, 170 px).
LETTER_SIZE = 170
ADVANCE = {"Q": 150, "u": 122, "i": 62, "l": 62, "m": 178, "e": 116, "r": 90}
LETTER_BOX_W, LETTER_BOX_H = 200, 240
LOGO_LETTER_Y = -40                    # letters' baseline centre in the logo
RIBBON_Y = 130
FEATHER_SIDE = 230
FEATHER_END = (430, -110, 20)          # x, y, rotation beside the last letter


def svg(width, height, body, defs="", aspect="xMidYMid meet"):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}" preserveAspectRatio="{aspect}">'
            f'<defs>{defs}</defs>{body}</svg>\n')


def sky_svg(width, height):
    """A bright morning sky with a soft sun glow and a meadow line at the bottom."""
    defs = ('<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="#6fd3ff"/><stop offset="0.62" stop-color="#c9f1ff"/>'
            '<stop offset="1" stop-color="#fff6c9"/></linearGradient>'
            '<radialGradient id="glow" cx="0.5" cy="0.42" r="0.45">'
            '<stop offset="0" stop-color="#ffffff" stop-opacity="0.85"/>'
            '<stop offset="1" stop-color="#ffffff" stop-opacity="0"/></radialGradient>'
            '<linearGradient id="hill" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="#8be36b"/><stop offset="1" stop-color="#4cbf4a"/></linearGradient>')
    w, h = width, height
    body = (f'<rect width="{w}" height="{h}" fill="url(#sky)"/>'
            f'<rect width="{w}" height="{h}" fill="url(#glow)"/>'
            f'<path d="M0 {h * 0.86} Q {w * 0.25} {h * 0.78} {w * 0.5} {h * 0.85} T {w} {h * 0.83} '
            f'V {h} H 0 Z" fill="url(#hill)"/>')
    return svg(w, h, body, defs, aspect="none")


def letter_svg(char, colour):
    """One bubble letter: a dark shadow, a thick white outline and the coloured letter with a shine."""
    w, h = LETTER_BOX_W, LETTER_BOX_H
    text = (f'font-family="DejaVu Sans" font-weight="bold" font-size="{LETTER_SIZE}" text-anchor="middle" '
            f'stroke-linejoin="round"')
    base = h * 0.72
    body = (f'<text x="{w / 2 + 6}" y="{base + 10}" {text} fill="#00000033" stroke="#00000033" '
            f'stroke-width="30">{char}</text>'
            f'<text x="{w / 2}" y="{base}" {text} fill="#ffffff" stroke="#ffffff" stroke-width="30">{char}</text>'
            f'<text x="{w / 2}" y="{base}" {text} fill="{colour}" stroke="#6b3d00" stroke-width="4">{char}</text>')
    return svg(w, h, body)


def ribbon_svg(width, height, text, colour="#ff5a8a", dark="#c2185b"):
    """A ribbon banner with folded ends and its text in white."""
    w, h = width, height
    end = h * 0.55
    body = (f'<path d="M0 {h * 0.25} H {end * 1.4} V {h} H 0 L {end * 0.6} {h * 0.62} Z" fill="{dark}"/>'
            f'<path d="M{w} {h * 0.25} H {w - end * 1.4} V {h} H {w} L {w - end * 0.6} {h * 0.62} Z" '
            f'fill="{dark}"/>'
            f'<rect x="{end}" y="0" width="{w - 2 * end}" height="{h * 0.78}" rx="{h * 0.2}" fill="{colour}" '
            f'stroke="#ffffff" stroke-width="6"/>'
            f'<text x="{w / 2}" y="{h * 0.56}" font-family="DejaVu Sans" font-weight="bold" '
            f'font-size="{h * 0.46}" text-anchor="middle" fill="#ffffff">{text}</text>')
    return svg(w, h, body)


def panel_items(width, height, left, colour, dot, edge_right):
    """One curtain panel as vector items from x = left: a warm colour with polka dots and a white trim along
    the edge that meets the other panel in the screen's middle. Drawn as plain shapes, the panel costs a few
    milliseconds to rasterise where the same picture as an SVG file took about twenty."""
    w, h = width, height
    items = [rect(left, 0, w, h, fill=colour)]
    items += [circle(left + x, y + (x // 120 % 2) * 60, 26, fill=dot)
              for x in range(60, w, 120) for y in range(0, h + 60, 120)]
    trim_x = left + (w - 52 if edge_right else 0)
    items += [rect(trim_x, 0, 52, h, fill="#ffffff"), rect(trim_x + 14, 0, 24, h, fill="#ff5a8a")]
    return items


def star_points(r_out, r_in, points=5):
    import math
    out = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = -math.pi / 2 + i * math.pi / points
        out.append((round(r * math.cos(a), 2), round(r * math.sin(a), 2)))
    return out


def rays_shape(radius, count=12):
    import math
    items = []
    for i in range(count):
        a0 = 2 * math.pi * i / count
        a1 = a0 + math.pi / count
        items.append(path([(0, 0), (radius * math.cos(a0), radius * math.sin(a0)),
                           (radius * math.cos(a1), radius * math.sin(a1))], fill="#ffffff40"))
    return items


def cloud_shape():
    return [ellipse(-120, -40, 160, 100, fill="#ffffff"), ellipse(-40, -80, 170, 140, fill="#ffffff"),
            ellipse(60, -50, 150, 110, fill="#ffffff"), ellipse(-150, 0, 330, 70, fill="#ffffff")]


def letter_layout():
    """(char, x centre) of each letter of the word, centred on 0."""
    total = sum(ADVANCE[c] for c in WORD)
    x, out = -total / 2, []
    for char in WORD:
        out.append((char, x + ADVANCE[char] / 2))
        x += ADVANCE[char]
    return out


def add_logo_parts(package, twemoji_dir, errors):
    for i, (char, _) in enumerate(letter_layout()):
        package.image(f"LogoLetter{i + 1}", f"intro/letter{i + 1}.svg", (LETTER_BOX_W, LETTER_BOX_H),
                      content=letter_svg(char, LETTER_COLOURS[i]))
    package.image("LogoRibbon", "intro/ribbon.svg", (520, 120), content=ribbon_svg(520, 120, "English"))
    feather = os.path.join(twemoji_dir, "1fab6.svg")
    if not os.path.isfile(feather):
        errors.append(f"intro: feather picture {feather} not found (run scripts/setup)")
    else:
        package.image("LogoFeather", "intro/feather.svg", (FEATHER_SIDE, FEATHER_SIDE), source=feather)
    package.shape("Sparkle", [path(star_points(34, 14), fill="#ffe14d", stroke=["#ffffff", 5])])


def add_logo(package):
    """LaunchTitle: the whole logo, about 1050 x 420, centred on its origin."""
    logo = package.state_clip("LaunchTitle", 1)
    for i, (_, x) in enumerate(letter_layout()):
        logo.layer(f"l{i + 1}").place(f"LogoLetter{i + 1}", 1, x=x, y=LOGO_LETTER_Y)
    logo.layer("ribbon").place("LogoRibbon", 1, y=RIBBON_Y)
    if "LogoFeather" in package.symbols:
        fx, fy, rot = FEATHER_END
        logo.layer("feather").place("LogoFeather", 1, x=fx + 120, y=fy, rotation=rot)


def add_launch_screen(package):
    package.image("LaunchBg", "intro/launch_bg.svg", (192, 108), anchor=(0, 0), content=sky_svg(1920, 1080))
    screen = package.state_clip("LaunchScreen", 1, cls="LaunchScreen")
    screen.layer("bg").place("LaunchBg", 1)
    screen.layer("title").place("LaunchTitle", 1, x=DESIGN_W / 2, y=DESIGN_H / 2)


def add_intro(package):
    """QuillmereLoading2_5 in design coordinates (origin at the design frame's top-left)."""
    cx, cy = DESIGN_W / 2, DESIGN_H / 2 - 40
    size = (DESIGN_W + 2 * BLEED, DESIGN_H + 2 * BLEED)
    package.image("IntroSky", "intro/intro_sky.svg", size, anchor=(0, 0), content=sky_svg(*size))
    package.shape("IntroRays", rays_shape(1400))
    package.shape("IntroCloud", cloud_shape())

    clip = package.timeline_clip("QuillmereLoading2_5", INTRO_FRAMES, cls="QuillmereLoading2_5")
    clip.label("skip", SKIP_FRAME)
    clip.layer("bg").key(1, "IntroSky", x=-BLEED, y=-BLEED)
    rays = clip.layer("rays")
    rays.key(1, "IntroRays", x=cx, y=cy, rotation=0, tween="linear")
    rays.key(SKIP_FRAME - 1, rotation=90)
    rays.key(SKIP_FRAME, rotation=90, tween="linear")
    rays.key(INTRO_FRAMES, rotation=120)
    for i, (x0, x1, y, s) in enumerate(((-300, 420, 170, 0.9), (1500, 1900, 120, 0.7), (700, 1150, 880, 0.6))):
        cloud = clip.layer(f"cloud{i + 1}")
        cloud.key(1, "IntroCloud", x=x0, y=y, scaleX=s, scaleY=s, tween="linear")
        cloud.key(INTRO_FRAMES, x=x1)

    letters = letter_layout()
    letter_y = cy + LOGO_LETTER_Y
    for i, (_, x) in enumerate(letters):
        start = WRITE_START + i * WRITE_STEP
        layer = clip.layer(f"letter{i + 1}")
        layer.key(1, f"LogoLetter{i + 1}", x=cx + x, y=letter_y, alpha=0, scaleX=0.1, scaleY=0.1)
        layer.key(start, alpha=1, tween="easeOut")
        layer.key(start + LETTER_POP[0], scaleX=1.25, scaleY=1.25, tween="easeOut")
        layer.key(start + LETTER_POP[1], scaleX=1, scaleY=1)
        hop = HOP_START + i * HOP_STEP
        layer.key(hop, tween="easeOut")
        layer.key(hop + HOP_FRAMES // 2, y=letter_y - 50, tween="easeOut")
        layer.key(hop + HOP_FRAMES, y=letter_y)

    ribbon = clip.layer("ribbon")
    ry = cy + RIBBON_Y
    ribbon.key(1, "LogoRibbon", x=cx, y=ry, alpha=0, scaleX=0.3, scaleY=0.3)
    ribbon.key(RIBBON_START, alpha=1, tween="easeOut")
    ribbon.key(RIBBON_START + 14, scaleX=1.1, scaleY=1.1, tween="easeOut")
    ribbon.key(RIBBON_START + 22, scaleX=1, scaleY=1)

    if "LogoFeather" in package.symbols:
        feather = clip.layer("feather")
        first_x = cx + letters[0][1] - 60
        last_x = cx + letters[-1][1] + 140
        fx, fy, rot = FEATHER_END
        feather.key(1, "LogoFeather", x=-300, y=1000, rotation=-60, tween="easeOut")
        feather.key(WRITE_START - 10, x=first_x, y=cy - 160, rotation=-10, tween="linear")
        feather.key(WRITE_START + len(WORD) * WRITE_STEP, x=last_x, y=cy - 170, rotation=-10, tween="easeOut")
        feather.key(RIBBON_START, x=cx + fx + 120, y=cy + fy, rotation=rot)

    sparkles = ((cx - 620, cy - 250), (cx + 640, cy - 230), (cx - 700, cy + 160), (cx + 700, cy + 170),
                (cx - 250, cy - 330), (cx + 280, cy + 300))
    for i, (x, y) in enumerate(sparkles):
        layer = clip.layer(f"sparkle{i + 1}")
        twinkle = RIBBON_START + 10 + i * 6
        layer.key(1, "Sparkle", x=x, y=y, scaleX=0, scaleY=0)
        layer.key(twinkle, tween="easeOut", scaleX=0, scaleY=0)
        layer.key(twinkle + 12, scaleX=1.2, scaleY=1.2, rotation=30)
        # The finale: every star pops again with the jingle.
        pop = JINGLE_FRAME + i * 4
        layer.key(SKIP_FRAME, scaleX=1, scaleY=1, rotation=0)
        layer.key(pop, tween="easeOut", scaleX=0.6, scaleY=0.6)
        layer.key(pop + 14, scaleX=1.4, scaleY=1.4, rotation=40, tween="easeOut")
        layer.key(pop + 30, scaleX=1, scaleY=1, rotation=0)

    holder = package.state_clip("Loading", 1, cls="Loading")
    holder.layer("loading").place("QuillmereLoading2_5", 1)


def add_curtain(package):
    """LoadingPage in page-canvas coordinates: the panels meet at the canvas's middle."""
    mid = CANVAS_W / 2
    panel_w, panel_h = int(CANVAS_W / 2 + CURTAIN_BLEED_X), CANVAS_H + 2 * CURTAIN_BLEED_Y
    overlap = 30
    package.shape("CurtainLeft", panel_items(panel_w, panel_h, -panel_w, "#ff8a3d", "#ffb26b", edge_right=True))
    package.shape("CurtainRight", panel_items(panel_w, panel_h, 0, "#ffc53d", "#ffe08a", edge_right=False))
    package.shape("CurtainBadge", [circle(0, 8, 330, fill="#00000022"),
                                   circle(0, 0, 330, fill="#ffffff", stroke=["#ff5a8a", 14])])
    clip = package.timeline_clip("LoadingPage", CURTAIN_FRAMES, cls="LoadingPage")
    # The right panel lies under the left one, whose trim covers the seam.
    for name, symbol, closed, away in (("right", "CurtainRight", mid - overlap, CANVAS_W + CURTAIN_BLEED_X),
                                       ("left", "CurtainLeft", mid + overlap, -CURTAIN_BLEED_X)):
        layer = clip.layer(name)
        layer.key(1, symbol, x=away, y=-CURTAIN_BLEED_Y, tween="easeOut")
        layer.key(CURTAIN_SHUT, x=closed)
        layer.key(CURTAIN_OPEN, x=closed, tween="linear")
        layer.key(CURTAIN_GONE, x=away)
        layer.end(CURTAIN_FRAMES)
    for name, symbol, scale in (("badge", "CurtainBadge", 1), ("logo", "LaunchTitle", 0.55)):
        layer = clip.layer(name)
        layer.key(1, symbol, x=mid, y=CANVAS_H / 2, scaleX=0, scaleY=0)
        layer.key(CURTAIN_SHUT - 4, scaleX=0, scaleY=0, tween="easeOut")
        layer.key(CURTAIN_SHUT + 6, scaleX=scale * 1.1, scaleY=scale * 1.1, tween="easeOut")
        layer.key(CURTAIN_SHUT + 12, scaleX=scale, scaleY=scale)
        layer.key(CURTAIN_OPEN - 2, scaleX=scale, scaleY=scale, tween="linear")
        layer.key(CURTAIN_OPEN + 6, scaleX=0, scaleY=0)
        layer.end(CURTAIN_OPEN + 7)


def add(package, twemoji_dir):
    errors = []
    add_logo_parts(package, twemoji_dir, errors)
    add_logo(package)
    add_launch_screen(package)
    add_intro(package)
    add_curtain(package)
    return errors
