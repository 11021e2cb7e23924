"""The find-three-of-a-kind package "swfs/find": a bakery counter with a board at the top holding the sample
treat, its "x 3" badge and three answer slots; fifteen treats lie on the counter below.

Root clip children (page canvas 2350 x 1440, design frame from (215, 180)):
- `sview`: the sample; frames 1..15 the fifteen treats.
- `numView`: the "x 3" badge beside the sample.
- `s1`..`s3`: the answer slots; frames 1..15 a faint picture of the treat on a white disc.
- `o1`..`o15`: the treats; frames 1..15.
Treat frames run in five categories of three: 1..3 bread, 4..6 cake, 7..9 chocolate, 10..12 candy, 13..15
donut. Each treat is a Twemoji picture: the category's own word picture, other pictures of the kind, or a
recoloured copy (a chocolate bar in another wrapper, a donut with another icing).
"""
from main import gamepictures
from pkglib import Package, circle, rect

PACKAGE = "swfs/find"
ROOT = "FindMain"

# Frames 1..15: (picture, recolouring or None).
BLUE = {"#DD2E44": "#3B88C3", "#BE1931": "#226699"}
GREEN = {"#DD2E44": "#77B255", "#BE1931": "#3E721D"}
PURPLE = {"#DD2E44": "#AA8DD8", "#BE1931": "#744EAA"}
PINK_ICING = {"#8A4B38": "#F4679E"}
MINT_ICING = {"#8A4B38": "#5DC9A5"}
TREATS = (
    ("Bread", None), ("emoji:1f956", None), ("emoji:1f950", None),
    ("Cake", None), ("emoji:1f370", None), ("emoji:1f9c1", None),
    ("Chocolate", None), ("Chocolate", BLUE), ("Chocolate", GREEN),
    ("Candy", None), ("emoji:1f36d", None), ("Candy", PURPLE),
    ("Donut", None), ("Donut", PINK_ICING), ("Donut", MINT_ICING),
)
TREAT_SIDE = 160
BOARD_Y = 302            # where the game puts the sample and the slots (top of the screen + 122)
SAMPLE_X = 560
BADGE_X = 700
SLOT_XS = (900, 1100, 1300)
SLOT_SCALE = 0.8


def add_scenery(package):
    package.shape("FindBg", [
        rect(0, 0, 2350, 1440, fill="#fde2e4"),
        rect(0, 0, 2350, 90, fill="#f9bec7"),
        rect(0, 500, 2350, 940, fill="#f6d5a8"),
        rect(0, 470, 2350, 60, fill="#d9a066"),
        rect(400, 200, 1060, 204, fill="#ffffff", stroke=["#f08fa0", 8], radius=40),
        rect(1600, 150, 330, 260, fill="#bfe9ff", stroke=["#ffffff", 16], radius=16),
    ])
    package.shape("FindSlotDisc", [circle(0, 0, 80, fill="#fff6f8", stroke=["#f08fa0", 6])])
    package.shape("FindBadgeDisc", [circle(0, 0, 48, fill="#ff7aa0")])
    package.text("FindBadgeText", "x3", size=52, color="#ffffff", width=120, height=70)


def add_treats(package, twemoji, errors):
    for frame, (picture, recolour) in enumerate(TREATS, 1):
        gamepictures.add(package, f"FindPic{frame}", picture, TREAT_SIDE, twemoji, errors, recolour=recolour)


def add_clips(package):
    frames = len(TREATS)
    treat = package.state_clip("FindTreat", frames)
    slot = package.state_clip("FindSlot", frames)
    slot.layer("disc").place("FindSlotDisc", 1, frames)
    pictures, ghosts = treat.layer("picture"), slot.layer("picture")
    for frame in range(1, frames + 1):
        pictures.place(f"FindPic{frame}", frame)
        ghosts.place(f"FindPic{frame}", frame, alpha=0.3, scaleX=SLOT_SCALE, scaleY=SLOT_SCALE)
    badge = package.state_clip("FindBadge", 1)
    badge.layer("disc").place("FindBadgeDisc", 1)
    badge.layer("text").place("FindBadgeText", 1, x=-60, y=-36)


def build(assets_root, context):
    errors = []
    package = Package(PACKAGE, root=ROOT)
    add_treats(package, context["twemoji"], errors)
    if errors:
        return errors
    add_scenery(package)
    add_clips(package)
    main = package.state_clip(ROOT, 1)
    main.layer("background").place("FindBg", 1)
    main.layer("sview").place("FindTreat", 1, x=SAMPLE_X, y=BOARD_Y)
    main.layer("numView").place("FindBadge", 1, x=BADGE_X, y=BOARD_Y)
    for n, x in enumerate(SLOT_XS, 1):
        main.layer(f"s{n}").place("FindSlot", 1, x=x, y=BOARD_Y)
    for n in range(1, len(TREATS) + 1):
        column, row = (n - 1) % 5, (n - 1) // 5
        main.layer(f"o{n}").place("FindTreat", 1, show=n, x=500 + 320 * column, y=700 + 220 * row)
    try:
        package.write(assets_root)
    except OSError as problem:
        errors.append(f"{PACKAGE}: {problem}")
    return errors
