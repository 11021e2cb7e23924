"""The letter strip package "swfs/abc": the first screen of the letters part.

Root clip children (page canvas 2350 x 1440, design frame at (215, 180)):
- `cards`: the strip, 6319 long from its origin, holding the cards `c1` to `c26` (each an AbcCard on the
  frame of its letter; code sends each to it); a card's centre is its position.
- `title`: the screen's title, a text box whose top-left is its position.
- `btnReplay`, `btnHome`: round buttons, centred on their position.
- `prevLetter`, `nextLetter`: two AbcCards parked outside the canvas, for the tracing view.
AbcCard is a state clip: frame K shows the letter K in upper and lower case with its word's picture.
"""
from letters import art, strokes
from pkglib import Package, circle, path, rect

PACKAGE = "swfs/abc"
ROOT = "AbcMain"
LETTERS = strokes.LETTERS
STRIP_LENGTH = 6319
CARD_STEP = STRIP_LENGTH / len(LETTERS)
CARD_W, CARD_H, CARD_R = 224, 330, 36
CARDS_Y = 760
CARD_COLOURS = (("#ff8fab", "#e0567c"), ("#ffd166", "#e0a100"), ("#7bdff2", "#2fa4c4"), ("#b8f2a5", "#5fbf46"),
                ("#cdb4ff", "#8a63e0"))
BUTTON_R = 62
PARKED = (-600, -600)


def add_cards(package, rows, twemoji, errors):
    for n, (fill, border) in enumerate(CARD_COLOURS):
        package.shape(f"AbcCardFace{n}", [
            rect(-CARD_W / 2, -CARD_H / 2 + 10, CARD_W, CARD_H, fill="#00000026", radius=CARD_R),
            rect(-CARD_W / 2, -CARD_H / 2, CARD_W, CARD_H, fill=fill, stroke=[border, 8], radius=CARD_R),
            rect(-CARD_W / 2 + 16, -CARD_H / 2 + 16, CARD_W - 32, 180, fill="#ffffff", radius=CARD_R - 12),
        ])
    card = package.state_clip("AbcCard", len(LETTERS))
    faces, letters, pictures = card.layer("face"), card.layer("letter"), card.layer("picture")
    for k, letter in enumerate(LETTERS, 1):
        faces.place(f"AbcCardFace{(k - 1) % len(CARD_COLOURS)}", k)
        package.text(f"AbcCardLetter{letter}", f"{letter}{letter.lower()}", font="Sans Bold", size=120,
                     color="#3d3656", width=CARD_W)
        letters.place(f"AbcCardLetter{letter}", k, x=-CARD_W / 2, y=-CARD_H / 2 + 20)
        problem = art.add_picture(package, f"AbcCardPic{letter}", rows[letter], twemoji)
        if problem:
            errors.append(problem)
            continue
        pictures.place(f"AbcCardPic{letter}", k, y=90, scaleX=0.5, scaleY=0.5)


def add_buttons(package):
    ring = [(-26, -12), (-8, -32), (14, -30), (30, -10), (30, 14), (12, 32), (-12, 32), (-28, 16)]
    package.shape("AbcReplayFace", [
        circle(0, 6, BUTTON_R, fill="#00000033"),
        circle(0, 0, BUTTON_R, fill="#3cc45a", stroke=["#ffffff", 8]),
        path(ring, fill=None, stroke=["#ffffff", 12], closed=False),
        path([(-40, -24), (-14, -26), (-28, -2)], fill="#ffffff"),
    ])
    package.shape("AbcHomeFace", [
        circle(0, 6, BUTTON_R, fill="#00000033"),
        circle(0, 0, BUTTON_R, fill="#4caf50", stroke=["#ffffff", 8]),
        path([(-36, -2), (0, -34), (36, -2)], fill="#ffffff"),
        rect(-24, -6, 48, 38, fill="#ffffff"),
        rect(-8, 10, 16, 22, fill="#4caf50"),
    ])
    for name, face in (("AbcReplay", "AbcReplayFace"), ("AbcHome", "AbcHomeFace")):
        clip = package.state_clip(name, 1)
        clip.layer("face").place(face, 1)


def build(assets_root, context):
    rows = art.letter_rows()
    missing = [letter for letter in LETTERS if letter not in rows]
    if missing:
        return [f"{PACKAGE}: the word table has no word of the letters {' '.join(missing)}"]
    errors = []
    package = Package(PACKAGE, root=ROOT)
    package.shape("AbcBg", [
        rect(0, 0, 2350, 1440, fill="#bfe9ff"),
        circle(420, 330, 120, fill="#ffffff"), circle(540, 300, 90, fill="#ffffff"),
        circle(1850, 380, 110, fill="#ffffff"), circle(1960, 350, 80, fill="#ffffff"),
        rect(0, 1080, 2350, 360, fill="#93d872"),
    ])
    add_cards(package, rows, context["twemoji"], errors)
    if errors:
        return errors
    add_buttons(package)
    package.text("AbcTitle", "A B C", font="Sans Bold", size=110, color="#ffffff", width=900)
    strip = package.state_clip("AbcCards", 1)
    for k in range(1, len(LETTERS) + 1):
        strip.layer(f"c{k}").place("AbcCard", 1, x=round(CARD_STEP * (k - 0.5), 2), y=0)
    main = package.state_clip(ROOT, 1)
    main.layer("bg").place("AbcBg", 1)
    main.layer("title").place("AbcTitle", 1, x=1175 - 450, y=260)
    main.layer("cards").place("AbcCards", 1, x=365, y=CARDS_Y)
    main.layer("btnReplay").place("AbcReplay", 1, x=2035, y=280)
    main.layer("btnHome").place("AbcHome", 1, x=2055, y=260)
    main.layer("prevLetter").place("AbcCard", 1, x=PARKED[0], y=PARKED[1])
    main.layer("nextLetter").place("AbcCard", 1, x=PARKED[0], y=PARKED[1])
    try:
        package.write(assets_root)
    except OSError as problem:
        errors.append(f"{PACKAGE}: {problem}")
    return errors
