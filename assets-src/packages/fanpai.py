"""The memory-cards package "swfs/fanpai": eight playing cards laid out in two rows on a picnic blanket in a
meadow, with a board of the four animals to find hanging at the top.

Root clip children (page canvas 2350 x 1440, design frame from (215, 180)):
- `o1`..`o8`: the cards, their origin at their centre (a turn squeezes them horizontally about it); each
  draws its back (a blue card with a paw print) under a child `animal`, a stopped clip whose frames 1..6 show
  the face of Bee, Octopus, Hippo, Pig, Dog, Lizard (WORDS), so the card shows its face while `animal` is
  visible and its back while it is hidden.
- `topBar`: the board of the animals to find, origin at its centre; children `s1`..`s4` (frames 1..6 the
  animals); each slot's first child is its card: frame 1 the animal faint (not found yet), 2 bright (found).
- `smoke1`, `smoke2`: smoke puffs of SMOKE_FRAMES frames, stopped; frame 1, where they rest, and the last
  frame are empty, so a puff shows only while the game steps it. They lie under the cards: a found pair is
  hidden, so its puffs show where the cards were, and a puff never takes a tap meant for a card.
"""
import gameart
from pkglib import Package, circle, ellipse, rect

PACKAGE = "swfs/fanpai"
ROOT = "FanPaiMain"

ANIMALS = ("Bee", "Octopus", "Hippo", "Pig", "Dog", "Lizard")  # frames 1..6

CARD_W = 250
CARD_H = 310
CARD_PICTURE = 200
CARD_XS = (680, 1010, 1340, 1670)
CARD_YS = (640, 1010)
BAR_AT = (1175, 314)
BAR_SLOT_XS = (-285, -95, 95, 285)
SLOT_SIDE = 170
SLOT_PICTURE = 130
SMOKE_FRAMES = 30


def add_scenery(package):
    package.shape("FanPaiBg", [
        rect(0, 0, 2350, 1440, fill="#c6ecff"),
        ellipse(1800, 210, 190, 190, fill="#ffe066", stroke=["#ffb627", 10]),
        ellipse(300, 230, 320, 110, fill="#ffffff"), ellipse(420, 190, 200, 100, fill="#ffffff"),
        ellipse(-300, 420, 1500, 520, fill="#a6e38a"), ellipse(1000, 400, 1700, 560, fill="#93d872"),
        rect(0, 560, 2350, 880, fill="#7cc85a"),
        # The picnic blanket the cards lie on, checked in two reds.
        rect(420, 430, 1510, 790, fill="#ff8a80", stroke=["#e0584b", 10], radius=36),
    ] + [rect(460 + 150 * n, 470, 70, 710, fill="#ffaba3") for n in range(10)]
      + [rect(460, 470 + 150 * n, 1430, 70, fill="#ffaba3") for n in range(5)])


def add_cards(package, twemoji, errors):
    rows = gameart.word_rows()
    w, h = CARD_W, CARD_H
    package.shape("FanPaiBack", [
        rect(-w / 2, -h / 2, w, h, fill="#4d7ee8", stroke=["#ffffff", 12], radius=28),
        rect(-w / 2 + 22, -h / 2 + 22, w - 44, h - 44, stroke=["#a9c4ff", 6], radius=18),
        ellipse(-45, -5, 90, 80, fill="#ffffff"),
        circle(-52, -40, 18, fill="#ffffff"), circle(-18, -62, 18, fill="#ffffff"),
        circle(18, -62, 18, fill="#ffffff"), circle(52, -40, 18, fill="#ffffff"),
    ])
    package.shape("FanPaiFront", [
        rect(-w / 2, -h / 2, w, h, fill="#fffaf0", stroke=["#f0b429", 12], radius=28),
    ])
    face = package.state_clip("FanPaiFace", len(ANIMALS))
    face.layer("front").key(1, "FanPaiFront")
    pictures = face.layer("picture")
    for frame, word in enumerate(ANIMALS, 1):
        picture = gameart.add_picture(package, word, CARD_PICTURE, twemoji, errors, name=f"FanPaiPic{frame}",
                                      rows=rows)
        if picture is not None:
            pictures.place(picture, frame)
    card = package.state_clip("FanPaiCard", 1)
    card.layer("back").place("FanPaiBack", 1)
    card.layer("animal").place("FanPaiFace", 1)


def add_bar(package, twemoji, errors):
    rows = gameart.word_rows()
    half = SLOT_SIDE / 2
    package.shape("FanPaiSlotFaint", [rect(-half, -half, SLOT_SIDE, SLOT_SIDE, fill="#e4e9ef",
                                           stroke=["#aab4c0", 6], radius=26)])
    package.shape("FanPaiSlotFound", [rect(-half, -half, SLOT_SIDE, SLOT_SIDE, fill="#fff6c2",
                                           stroke=["#f0b429", 8], radius=26)])
    slot = package.state_clip("FanPaiSlot", len(ANIMALS))
    cards = slot.layer("card")
    for frame, word in enumerate(ANIMALS, 1):
        picture = gameart.add_picture(package, word, SLOT_PICTURE, twemoji, errors, name=f"FanPaiSlotPic{frame}",
                                      rows=rows)
        if picture is None:
            continue
        mark = package.state_clip(f"FanPaiSlotCard{frame}", 2)
        mark.layer("face").place("FanPaiSlotFaint", 1).place("FanPaiSlotFound", 2)
        # The found frame says alpha 1 itself: a placement that goes on keeps the values its key leaves out.
        mark.layer("picture").place(picture, 1, alpha=0.3).place(picture, 2, alpha=1)
        cards.place(f"FanPaiSlotCard{frame}", frame)
    package.shape("FanPaiBoard", [
        rect(-240, -250, 14, 150, fill="#8a5a2b"), rect(226, -250, 14, 150, fill="#8a5a2b"),
        rect(-400, -115, 800, 230, fill="#ffffff", stroke=["#7fb3e6", 10], radius=40),
    ])
    bar = package.state_clip("FanPaiBar", 1)
    bar.layer("board").place("FanPaiBoard", 1)
    for n, x in enumerate(BAR_SLOT_XS, 1):
        bar.layer(f"s{n}").place("FanPaiSlot", 1, x=x, y=0)


def add_smoke(package):
    package.shape("FanPaiPuff", [circle(-55, 15, 62, fill="#f4f4f8"), circle(55, 15, 62, fill="#f4f4f8"),
                                 circle(0, -35, 75, fill="#ffffff"), circle(0, 40, 60, fill="#e9e9f0")])
    smoke = package.state_clip("FanPaiSmoke", SMOKE_FRAMES)
    puff = smoke.layer("puff")
    puff.key(2, "FanPaiPuff", scaleX=0.4, scaleY=0.4, alpha=1, tween="easeOut")
    puff.key(10, scaleX=1.15, scaleY=1.15, alpha=1, tween="linear")
    puff.key(SMOKE_FRAMES - 1, scaleX=1.35, scaleY=1.35, y=-50, alpha=0)
    puff.end(SMOKE_FRAMES)


def build(assets_root, context):
    errors = []
    twemoji = context["twemoji"]
    package = Package(PACKAGE, root=ROOT)
    add_scenery(package)
    add_cards(package, twemoji, errors)
    add_bar(package, twemoji, errors)
    add_smoke(package)
    if errors:
        return errors
    main = package.state_clip(ROOT, 1)
    main.layer("background").place("FanPaiBg", 1)
    main.layer("topBar").place("FanPaiBar", 1, x=BAR_AT[0], y=BAR_AT[1])
    for n in (1, 2):
        main.layer(f"smoke{n}").place("FanPaiSmoke", 1, x=CARD_XS[n - 1], y=CARD_YS[0])
    places = [(x, y) for y in CARD_YS for x in CARD_XS]
    for n, (x, y) in enumerate(places, 1):
        main.layer(f"o{n}").place("FanPaiCard", 1, x=x, y=y)
    try:
        package.write(assets_root)
    except OSError as problem:
        errors.append(f"{PACKAGE}: {problem}")
    return errors
