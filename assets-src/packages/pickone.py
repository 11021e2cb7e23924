"""The pick-one-of-two package "swfs/pickone": a zoo path under the sky; two animals slide in from the sides
and an answer panel with three cards hangs from the top.

Root clip children (page canvas 2350 x 1440, design frame from (215, 180)):
- `a1`, `a2`: the left and right animal slots; frames 1..8 Dolphin, Seal, Parrot, Ostrich, Mouse, Penguin,
  Leopard, Kangaroo; on every frame the first child is that animal's clip (states 1 idle, 2 right answer,
  3 wrong answer, each state's first child its animation), centred on the slot's origin.
- `answerView`: the answer panel, its origin at its centre; children `s1`..`s3` (frames 1..8 the animals);
  each slot's first child is the card, frame 1 a question mark hiding the animal, frame 2 the animal shown.
- `stars`: a star burst timeline of STAR_FRAMES frames, centred on its origin; frame 1, where it rests, is
  empty.
"""
import gameart
from pkglib import Package, circle, ellipse, path, rect

PACKAGE = "swfs/pickone"
ROOT = "PickOneMain"

ANIMALS = ("Dolphin", "Seal", "Parrot", "Ostrich", "Mouse", "Penguin", "Leopard", "Kangaroo")  # frames 1..8
STATES = ("idle", "right", "wrong")

ANIMAL_SIDE = 380
SLOT_XS = (760, 1590)
SLOT_Y = 830
PANEL_AT = (1175, 326)
PANEL_SLOT_XS = (-230, 0, 230)
CARD_SIDE = 190
CARD_PICTURE = 150
STAR_FRAMES = 30


def add_scenery(package):
    package.shape("PickBg", [
        rect(0, 0, 2350, 1440, fill="#cdeeff"),
        ellipse(200, 300, 320, 110, fill="#ffffff"), ellipse(1750, 260, 280, 100, fill="#ffffff"),
        ellipse(-200, 700, 1300, 520, fill="#9fdc80"), ellipse(1200, 680, 1500, 540, fill="#8fd46e"),
        rect(0, 960, 2350, 480, fill="#7cc85a"),
        ellipse(300, 1000, 1750, 260, fill="#f1d9a6", stroke=["#d9b87a", 6]),
    ])


def add_animals(package, twemoji, errors):
    rows = gameart.word_rows()
    slot = package.state_clip("PickSlot", len(ANIMALS))
    animals = slot.layer("animal")
    cards = []
    for frame, word in enumerate(ANIMALS, 1):
        picture = gameart.add_picture(package, word, ANIMAL_SIDE, twemoji, errors, rows=rows)
        small = gameart.add_picture(package, word, CARD_PICTURE, twemoji, errors, name=f"PickCardPic{frame}",
                                    rows=rows)
        if picture is None or small is None:
            continue
        animals.place(gameart.add_animal_states(package, f"Pick{word}", picture, ANIMAL_SIDE, STATES), frame)
        card = package.state_clip(f"PickCard{frame}", 2)
        card.layer("face").place("PickCardHidden", 1).place("PickCardShown", 2)
        card.layer("picture").place(small, 2)
        cards.append(f"PickCard{frame}")
    answer = package.state_clip("PickAnswerSlot", len(ANIMALS))
    layer = answer.layer("card")
    for frame, card in enumerate(cards, 1):
        layer.place(card, frame)


def add_panel(package):
    half = CARD_SIDE / 2
    package.shape("PickCardHidden", [
        rect(-half, -half, CARD_SIDE, CARD_SIDE, fill="#b8c4d6", stroke=["#7a8aa3", 6], radius=28),
        circle(0, -18, 44, stroke=["#ffffff", 16]),
        rect(-8, 10, 16, 30, fill="#ffffff"), circle(0, 62, 10, fill="#ffffff"),
    ])
    package.shape("PickCardShown", [
        rect(-half, -half, CARD_SIDE, CARD_SIDE, fill="#fff6c2", stroke=["#f0b429", 8], radius=28),
    ])
    package.shape("PickPanelBoard", [
        rect(-200, -330, 14, 220, fill="#8a5a2b"), rect(186, -330, 14, 220, fill="#8a5a2b"),
        rect(-360, -135, 720, 270, fill="#ffffff", stroke=["#7fb3e6", 10], radius=40),
    ])
    panel = package.state_clip("PickPanel", 1)
    panel.layer("board").place("PickPanelBoard", 1)
    for n, x in enumerate(PANEL_SLOT_XS, 1):
        panel.layer(f"s{n}").place("PickAnswerSlot", 1, x=x, y=0)


def add_stars(package):
    gameart.add_effects(package)
    stars = package.timeline_clip("PickStars", STAR_FRAMES)
    for n in range(8):
        angle_points = [(1, 0), (0.7, 0.7), (0, 1), (-0.7, 0.7), (-1, 0), (-0.7, -0.7), (0, -1), (0.7, -0.7)]
        dx, dy = angle_points[n]
        layer = stars.layer(f"star{n + 1}")
        layer.key(2, "FxStar", x=dx * 30, y=dy * 30, scaleX=0.5, scaleY=0.5, alpha=1, tween="easeOut")
        layer.key(STAR_FRAMES, x=dx * 170, y=dy * 170, scaleX=1.1, scaleY=1.1, alpha=0)


def build(assets_root, context):
    errors = []
    twemoji = context["twemoji"]
    package = Package(PACKAGE, root=ROOT)
    add_scenery(package)
    add_panel(package)
    add_animals(package, twemoji, errors)
    add_stars(package)
    if errors:
        return errors
    main = package.state_clip(ROOT, 1)
    main.layer("background").place("PickBg", 1)
    for n, x in enumerate(SLOT_XS, 1):
        main.layer(f"a{n}").place("PickSlot", 1, x=x, y=SLOT_Y)
    main.layer("answerView").place("PickPanel", 1, x=PANEL_AT[0], y=PANEL_AT[1])
    main.layer("stars").place("PickStars", 1, x=PANEL_AT[0], y=PANEL_AT[1])
    try:
        package.write(assets_root)
    except OSError as problem:
        errors.append(f"{PACKAGE}: {problem}")
    return errors
