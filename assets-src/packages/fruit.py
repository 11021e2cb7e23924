"""The fruit-tree package "swfs/fruit": a big tree on a meadow with six fruits in its crown, and the word card
of the fruit at the right.

Root clip children (page canvas 2350 x 1440, design frame from (215, 180)):
- `s1`..`s6`: the fruits on the tree, one frame per kind (1 cherry, 2 lemon, 3 peach, 4 pear, 5 apple,
  6 tangerine); child 0 of each is the wiggle, 16 frames, still on frame 16.
- `f1`..`f6`: the same fruits on the ground, one frame per kind; child 0 is the run: frame 1 the plain fruit,
  then it opens its eyes and grows legs, from frame 22 it talks and runs in place, to its last frame.
- `cardView`: the word card; it rests on frame 1 and, played from there, jumps once. Its child `cardView`
  holds `titleView`, one frame per kind (the fruit's picture and word).
"""
from main import gamepictures
from pkglib import Package, circle, ellipse, line, rect

PACKAGE = "swfs/fruit"
ROOT = "FruitMain"

KINDS = (("Cherry", "Cherry"), ("Lemon", "Lemon"), ("Peach", "Peach"), ("Pear", "Pear"), ("Apple", "Apple"),
         ("emoji:1f34a", "Tangerine"))  # (picture, word on the card), frames 1..6
FRUIT_SIDE = 150
CROWN = ((760, 470), (1010, 390), (1260, 480), (700, 700), (980, 640), (1270, 720))
GROUND_Y = 1143           # where a fallen fruit lands
WIGGLE_FRAMES = 16
LIFE_FRAMES = 21          # eyes and legs appear; the voice starts on the next frame
RUN_FRAMES = 60
CARD_AT = (1880, 560)
CARD_FRAMES = 24


def add_scenery(package):
    package.shape("FruitBg", [
        rect(0, 0, 2350, 1440, fill="#c9f0ff"),
        circle(2000, 300, 90, fill="#ffd84d", stroke=["#ffb627", 10]),
        ellipse(1450, 220, 260, 90, fill="#ffffff"),
        ellipse(-300, 950, 1800, 500, fill="#a6e38a"), ellipse(1100, 980, 1700, 460, fill="#93d872"),
        rect(0, 1200, 2350, 240, fill="#7cc85a"),
        rect(925, 700, 170, 540, fill="#a0683a", stroke=["#7a4a24", 8], radius=30),
        circle(1010, 560, 380, fill="#4caf50"), circle(720, 620, 250, fill="#43a047"),
        circle(1300, 620, 260, fill="#43a047"), circle(1010, 380, 260, fill="#66bb6a"),
    ])
    package.shape("FruitCardFace", [rect(-190, -230, 380, 460, fill="#ffffff", stroke=["#ff9f1c", 10], radius=36)])


def add_fruits(package, twemoji, errors):
    for kind, (picture, _) in enumerate(KINDS, 1):
        gamepictures.add(package, f"FruitPic{kind}", picture, FRUIT_SIDE, twemoji, errors)
    eyes = [circle(-28, -6, 14, fill="#ffffff", stroke=["#3a2a3a", 4]), circle(28, -6, 14, fill="#ffffff",
                                                                         stroke=["#3a2a3a", 4]),
            circle(-26, -3, 7, fill="#3a2a3a"), circle(30, -3, 7, fill="#3a2a3a")]
    package.shape("FruitEyes", eyes)
    package.shape("FruitMouth", [ellipse(-14, 22, 28, 24, fill="#9b2f45", stroke=["#3a2a3a", 4])])
    package.shape("FruitSmile", [line([(-16, 22), (0, 32), (16, 22)], stroke=["#3a2a3a", 5])])
    package.shape("FruitLegs", [line([(-26, 60), (-34, 112)], stroke=["#3a2a3a", 8]),
                                line([(26, 60), (34, 112)], stroke=["#3a2a3a", 8]),
                                ellipse(-56, 104, 40, 18, fill="#3a2a3a"), ellipse(18, 104, 40, 18, fill="#3a2a3a")])


def add_kind(package, kind):
    wiggle = package.timeline_clip(f"FruitWiggle{kind}", WIGGLE_FRAMES)
    layer = wiggle.layer("fruit")
    layer.key(1, f"FruitPic{kind}", rotation=0, tween="linear")
    for n, angle in enumerate((-14, 12, -8, 5, 0), 1):
        layer.key(1 + n * (WIGGLE_FRAMES - 1) // 5, rotation=angle, tween="linear")
    wiggle.action(WIGGLE_FRAMES, "stop")

    run = package.timeline_clip(f"FruitRun{kind}", RUN_FRAMES)
    body = run.layer("fruit")
    body.key(1, f"FruitPic{kind}", y=0, scaleX=1, scaleY=1, tween="linear")
    body.key(LIFE_FRAMES // 2, scaleX=1.15, scaleY=0.85, tween="linear")
    body.key(LIFE_FRAMES, y=-40, scaleX=1, scaleY=1, tween="linear")
    for n in range(1, 5):
        body.key(LIFE_FRAMES + n * (RUN_FRAMES - LIFE_FRAMES) // 5, y=-40 - 14 * (n % 2), tween="linear")
    body.key(RUN_FRAMES, y=-40)
    run.layer("eyes").key(LIFE_FRAMES // 2, "FruitEyes", y=-40, scaleY=0.2, tween="linear").key(
        LIFE_FRAMES, scaleY=1)
    mouth = run.layer("mouth")
    mouth.key(LIFE_FRAMES // 2, "FruitSmile", y=-40)
    mouth.key(LIFE_FRAMES + 1, "FruitMouth", y=-40, scaleY=1, tween="linear")
    for n in range(1, 7):
        mouth.key(LIFE_FRAMES + 1 + n * (RUN_FRAMES - LIFE_FRAMES - 1) // 7, scaleY=0.3 if n % 2 else 1,
                  tween="linear")
    legs = run.layer("legs")
    legs.key(LIFE_FRAMES // 2, "FruitLegs", y=-40, scaleY=0.2, tween="linear")
    legs.key(LIFE_FRAMES, scaleY=1, scaleX=1, tween="linear")
    for n in range(1, 9):
        legs.key(LIFE_FRAMES + n * (RUN_FRAMES - LIFE_FRAMES) // 9, scaleX=-1 if n % 2 else 1, tween="linear")


def add_clips(package):
    kinds = len(KINDS)
    tree = package.state_clip("FruitOnTree", kinds)
    ground = package.state_clip("FruitOnGround", kinds)
    title = package.state_clip("FruitTitle", kinds)
    tree_layer, ground_layer = tree.layer("animation"), ground.layer("animation")
    pictures, words = title.layer("picture"), title.layer("word")
    for kind, (_, word) in enumerate(KINDS, 1):
        tree_layer.place(f"FruitWiggle{kind}", kind)
        ground_layer.place(f"FruitRun{kind}", kind)
        package.text(f"FruitWord{kind}", word, size=64, color="#e8590c", width=360, height=90)
        pictures.place(f"FruitPic{kind}", kind, y=-50, scaleX=1.5, scaleY=1.5)
        words.place(f"FruitWord{kind}", kind, x=-180, y=110)
    inner = package.state_clip("FruitCardInner", 1)
    inner.layer("face").place("FruitCardFace", 1)
    inner.layer("titleView").place("FruitTitle", 1)
    card = package.timeline_clip("FruitCard", CARD_FRAMES)
    layer = card.layer("cardView")
    layer.key(1, "FruitCardInner", scaleX=1, scaleY=1, rotation=0, tween="easeOut")
    layer.key(CARD_FRAMES // 3, scaleX=1.2, scaleY=1.2, rotation=-6, tween="easeOut")
    layer.key(2 * CARD_FRAMES // 3, scaleX=0.95, scaleY=0.95, rotation=4, tween="easeOut")
    layer.key(CARD_FRAMES, scaleX=1, scaleY=1, rotation=0)


def build(assets_root, context):
    errors = []
    package = Package(PACKAGE, root=ROOT)
    add_fruits(package, context["twemoji"], errors)
    if errors:
        return errors
    add_scenery(package)
    for kind in range(1, len(KINDS) + 1):
        add_kind(package, kind)
    add_clips(package)
    main = package.state_clip(ROOT, 1)
    main.layer("background").place("FruitBg", 1)
    for n, (x, y) in enumerate(CROWN, 1):
        main.layer(f"s{n}").place("FruitOnTree", 1, x=x, y=y)
    for n, (x, _) in enumerate(CROWN, 1):
        main.layer(f"f{n}").place("FruitOnGround", 1, x=x, y=GROUND_Y, visible=False)
    main.layer("cardView").place("FruitCard", 1, x=CARD_AT[0], y=CARD_AT[1])
    try:
        package.write(assets_root)
    except OSError as problem:
        errors.append(f"{PACKAGE}: {problem}")
    return errors
