"""The feed-the-animals package "swfs/feedAnimal": a farm meadow behind a wooden fence; three animals stand
behind the fence and a food drops in at the top centre.

Root clip children (page canvas 2350 x 1440, design frame from (215, 180)):
- `a1`, `a2`, `a3`: animal slots; frames 1..6 Lion, Tiger, Cow, Sheep, Cat, Bear; on every frame the first
  child is that animal's clip, centred on the slot's origin, with state frames 1 idle, 2 eating, 3 happy,
  4 sad, each state's first child its animation. The fence is drawn over the slots, so an animal moved 640 px
  down is hidden behind it and below the screen.
- `foodMc`: the food dropping in (a timeline of DROP_FRAMES frames that falls and bounces); its child `food`
  shows food 1 meat (lion, tiger), 2 grass (cow, sheep), 3 fish (cat, bear) by frame.
"""
import gameart
from pkglib import Package, ellipse, rect

PACKAGE = "swfs/feedAnimal"
ROOT = "FeedMain"

ANIMALS = ("Lion", "Tiger", "Cow", "Sheep", "Cat", "Bear")  # slot frames 1..6
FOODS = ("1f356", "1f33f", "1f41f")                            # food frames 1..3: meat, grass, fish
STATES = ("idle", "eat", "happy", "sad")

ANIMAL_SIDE = 330
FOOD_SIDE = 210
SLOT_XS = (640, 1175, 1710)
SLOT_Y = 800
FOOD_HOME = (1175, 420)
DROP_FRAMES = 30
DROP_FROM = -520
FENCE_TOP = 930


def add_scenery(package):
    package.shape("FeedBg", [
        rect(0, 0, 2350, 1440, fill="#bfe9ff"),
        ellipse(1780, 230, 200, 200, fill="#ffd84d", stroke=["#ffb627", 10]),
        ellipse(380, 260, 300, 100, fill="#ffffff"), ellipse(470, 220, 190, 100, fill="#ffffff"),
        ellipse(1300, 300, 260, 90, fill="#ffffff"),
        ellipse(-300, 640, 1600, 600, fill="#a6e38a"),
        ellipse(900, 700, 1900, 600, fill="#93d872"),
        rect(0, 880, 2350, 560, fill="#7cc85a"),
    ])
    boards = []
    for x in range(200, 2200, 150):
        boards.append(rect(x, FENCE_TOP, 90, 300, fill="#d99b5b", stroke=["#8a5a2b", 6], radius=18))
    package.shape("FeedFence", [
        rect(150, FENCE_TOP + 60, 2050, 50, fill="#c98a4b", stroke=["#8a5a2b", 6], radius=12),
        rect(150, FENCE_TOP + 180, 2050, 50, fill="#c98a4b", stroke=["#8a5a2b", 6], radius=12),
    ] + boards + [rect(0, FENCE_TOP + 290, 2350, 300, fill="#6cb84a")])


def add_animals(package, twemoji, errors):
    rows = gameart.word_rows()
    slot = package.state_clip("FeedSlot", len(ANIMALS))
    layer = slot.layer("animal")
    for frame, word in enumerate(ANIMALS, 1):
        picture = gameart.add_picture(package, word, ANIMAL_SIDE, twemoji, errors, rows=rows)
        if picture is None:
            continue
        layer.place(gameart.add_animal_states(package, f"Feed{word}", picture, ANIMAL_SIDE, STATES), frame)


def add_food(package, twemoji, errors):
    food = package.state_clip("FeedFood", len(FOODS))
    layer = food.layer("picture")
    for frame, code in enumerate(FOODS, 1):
        if gameart.add_twemoji(package, f"FeedFoodPic{frame}", code, FOOD_SIDE, twemoji, errors):
            layer.place(f"FeedFoodPic{frame}", frame)
    drop = package.timeline_clip("FeedFoodDrop", DROP_FRAMES)
    fall = drop.layer("food")
    fall.key(1, "FeedFood", y=DROP_FROM, scaleX=1, scaleY=1, tween="linear")
    fall.key(16, y=0, scaleX=1.15, scaleY=0.85, tween="easeOut")
    fall.key(22, y=-60, scaleX=0.95, scaleY=1.05, tween="linear")
    fall.key(27, y=0, scaleX=1.05, scaleY=0.95, tween="linear")
    fall.key(DROP_FRAMES, y=0, scaleX=1, scaleY=1)


def build(assets_root, context):
    errors = []
    twemoji = context["twemoji"]
    package = Package(PACKAGE, root=ROOT)
    add_scenery(package)
    add_animals(package, twemoji, errors)
    add_food(package, twemoji, errors)
    if errors:
        return errors
    main = package.state_clip(ROOT, 1)
    main.layer("background").place("FeedBg", 1)
    for n, x in enumerate(SLOT_XS, 1):
        main.layer(f"a{n}").place("FeedSlot", 1, x=x, y=SLOT_Y)
    main.layer("fence").place("FeedFence", 1)
    main.layer("foodMc").place("FeedFoodDrop", 1, x=FOOD_HOME[0], y=FOOD_HOME[1])
    try:
        package.write(assets_root)
    except OSError as problem:
        errors.append(f"{PACKAGE}: {problem}")
    return errors
