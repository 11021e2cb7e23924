"""The feed-the-rabbit package "swfs/eat": a meadow with the rabbit on the left, a board of four answer slots
at the top right and a table with three plates for the foods.

Root clip children (by instance name, in the page canvas of 2350 x 1440 whose design frame starts at (215, 180)):
- `rabbit`: a state clip with one frame per label (stand, open, keepOpen, eat, response1, response2, wrong);
  at each label its first child is that label's animation; the keepOpen animation has `eyes` with `eye1`
  and `eye2` (the pupils, at (72, 4) and (-73, 0) in the coordinates of `eyes`). The rabbit's origin is its
  mouth, placed at the game's mouth point (782, 866).
- `s1`..`s4`: slots; frames 1..6 the six foods, 7 blank; the first child is the slot's mark (frame 1 empty,
  frame 2 filled).
- `food1`..`food3`: frames 1..6 the six foods, 7 blank; they rest at y 758.75 on the plates.
Food pictures are the words' Twemoji pictures, copied into the package.
"""
import os

from main import words
from pkglib import Package, circle, ellipse, line, path, rect

PACKAGE = "swfs/eat"
ROOT = "EatMain"

FOODS = ("Hamburger", "Cola", "French Frie", "Ice cream", "Pie", "Sandwich")  # frames 1..6
BLANK = len(FOODS) + 1

MOUTH = (782, 866)
FOOD_REST_Y = 758.75
FOOD_XS = (1290, 1590, 1890)
FOOD_SIDE = 220
SLOT_XS = (1240, 1460, 1680, 1900)
SLOT_Y = 330
SLOT_PICTURE_SCALE = 0.62
EYES_AT = (0, -150)

LABELS = ("stand", "open", "keepOpen", "eat", "response1", "response2", "wrong")

INK = "#3a2a3a"
FUR = "#fbfbff"
FUR_LINE = "#b9b9cc"
PINK = "#ffb6cf"
MOUTH_RED = "#9b2f45"


def picture_file(word):
    return f"pictures/{words.word_key(word).lower()}.svg"


def add_pictures(package, twemoji, errors):
    rows = {row["word"]: row for row in words.read_table()}
    for frame, word in enumerate(FOODS, 1):
        row = rows.get(word)
        if row is None:
            errors.append(f"{PACKAGE}: the word {word!r} is not in {words.TABLE}")
            continue
        source = os.path.join(twemoji, row["picture"] + ".svg")
        if not os.path.isfile(source):
            errors.append(f"{PACKAGE}: picture of {word!r}: {source} not found (run scripts/setup)")
            continue
        package.image(f"EatPic{frame}", picture_file(word), (FOOD_SIDE, FOOD_SIDE), source=source)


def add_scenery(package):
    package.shape("EatBg", [
        rect(0, 0, 2350, 1440, fill="#bfe9ff"),
        circle(430, 330, 95, fill="#ffd84d", stroke=["#ffb627", 10]),
        ellipse(980, 250, 260, 90, fill="#ffffff"), ellipse(1060, 215, 170, 90, fill="#ffffff"),
        ellipse(180, 560, 240, 80, fill="#ffffff"), ellipse(250, 530, 150, 70, fill="#ffffff"),
        ellipse(-300, 900, 1500, 700, fill="#a6e38a"),
        ellipse(800, 960, 1900, 700, fill="#93d872"),
        rect(0, 1100, 2350, 340, fill="#7cc85a"),
        # the answer board
        rect(1110, 215, 920, 230, fill="#fff6d6", stroke=["#f0b429", 8], radius=40),
        # the table and its plates
        rect(1170, 905, 44, 300, fill="#a86b35"), rect(1966, 905, 44, 300, fill="#a86b35"),
        rect(1120, 866, 940, 46, fill="#c98a4b", stroke=["#8a5a2b", 5], radius=14),
    ] + [ellipse(x - 140, 840, 280, 52, fill="#ffffff", stroke=["#c7ced8", 5]) for x in FOOD_XS])


def add_slots(package):
    package.shape("EatSlotEmpty", [circle(0, 0, 88, fill="#ffffff", stroke=["#d8cfb4", 7])])
    check = [(-16, 2), (-5, 14), (17, -12)]
    package.shape("EatSlotFull", [
        circle(0, 0, 100, fill="#ffe066"),
        circle(0, 0, 88, fill="#ffd23f", stroke=["#ff9f1c", 8]),
        circle(68, 68, 30, fill="#34b24a", stroke=["#ffffff", 5]),
    ])
    package.shape("EatSlotCheck", [line([(68 + x, 68 + y) for x, y in check], stroke=["#ffffff", 8])])
    mark = package.state_clip("EatSlotMark", 2)
    mark.layer("disc").place("EatSlotEmpty", 1).place("EatSlotFull", 2)
    mark.layer("check").place("EatSlotCheck", 2)
    slot = package.state_clip("EatSlot", BLANK)
    slot.layer("mark").place("EatSlotMark", 1, BLANK)  # one mark for every frame: the slot's first child
    pictures = slot.layer("picture")
    for frame in range(1, BLANK):
        pictures.place(f"EatPic{frame}", frame, scaleX=SLOT_PICTURE_SCALE, scaleY=SLOT_PICTURE_SCALE)


def add_foods(package):
    food = package.state_clip("EatFood", BLANK)
    pictures = food.layer("picture")
    for frame in range(1, BLANK):
        pictures.place(f"EatPic{frame}", frame)


def add_rabbit_parts(package):
    package.shape("RabbitBody", [
        ellipse(-200, 300, 160, 76, fill=FUR, stroke=[FUR_LINE, 5]),
        ellipse(40, 300, 160, 76, fill=FUR, stroke=[FUR_LINE, 5]),
        ellipse(-200, 40, 400, 330, fill=FUR, stroke=[FUR_LINE, 6]),
        ellipse(-115, 130, 230, 230, fill="#ffeef4"),
        ellipse(-150, -560, 116, 390, fill=FUR, stroke=[FUR_LINE, 6]),
        ellipse(-124, -520, 64, 310, fill=PINK),
        ellipse(34, -560, 116, 390, fill=FUR, stroke=[FUR_LINE, 6]),
        ellipse(60, -520, 64, 310, fill=PINK),
        circle(0, -130, 185, fill=FUR, stroke=[FUR_LINE, 6]),
        circle(-118, -45, 36, fill="#ffd0de"), circle(118, -45, 36, fill="#ffd0de"),
        ellipse(-24, -78, 48, 32, fill="#ff8fb1", stroke=["#e06a90", 3]),
        ellipse(-125, 150, 95, 64, fill=FUR, stroke=[FUR_LINE, 5]),
        ellipse(30, 150, 95, 64, fill=FUR, stroke=[FUR_LINE, 5]),
    ])
    whites = [circle(72, 4, 42, fill="#ffffff", stroke=[INK, 5]), circle(-73, 0, 42, fill="#ffffff", stroke=[INK, 5])]
    package.shape("RabbitEyeWhites", whites)
    package.shape("RabbitPupil", [circle(0, 0, 19, fill=INK), circle(6, -7, 6, fill="#ffffff")])
    package.shape("RabbitEyesPlain", whites + [
        circle(72, 8, 19, fill=INK), circle(78, 1, 6, fill="#ffffff"),
        circle(-73, 4, 19, fill=INK), circle(-67, -3, 6, fill="#ffffff"),
    ])
    package.shape("RabbitEyesClosed", [line([(35, 6), (109, 6)], stroke=[INK, 8]),
                                       line([(-110, 2), (-36, 2)], stroke=[INK, 8])])
    package.shape("RabbitEyesHappy", [line([(40, 18), (72, -14), (104, 18)], stroke=[INK, 9]),
                                      line([(-105, 14), (-73, -18), (-41, 14)], stroke=[INK, 9])])
    package.shape("RabbitEyesSad", whites + [
        circle(72, 18, 17, fill=INK), circle(-73, 14, 17, fill=INK),
        line([(40, -52), (106, -34)], stroke=[INK, 8]), line([(-106, -38), (-40, -56)], stroke=[INK, 8]),
    ])
    eyes = package.state_clip("RabbitEyes", 1)
    eyes.layer("whites").place("RabbitEyeWhites", 1)
    eyes.layer("eye1").place("RabbitPupil", 1, x=72, y=4)
    eyes.layer("eye2").place("RabbitPupil", 1, x=-73, y=0)
    package.shape("RabbitMouthSmile", [line([(-44, -14), (-22, 8), (0, -6), (22, 8), (44, -14)],
                                            stroke=["#7a3b3b", 7])])
    package.shape("RabbitMouthOpen", [
        ellipse(-52, -34, 104, 92, fill=MOUTH_RED, stroke=["#5a1b2b", 6]),
        ellipse(-30, 14, 60, 36, fill="#ff7aa0"),
        rect(-20, -34, 40, 22, fill="#ffffff", stroke=["#d8d8e0", 2], radius=4),
    ])
    package.shape("RabbitMouthChew", [ellipse(-40, -16, 80, 36, fill=MOUTH_RED, stroke=["#5a1b2b", 5]),
                                      circle(-150, -40, 44, fill="#ffc2d4"), circle(150, -40, 44, fill="#ffc2d4")])
    package.shape("RabbitMouthSad", [line([(-40, 18), (0, -6), (40, 18)], stroke=["#7a3b3b", 7])])
    package.shape("RabbitHeart", [circle(-16, -8, 18, fill="#ff4d6d"), circle(16, -8, 18, fill="#ff4d6d"),
                                  path([(-33, -2), (33, -2), (0, 34)], fill="#ff4d6d")])
    star = [(0, -40), (11, -13), (40, -12), (17, 6), (25, 36), (0, 18), (-25, 36), (-17, 6), (-40, -12), (-11, -13)]
    package.shape("RabbitStar", [path(star, fill="#ffd23f", stroke=["#ff9f1c", 4])])
    package.shape("RabbitQuestion", [circle(0, 0, 46, fill="#ffffff", stroke=["#e5484d", 6]),
                                     line([(-18, -18), (18, 18)], stroke=["#e5484d", 9]),
                                     line([(18, -18), (-18, 18)], stroke=["#e5484d", 9])])
    for name, eyes_symbol, mouth in (("RabbitHappyPose", "RabbitEyesHappy", "RabbitMouthOpen"),
                                     ("RabbitSadPose", "RabbitEyesSad", "RabbitMouthSad")):
        pose = package.state_clip(name, 1)
        pose.layer("body").place("RabbitBody", 1)
        pose.layer("eyes").place(eyes_symbol, 1, x=EYES_AT[0], y=EYES_AT[1])
        pose.layer("mouth").place(mouth, 1, scaleX=0.8, scaleY=0.8)


def _face(clip, eyes, frames):
    """The body and eyes layers of an animation, over all its frames."""
    clip.layer("body").place("RabbitBody", 1, frames)
    clip.layer("eyes").place(eyes, 1, frames, x=EYES_AT[0], y=EYES_AT[1])


def add_rabbit_animations(package):
    stand_frames, blink = 48, 40
    stand = package.timeline_clip("RabbitStand", stand_frames)
    stand.layer("body").place("RabbitBody", 1, stand_frames)
    eyes = stand.layer("eyes")
    eyes.place("RabbitEyesPlain", 1, blink - 1, x=EYES_AT[0], y=EYES_AT[1])
    eyes.place("RabbitEyesClosed", blink, blink + 3, x=EYES_AT[0], y=EYES_AT[1])
    eyes.place("RabbitEyesPlain", blink + 4, stand_frames, x=EYES_AT[0], y=EYES_AT[1])
    stand.layer("mouth").place("RabbitMouthSmile", 1, stand_frames)

    open_frames = 8
    opening = package.timeline_clip("RabbitOpen", open_frames)
    _face(opening, "RabbitEyesPlain", open_frames)
    mouth = opening.layer("mouth")
    mouth.key(1, "RabbitMouthOpen", scaleX=0.6, scaleY=0.2, tween="linear")
    mouth.key(open_frames, scaleX=1, scaleY=1)

    keep_frames = 24
    keep = package.timeline_clip("RabbitKeepOpen", keep_frames)
    keep.layer("body").place("RabbitBody", 1, keep_frames)
    keep.layer("eyes").place("RabbitEyes", 1, keep_frames, x=EYES_AT[0], y=EYES_AT[1])
    mouth = keep.layer("mouth")
    mouth.key(1, "RabbitMouthOpen", tween="linear")
    mouth.key(keep_frames // 2, scaleX=1.08, scaleY=1.1, tween="linear")
    mouth.key(keep_frames, scaleX=1, scaleY=1)

    chews, chew_frames = 4, 10
    eat_frames = chews * chew_frames
    eat = package.timeline_clip("RabbitEat", eat_frames)
    _face(eat, "RabbitEyesHappy", eat_frames)
    mouth = eat.layer("mouth")
    mouth.key(1, "RabbitMouthChew", tween="linear")
    for n in range(chews):
        mouth.key(n * chew_frames + chew_frames // 2 + 1, scaleY=0.4, scaleX=1.1, tween="linear")
        mouth.key(min((n + 1) * chew_frames, eat_frames), scaleY=1, scaleX=1, tween="linear")

    hop_frames = 36
    for name, prop, value, extra in (("RabbitResponse1", "y", -80, "RabbitHeart"),
                                     ("RabbitResponse2", "rotation", 9, "RabbitStar")):
        clip = package.timeline_clip(name, hop_frames)
        pose = clip.layer("pose")
        pose.key(1, "RabbitHappyPose", tween="easeOut", **{prop: 0})
        quarter = hop_frames // 4
        pose.key(quarter, tween="easeOut", **{prop: value})
        pose.key(2 * quarter, tween="easeOut", **{prop: 0 if prop == "y" else -value})
        pose.key(3 * quarter, tween="easeOut", **{prop: value})
        pose.key(hop_frames, **{prop: 0})
        for n, x in enumerate((-230, 0, 230)):
            layer = clip.layer(f"{extra.lower()}{n + 1}")
            start = 1 + n * 6
            layer.key(start, extra, x=x, y=-330, alpha=1, scaleX=0.6, scaleY=0.6, tween="linear")
            layer.key(hop_frames, x=x * 1.2, y=-560, alpha=0, scaleX=1.2, scaleY=1.2)

    wrong_frames = 24
    wrong = package.timeline_clip("RabbitWrong", wrong_frames)
    pose = wrong.layer("pose")
    pose.key(1, "RabbitSadPose", rotation=0, tween="linear")
    for n, angle in enumerate((-6, 6, -6, 6, 0)):
        pose.key(1 + (n + 1) * (wrong_frames - 1) // 5, rotation=angle, tween="linear")
    wrong.layer("no").place("RabbitQuestion", 1, wrong_frames, x=210, y=-330)

    rabbit = package.state_clip("EatRabbit", len(LABELS))
    anim = rabbit.layer("animation")
    for frame, (label, symbol) in enumerate(zip(LABELS, ("RabbitStand", "RabbitOpen", "RabbitKeepOpen", "RabbitEat",
                                                          "RabbitResponse1", "RabbitResponse2", "RabbitWrong")), 1):
        rabbit.label(label, frame)
        anim.place(symbol, frame)


def build(assets_root, context):
    errors = []
    package = Package(PACKAGE, root=ROOT)
    add_pictures(package, context["twemoji"], errors)
    if errors:
        return errors
    add_scenery(package)
    add_slots(package)
    add_foods(package)
    add_rabbit_parts(package)
    add_rabbit_animations(package)
    main = package.state_clip(ROOT, 1)
    main.layer("background").place("EatBg", 1)
    main.layer("rabbit").place("EatRabbit", 1, x=MOUTH[0], y=MOUTH[1])
    for n, x in enumerate(SLOT_XS, 1):
        main.layer(f"s{n}").place("EatSlot", 1, x=x, y=SLOT_Y)
    for n, x in enumerate(FOOD_XS, 1):
        main.layer(f"food{n}").place("EatFood", 1, x=x, y=FOOD_REST_Y)
    try:
        package.write(assets_root)
    except OSError as problem:
        errors.append(f"{PACKAGE}: {problem}")
    return errors
