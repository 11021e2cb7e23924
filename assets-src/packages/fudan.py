"""The egg-hatching package "swfs/fudan": a farmyard with four straw nests; four eggs of one species drop into
the nests, and each hatches a baby (dinosaur, turtle, duck or chick) that walks off the screen.

Root clip children (page canvas 2350 x 1440, design frame from (215, 180)):
- `content`: the intro, a timeline of INTRO_FRAMES frames in which the eggs drop into their nests one after
  another and settle; it holds the egg slots over all its frames.
- `e1`..`e4` (children of `content`): the egg slots, origin at the egg's bottom; frame 1 the egg, frame 2 the
  hatching.
- egg clip (first child of a slot at frame 1): the idle wobble, a timeline of EGG_FRAMES frames (still, then a
  short rock on its base); its first child shows the egg of species 1 Dinosaur, 2 Turtle, 3 Duck, 4 Chicken
  by frame.
- hatching clip (first child of a slot at frame 2): HATCH_FRAMES frames, stepped by the game. Its child
  `animal` (frames 1..4 the species) holds the baby, which pops up out of the shell from frame HATCH_AT. Its
  second child is, up to frame HATCH_AT - 1, the cracking egg with children `ke` (the shell) and `line` (the
  crack), both by species frame; from frame HATCH_AT it is the opened shell (frames 1..4 by species: the
  bottom half in the nest, the top half flying off).
- baby clip (first child of `animal`): the four babies of the species, variants 1..4 by frame (a red bow, a
  blue party hat, a pink flower, a yellow star on the head).
- state clip (first child of the baby clip): 1 coming out, 2 waiting (a little hop), 3 leaving, whose first
  child is the walk-off (LEAVE_FRAMES frames: two happy hops, a jump out of the shell, then a walking bob
  that goes on by itself). The babies face left.
"""
import math

import gameart
from pkglib import Package, circle, ellipse, line, path, rect

PACKAGE = "swfs/fudan"
ROOT = "FuDanMain"

# Species 1..4 (the game's WORDS) and their baby pictures (Twemoji, all facing left).
SPECIES = ("Dinosaur", "Turtle", "Duck", "Chicken")
BABY_CODES = ("1f995", "1f422", "1f986", "1f424")
VARIANTS = 4

INTRO_FRAMES = 90
EGG_FRAMES = 60
HATCH_FRAMES = 60
HATCH_AT = 30
LEAVE_FRAMES = 40
WAIT_FRAMES = 40
WALK_FRAMES = 20

NEST_XS = (560, 900, 1450, 1790)
NEST_Y = 930
DROP_FROM = -300
BABY_SIDE = 230
BABY_IN_SHELL = 85   # how far the baby's centre stands above the top of its shell's bottom half
POP_UP = 110         # how far below its standing place the baby starts rising at the hatch
GROUND_DROP = 360    # the jump out of the shell down to the path in front of the nests

# Egg looks by species: (width, height, fill, outline, spots).
EGGS = (
    (230, 290, "#9ed36a", "#5f9a35", "#5f9a35"),
    (190, 205, "#fbf7ea", "#b9ae92", None),
    (200, 250, "#cdeee6", "#7fb5a8", None),
    (195, 250, "#f0c894", "#b98552", None),
)


def egg_points(w, h, t_from, t_to, steps=28):
    """Points of an egg outline of size w x h with its bottom at the origin, narrower at the top: t = 0 is
    the top, t = pi the bottom, going clockwise."""
    points = []
    for i in range(steps + 1):
        t = t_from + (t_to - t_from) * i / steps
        x = (w / 2) * math.sin(t) * (1 - 0.13 * math.cos(t))
        y = -h / 2 - (h / 2) * math.cos(t)
        points.append((round(x, 1), round(y, 1)))
    return points


def zigzag(w, y, teeth=7, depth=18, reverse=False):
    points = [(round(-w / 2 + w * i / teeth, 1), y + (depth if i % 2 else -depth)) for i in range(teeth + 1)]
    return list(reversed(points)) if reverse else points


def egg_shape(species):
    w, h, fill, outline, spots = EGGS[species - 1]
    items = [path(egg_points(w, h, 0, 2 * math.pi), fill=fill, stroke=[outline, 7]),
             ellipse(-w * 0.3, -h * 0.78, w * 0.09, h * 0.2, fill="#ffffff")]
    if spots:
        for x, y, r in ((-0.2, 0.35, 0.09), (0.18, 0.55, 0.11), (0.05, 0.2, 0.07), (0.2, 0.82, 0.06)):
            items.append(circle(w * x, -h * y, w * r, fill=spots))
    return items


def add_eggs(package):
    pictures = package.state_clip("FuDanEggPic", len(SPECIES))
    shells = package.state_clip("FuDanKe", len(SPECIES))
    cracks = package.state_clip("FuDanLine", len(SPECIES))
    opened = package.state_clip("FuDanOpened", len(SPECIES))
    for species in range(1, len(SPECIES) + 1):
        w, h, fill, outline, _ = EGGS[species - 1]
        package.shape(f"FuDanEgg{species}", egg_shape(species))
        pictures.layer(f"s{species}").place(f"FuDanEgg{species}", species)
        shells.layer(f"s{species}").place(f"FuDanEgg{species}", species)
        package.shape(f"FuDanCrack{species}", [line(zigzag(w * 0.86, -h * 0.5), stroke=["#5a3b1e", 8])])
        cracks.layer(f"s{species}").place(f"FuDanCrack{species}", species)
        # The opened shell: the bottom half stays in the nest (drawn in front of the baby); the top half
        # flies off to the left and falls away.
        cup = egg_points(w, h, math.pi / 2, 3 * math.pi / 2) + zigzag(w * 1.02, -h * 0.5)
        package.shape(f"FuDanCup{species}", [path(cup, fill=fill, stroke=[outline, 7])])
        cap = egg_points(w, h, -math.pi / 2, math.pi / 2) + zigzag(w * 1.02, -h * 0.5, reverse=True)
        package.shape(f"FuDanCapShape{species}", [path(cap, fill=fill, stroke=[outline, 7])])
        fly = package.timeline_clip(f"FuDanCap{species}", 30)
        piece = fly.layer("cap")
        piece.key(1, f"FuDanCapShape{species}", x=0, y=-h * 0.1, alpha=1, tween="easeOut")
        piece.key(12, x=-w * 0.9, y=-h * 0.9, alpha=1, tween="linear")
        piece.key(29, x=-w * 1.6, y=h * 0.1, alpha=0)
        piece.end(30)
        fly.action(30, "stop")
        layers = opened.layer(f"cap{species}")
        layers.place(f"FuDanCap{species}", species)
        opened.layer(f"cup{species}").place(f"FuDanCup{species}", species)
    crack = package.timeline_clip("FuDanCracking", HATCH_AT - 1)
    crack.layer("ke").place("FuDanKe", 1, HATCH_AT - 1)
    lines = crack.layer("line")
    lines.key(1, "FuDanLine", alpha=0, scaleX=0.3, tween="linear")
    lines.key(8, alpha=1, scaleX=0.3, tween="linear")
    lines.key(20, alpha=1, scaleX=1)
    crack.action(HATCH_AT - 1, "stop")


def add_accessories(package):
    package.shape("FuDanBow", [path([(0, 0), (-34, -22), (-34, 22)], fill="#e63946", stroke=["#a4161a", 4]),
                               path([(0, 0), (34, -22), (34, 22)], fill="#e63946", stroke=["#a4161a", 4]),
                               circle(0, 0, 10, fill="#ff6b6b", stroke=["#a4161a", 4])])
    package.shape("FuDanHat", [path([(-30, 0), (30, 0), (0, -62)], fill="#3a86ff", stroke=["#1d4e9e", 4]),
                               circle(0, -64, 10, fill="#ffd60a"), circle(-8, -24, 6, fill="#ffffff"),
                               circle(10, -12, 6, fill="#ffffff")])
    petals = [circle(22 * math.cos(a), 22 * math.sin(a), 15, fill="#ff8fc7", stroke=["#d6368a", 3])
              for a in (i * 2 * math.pi / 5 for i in range(5))]
    package.shape("FuDanFlower", petals + [circle(0, 0, 12, fill="#ffd60a")])
    star = [(round(38 * math.sin(i * math.pi / 5) * (1 if i % 2 == 0 else 0.45), 1),
             round(-38 * math.cos(i * math.pi / 5) * (1 if i % 2 == 0 else 0.45), 1)) for i in range(10)]
    package.shape("FuDanStar", [path(star, fill="#ffd60a", stroke=["#e09f00", 4])])


ACCESSORIES = ("FuDanBow", "FuDanHat", "FuDanFlower", "FuDanStar")
# Where each species' head top is, as fractions of the picture's side from its centre.
HEADS = ((-0.02, -0.44), (-0.36, -0.16), (-0.2, -0.4), (-0.12, -0.36))


def add_babies(package, twemoji, errors):
    animal = package.state_clip("FuDanAnimal", len(SPECIES))
    for species, (word, code) in enumerate(zip(SPECIES, BABY_CODES), 1):
        picture = gameart.add_twemoji(package, f"FuDanPic{species}", code, BABY_SIDE, twemoji, errors)
        if picture is None:
            continue
        babies = package.state_clip(f"FuDanBabies{species}", VARIANTS)
        for variant in range(1, VARIANTS + 1):
            add_baby(package, species, variant, picture)
            babies.layer(f"v{variant}").place(f"FuDanBaby{species}_{variant}", variant)
        # The baby stands in its shell, its lower part hidden behind the bottom half.
        standing = -(EGGS[species - 1][1] / 2 + BABY_IN_SHELL)
        animal.layer(f"s{species}").place(f"FuDanBabies{species}", species, y=standing)


def add_baby(package, species, variant, picture):
    name = f"FuDanBaby{species}_{variant}"
    look = package.state_clip(f"{name}_look", 1)
    look.layer("picture").place(picture, 1)
    hx, hy = HEADS[species - 1]
    look.layer("accessory").place(ACCESSORIES[variant - 1], 1, x=hx * BABY_SIDE, y=hy * BABY_SIDE)
    wait = package.timeline_clip(f"{name}_wait", WAIT_FRAMES)
    bob = wait.layer("look")
    bob.key(1, f"{name}_look", y=0, tween="easeOut")
    bob.key(10, y=-22, tween="easeOut")
    bob.key(20, y=0)
    walk = package.timeline_clip(f"{name}_walk", WALK_FRAMES)
    step = walk.layer("look")
    step.key(1, f"{name}_look", y=0, tween="easeOut")
    step.key(WALK_FRAMES // 2, y=-16, tween="easeOut")
    step.key(WALK_FRAMES, y=0)
    leave = package.timeline_clip(f"{name}_leave", LEAVE_FRAMES)
    hop = leave.layer("look")
    hop.key(1, f"{name}_look", x=0, y=0, tween="easeOut")
    hop.key(6, y=-45, tween="easeOut")
    hop.key(11, y=0, tween="easeOut")
    hop.key(16, y=-45, tween="easeOut")
    hop.key(21, y=0, tween="easeOut")
    hop.key(28, x=-60, y=-70, tween="linear")
    hop.key(LEAVE_FRAMES - 1, x=-110, y=GROUND_DROP)
    hop.end(LEAVE_FRAMES)
    leave.layer("walk").place(f"{name}_walk", LEAVE_FRAMES, x=-110, y=GROUND_DROP)
    state = package.state_clip(name, 3)
    poses = state.layer("pose")
    poses.place(f"{name}_look", 1)
    poses.place(f"{name}_wait", 2)
    poses.place(f"{name}_leave", 3)


def add_hatching(package):
    hatch = package.timeline_clip("FuDanHatch", HATCH_FRAMES)
    baby = hatch.layer("animal")
    # The baby rises out of the shell without changing size, so its picture is drawn once.
    baby.key(1, "FuDanAnimal", y=POP_UP, alpha=0)
    baby.key(HATCH_AT, y=POP_UP, alpha=1, tween="easeOut")
    baby.key(HATCH_AT + 12, y=0, alpha=1)
    shell = hatch.layer("shell")
    shell.key(1, "FuDanCracking", rotation=0, tween="linear")
    for frame, angle in ((10, 0), (13, -6), (16, 6), (19, -6), (22, 6), (25, -4), (28, 0)):
        shell.key(frame, rotation=angle, tween="linear")
    shell.end(HATCH_AT)
    shell.key(HATCH_AT, "FuDanOpened")
    slot = package.state_clip("FuDanSlot", 2)
    slot.layer("egg").place("FuDanEgg", 1)
    slot.layer("hatch").place("FuDanHatch", 2)
    egg = package.timeline_clip("FuDanEgg", EGG_FRAMES)
    rock = egg.layer("picture")
    rock.key(1, "FuDanEggPic", rotation=0)
    for frame, angle in ((36, 0), (40, -8), (45, 8), (50, -5), (54, 0)):
        rock.key(frame, rotation=angle, tween="linear")


def add_scenery(package):
    fence = []
    for x in range(100, 2300, 140):
        fence.append(rect(x, 560, 70, 230, fill="#e6b57a", stroke=["#9a6a35", 6], radius=14))
    package.shape("FuDanBg", [
        rect(0, 0, 2350, 1440, fill="#bfe9ff"),
        ellipse(1850, 250, 190, 190, fill="#ffe066", stroke=["#ffc300", 10]),
        ellipse(420, 280, 300, 100, fill="#ffffff"), ellipse(520, 240, 190, 100, fill="#ffffff"),
        ellipse(1300, 320, 260, 90, fill="#ffffff"),
        ellipse(-300, 520, 1700, 500, fill="#a6e38a"), ellipse(1000, 540, 1800, 520, fill="#93d872"),
        rect(50, 610, 2250, 40, fill="#d49a5a", stroke=["#9a6a35", 6], radius=10),
        rect(50, 700, 2250, 40, fill="#d49a5a", stroke=["#9a6a35", 6], radius=10),
    ] + fence + [rect(0, 780, 2350, 660, fill="#8fd16a"), ellipse(-200, 1150, 2750, 400, fill="#7cc459")])
    straw = []
    for i in range(8):
        x = -140 + i * 36
        straw.append(line([(x, -10), (x + 40, 34)], stroke=["#b8862f", 5]))
    package.shape("FuDanNestBack", [ellipse(-170, -60, 340, 90, fill="#8a5a22", stroke=["#6b4218", 6])])
    package.shape("FuDanNestFront", [path([(-175, -20), (175, -20), (140, 50), (-140, 50)], fill="#d9a441",
                                          stroke=["#a8741f", 6])] + straw)


def build(assets_root, context):
    errors = []
    twemoji = context["twemoji"]
    package = Package(PACKAGE, root=ROOT)
    add_scenery(package)
    add_eggs(package)
    add_accessories(package)
    add_babies(package, twemoji, errors)
    add_hatching(package)
    if errors:
        return errors
    intro = package.timeline_clip("FuDanIntro", INTRO_FRAMES)
    for n, x in enumerate(NEST_XS, 1):
        intro.layer(f"nest{n}").place("FuDanNestBack", 1, INTRO_FRAMES, x=x, y=NEST_Y)
    for n, x in enumerate(NEST_XS, 1):
        start = 10 + 14 * (n - 1)
        slot = intro.layer(f"e{n}")
        slot.key(1, "FuDanSlot", x=x, y=DROP_FROM)
        slot.key(start, y=DROP_FROM, tween="linear")
        slot.key(start + 16, y=NEST_Y, tween="easeOut")
        slot.key(start + 22, y=NEST_Y - 40, tween="linear")
        slot.key(start + 28, y=NEST_Y)
    for n, x in enumerate(NEST_XS, 1):
        intro.layer(f"front{n}").place("FuDanNestFront", 1, INTRO_FRAMES, x=x, y=NEST_Y)
    main = package.state_clip(ROOT, 1)
    main.layer("background").place("FuDanBg", 1)
    main.layer("content").place("FuDanIntro", 1)
    try:
        package.write(assets_root)
    except OSError as problem:
        errors.append(f"{PACKAGE}: {problem}")
    return errors
