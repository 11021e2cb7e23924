"""The hide-and-seek package "swfs/seek": a forest clearing with eight hiding places (bushes, a log, rocks,
a tree stump); four animals walk in along the path at the bottom and hide.

Root clip children (page canvas 2350 x 1440, design frame from (215, 180)):
- `d1`..`d4`: the walkers on the path, left to right; frames 1..8 Owl, Rabbit, Wolf, Fox, Zebra, Deer, Panda,
  Giraffe (WORDS).
- `ani1`..`ani4`: the finder figures, invisible in the package; frames 1..8 the animals; on every frame the
  first child is that animal's jump-out animation (JUMP_FRAMES frames).
- `smoke1`..`smoke4`: smoke puffs, timelines of SMOKE_FRAMES frames; frames 1..7 are empty (the game rests
  them on frame 7), the puff swells and fades from frame 8; the last frame is empty again.
- `p1`..`p8`: the hiding places; frame 9 the empty place, frames 1..8 the place with that animal's ears and
  eyes peeking over it.
- `answerView`: the answer panel, origin at its centre; `s1`..`s4` (frames 1..8 the animals); each slot's
  first child is its card: frame 1 the animal faint (not found yet), frame 2 bright (found).
"""
import gameart
from pkglib import Package, circle, ellipse, rect

PACKAGE = "swfs/seek"
ROOT = "SeekMain"

ANIMALS = ("Owl", "Rabbit", "Wolf", "Fox", "Zebra", "Deer", "Panda", "Giraffe")  # frames 1..8
EMPTY_PLACE = len(ANIMALS) + 1

WALKER_SIDE = 240
WALKER_XS = (700, 1000, 1350, 1650)
WALKER_Y = 1120
FIGURE_SIDE = 300
PEEK_SIDE = 190
CARD_SIDE = 170
CARD_PICTURE = 130
PANEL_SLOT_XS = (-285, -95, 95, 285)
PANEL_AT = (1175, 320)
JUMP_FRAMES = 36
SMOKE_FRAMES = 34
SMOKE_REST = 7

# The hiding places: (x, y, look).
PLACES = ((390, 620, "bush"), (760, 700, "rock"), (1590, 700, "stump"), (1960, 620, "bush"),
          (470, 930, "log"), (880, 960, "bush"), (1480, 960, "rock"), (1880, 930, "bush"))


def add_scenery(package):
    trees = []
    for x, y, s in ((120, 420, 1.0), (640, 380, 0.8), (1720, 390, 0.9), (2230, 430, 1.0)):
        trees += [rect(x - 24 * s, y, 48 * s, 260 * s, fill="#8a5a2b"),
                  circle(x, y - 40 * s, 150 * s, fill="#4f9d3a"), circle(x - 90 * s, y + 20 * s, 100 * s, fill="#5cae45"),
                  circle(x + 90 * s, y + 20 * s, 100 * s, fill="#5cae45")]
    package.shape("SeekBg", [
        rect(0, 0, 2350, 1440, fill="#bfe6ff"),
        ellipse(-200, 420, 1500, 500, fill="#9fd77f"), ellipse(1000, 400, 1600, 520, fill="#8fcf70"),
        rect(0, 560, 2350, 880, fill="#86c865"),
    ] + trees + [ellipse(-100, 1040, 2550, 220, fill="#e8cf9a", stroke=["#c9a86a", 6])])


def add_places(package):
    package.shape("SeekBush", [circle(-80, 10, 90, fill="#3f8f34"), circle(80, 10, 90, fill="#3f8f34"),
                               circle(0, -30, 110, fill="#4fa742"), ellipse(-170, 30, 340, 90, fill="#3a8630")])
    package.shape("SeekRock", [ellipse(-160, -70, 320, 180, fill="#9aa3ad", stroke=["#6f7883", 6]),
                               ellipse(-90, -50, 120, 50, fill="#b9c1ca")])
    package.shape("SeekStump", [rect(-110, -90, 220, 180, fill="#a86b35", stroke=["#6e4420", 6], radius=16),
                                ellipse(-110, -120, 220, 64, fill="#e2b07a", stroke=["#6e4420", 6]),
                                ellipse(-50, -102, 100, 28, stroke=["#b98150", 4])])
    package.shape("SeekLog", [rect(-170, -60, 340, 130, fill="#9b5f2e", stroke=["#6e4420", 6], radius=60),
                              ellipse(110, -60, 110, 130, fill="#e2b07a", stroke=["#6e4420", 6])])
    looks = {"bush": "SeekBush", "rock": "SeekRock", "stump": "SeekStump", "log": "SeekLog"}
    for look, symbol in looks.items():
        place = package.state_clip(f"SeekPlace_{look}", EMPTY_PLACE)
        peek = place.layer("peek")
        for frame in range(1, EMPTY_PLACE):
            peek.place(f"SeekPeek{frame}", frame, y=-120)
        place.layer("cover").place(symbol, 1, EMPTY_PLACE)


def add_animals(package, twemoji, errors):
    rows = gameart.word_rows()
    walker = package.state_clip("SeekWalker", len(ANIMALS))
    walk = walker.layer("picture")
    figure = package.state_clip("SeekFigure", len(ANIMALS))
    jumps = figure.layer("jump")
    slot = package.state_clip("SeekAnswerSlot", len(ANIMALS))
    cards = slot.layer("card")
    for frame, word in enumerate(ANIMALS, 1):
        big = gameart.add_picture(package, word, FIGURE_SIDE, twemoji, errors, rows=rows)
        small = gameart.add_picture(package, word, WALKER_SIDE, twemoji, errors, name=f"SeekWalkerPic{frame}",
                                    rows=rows)
        peek = gameart.add_picture(package, word, PEEK_SIDE, twemoji, errors, name=f"SeekPeek{frame}", rows=rows)
        card_pic = gameart.add_picture(package, word, CARD_PICTURE, twemoji, errors, name=f"SeekCardPic{frame}",
                                       rows=rows)
        if None in (big, small, peek, card_pic):
            continue
        # The walker bobs as it walks.
        step = package.timeline_clip(f"SeekWalk{frame}", 24)
        body = step.layer("picture")
        body.key(1, small, y=0, rotation=-4, tween="easeOut")
        body.key(12, y=-18, rotation=4, tween="easeOut")
        body.key(24, y=0, rotation=-4)
        walk.place(f"SeekWalk{frame}", frame)
        jumps.place(gameart.add_reaction(package, f"SeekJump{frame}", big, "right", FIGURE_SIDE), frame)
        card = package.state_clip(f"SeekCard{frame}", 2)
        card.layer("face").place("SeekCardFaint", 1).place("SeekCardFound", 2)
        card.layer("picture").place(card_pic, 1, alpha=0.3).place(card_pic, 2)
        cards.place(f"SeekCard{frame}", frame)


def add_panel(package):
    half = CARD_SIDE / 2
    package.shape("SeekCardFaint", [rect(-half, -half, CARD_SIDE, CARD_SIDE, fill="#e4e9ef",
                                         stroke=["#aab4c0", 6], radius=26)])
    package.shape("SeekCardFound", [rect(-half, -half, CARD_SIDE, CARD_SIDE, fill="#fff6c2",
                                         stroke=["#f0b429", 8], radius=26)])
    package.shape("SeekPanelBoard", [rect(-400, -115, 800, 230, fill="#ffffff", stroke=["#8fc46a", 10], radius=40)])
    panel = package.state_clip("SeekPanel", 1)
    panel.layer("board").place("SeekPanelBoard", 1)
    for n, x in enumerate(PANEL_SLOT_XS, 1):
        panel.layer(f"s{n}").place("SeekAnswerSlot", 1, x=x, y=0)


def add_smoke(package):
    package.shape("SeekPuff", [circle(-60, 10, 70, fill="#f4f4f8"), circle(60, 10, 70, fill="#f4f4f8"),
                               circle(0, -40, 85, fill="#ffffff"), circle(0, 40, 70, fill="#e9e9f0")])
    smoke = package.timeline_clip("SeekSmoke", SMOKE_FRAMES)
    puff = smoke.layer("puff")
    start = SMOKE_REST + 1
    puff.key(start, "SeekPuff", scaleX=0.3, scaleY=0.3, alpha=1, tween="easeOut")
    puff.key(start + 10, scaleX=1.3, scaleY=1.3, alpha=1, tween="linear")
    puff.key(SMOKE_FRAMES - 1, scaleX=1.6, scaleY=1.6, y=-60, alpha=0)
    puff.end(SMOKE_FRAMES)  # the last frame, where a puff stays, is empty: a faded puff must not catch taps


def build(assets_root, context):
    errors = []
    twemoji = context["twemoji"]
    package = Package(PACKAGE, root=ROOT)
    add_scenery(package)
    add_panel(package)
    add_animals(package, twemoji, errors)
    add_places(package)
    add_smoke(package)
    if errors:
        return errors
    main = package.state_clip(ROOT, 1)
    main.layer("background").place("SeekBg", 1)
    for n, (x, y, look) in enumerate(PLACES, 1):
        main.layer(f"p{n}").place(f"SeekPlace_{look}", 1, x=x, y=y)
    for n, x in enumerate(WALKER_XS, 1):
        main.layer(f"d{n}").place("SeekWalker", 1, x=x, y=WALKER_Y)
    main.layer("answerView").place("SeekPanel", 1, x=PANEL_AT[0], y=PANEL_AT[1])
    for n in range(1, 5):
        main.layer(f"ani{n}").place("SeekFigure", 1, x=1167, y=650, visible=False)
    for n in range(1, 5):
        main.layer(f"smoke{n}").place("SeekSmoke", 1, x=WALKER_XS[n - 1], y=WALKER_Y)
    try:
        package.write(assets_root)
    except OSError as problem:
        errors.append(f"{PACKAGE}: {problem}")
    return errors
