"""The silhouette packages: "swfs/pinjianying" (a forest glade) and "swfs/pinjianying2" (the sea floor). Six
animal shadows stand in the scene; the animal to place waits on a tray at the bottom.

Root clip children (page canvas 2350 x 1440, design frame from (215, 180)):
- `animals`: the intro timeline (INTRO_FRAMES frames: the shadows pop in one after another); it holds
  - `a1`..`a6`: the silhouette slots. Forest: `a1`, `a6` frames 1..2 Horse, Elephant; `a2`, `a3`, `a5`
    frames 1..3 Koala, Monkey, Squirrel; on every frame the first child is that animal's silhouette clip.
    `a4` is the bird's silhouette clip itself. Sea: frames 1..6 of every slot are the six sea animals.
  - silhouette clip: state frames 1 the shadow, 2 filling (its first child the filling animation,
    FILL_FRAMES frames, which stops on its last frame), 3 filled; each animal's shadow is `ws` px wide.
  - `s1`..`s6`: a star sparkle per slot (a timeline, frame 1 empty).
  - `dragAnimal`: the animal on the tray; frames 1..6 the animals of the game's table.
- sea only: `a1`..`a8` on the root clip, eight rising bubble clusters (timelines).
"""
import gameart
from pkglib import Package, circle, ellipse, path, rect

FOREST = {
    "package": "swfs/pinjianying", "root": "JianYingMain", "prefix": "Forest",
    "words": ("Horse", "Koala", "Bird", "Elephant", "Monkey", "Squirrel"),
    "ws": (270, 308, 177, 551, 289, 257),
    # slot -> (position, animal ids of its frames); None: the slot is the bird's silhouette itself
    "slots": {1: ((500, 860), (1, 4)), 2: ((600, 430), (2, 5, 6)), 3: ((1010, 600), (2, 5, 6)),
              4: ((1420, 330), None), 5: ((1760, 440), (2, 5, 6)), 6: ((1850, 860), (1, 4))},
}
SEA = {
    "package": "swfs/pinjianying2", "root": "JianYing2Main", "prefix": "Sea",
    "words": ("Jellyfish", "Shrimp", "Conch", "Fish", "Crab", "Clam"),
    "ws": (337, 247, 353, 226, 280, 296),
    "slots": {1: ((520, 470), tuple(range(1, 7))), 2: ((1175, 420), tuple(range(1, 7))),
              3: ((1830, 470), tuple(range(1, 7))), 4: ((600, 880), tuple(range(1, 7))),
              5: ((1750, 880), tuple(range(1, 7))), 6: ((1175, 760), tuple(range(1, 7)))},
}

TRAY = (1175, 1080)
TRAY_SCALE = 0.55
TRAY_PICTURE = 300
INTRO_FRAMES = 60
FILL_FRAMES = 30
SPARKLE_FRAMES = 30
BUBBLE_FRAMES = 90
BUBBLES_AT = ((330, 1200), (760, 1250), (980, 1180), (1420, 1230), (1640, 1190), (2010, 1240), (260, 700),
              (2080, 720))


def add_forest_scenery(package):
    trees = []
    for x, y, s in ((230, 380, 1.1), (1080, 300, 0.8), (2120, 360, 1.1)):
        trees += [rect(x - 26 * s, y, 52 * s, 300 * s, fill="#8a5a2b"), circle(x, y - 40 * s, 160 * s, fill="#4f9d3a"),
                  circle(x - 100 * s, y + 30 * s, 110 * s, fill="#5cae45"),
                  circle(x + 100 * s, y + 30 * s, 110 * s, fill="#5cae45")]
    package.shape("JianYingBg", [
        rect(0, 0, 2350, 1440, fill="#c8ecff"),
        ellipse(-200, 480, 1500, 500, fill="#a8dc8a"), ellipse(1000, 450, 1600, 520, fill="#96d478"),
        rect(0, 640, 2350, 800, fill="#8ccc6c"),
    ] + trees + [ellipse(TRAY[0] - 210, TRAY[1] - 70, 420, 160, fill="#c98a4b", stroke=["#8a5a2b", 8])])


def add_sea_scenery(package):
    weeds = []
    for x in (300, 700, 1500, 1950, 2150):
        weeds += [ellipse(x - 20, 1000, 40, 300, fill="#2f9e6b"), ellipse(x + 20, 1060, 36, 240, fill="#3cb37a")]
    package.shape("JianYing2Bg", [
        rect(0, 0, 2350, 1440, fill="#2b7bc0"), rect(0, 0, 2350, 500, fill="#4a9ad6"),
        ellipse(-200, 1120, 2750, 500, fill="#e8d39a"),
    ] + weeds + [ellipse(TRAY[0] - 210, TRAY[1] - 70, 420, 160, fill="#f2e6c4", stroke=["#c9a86a", 8])])
    package.shape("SeaBubble", [circle(0, 0, 18, fill="#8cc8f0", stroke=["#e6f6ff", 4]),
                                circle(-6, -6, 5, fill="#ffffff")])
    cluster = package.timeline_clip("SeaBubbles", BUBBLE_FRAMES)
    for n, (dx, delay) in enumerate(((0, 1), (30, 25), (-25, 50))):
        layer = cluster.layer(f"bubble{n + 1}")
        layer.key(delay, "SeaBubble", x=dx, y=0, alpha=1, tween="linear")
        layer.key(BUBBLE_FRAMES, x=dx + 20, y=-420 + delay * 3, alpha=0)


def add_sparkle(package):
    gameart.add_effects(package)
    sparkle = package.timeline_clip("JianYingSparkle", SPARKLE_FRAMES)
    for n, (dx, dy) in enumerate(((1, 0), (0.7, 0.7), (0, 1), (-0.7, 0.7), (-1, 0), (-0.7, -0.7), (0, -1),
                                  (0.7, -0.7))):
        layer = sparkle.layer(f"star{n + 1}")
        layer.key(2, "FxStar", x=dx * 40, y=dy * 40, scaleX=0.5, scaleY=0.5, alpha=1, tween="easeOut")
        layer.key(SPARKLE_FRAMES - 1, x=dx * 220, y=dy * 220, scaleX=1.2, scaleY=1.2, alpha=0)
        layer.end(SPARKLE_FRAMES)


def add_silhouettes(package, design, twemoji, errors):
    """One silhouette clip per animal; returns {animal id: symbol}."""
    rows = gameart.word_rows()
    clips = {}
    for animal, (word, width) in enumerate(zip(design["words"], design["ws"]), 1):
        key = f"{design['prefix']}{word}"
        picture = gameart.add_picture(package, word, width, twemoji, errors, name=f"{key}Pic", rows=rows)
        shadow = gameart.add_silhouette(package, word, width, twemoji, errors, f"{key}Shadow", rows=rows)
        tray = gameart.add_picture(package, word, TRAY_PICTURE, twemoji, errors, name=f"{key}TrayPic", rows=rows)
        if None in (picture, shadow, tray):
            continue
        fill = package.timeline_clip(f"{key}Fill", FILL_FRAMES)
        fill.layer("shadow").place(shadow, 1, FILL_FRAMES)
        top = fill.layer("picture")
        top.key(1, picture, alpha=0, scaleX=0.9, scaleY=0.9, tween="easeOut")
        top.key(FILL_FRAMES // 2, alpha=1, scaleX=1.12, scaleY=1.12, tween="easeOut")
        top.key(FILL_FRAMES, scaleX=1, scaleY=1)
        fill.action(FILL_FRAMES, "stop")
        clip = package.state_clip(f"{key}Silhouette", 3)
        clip.layer("look").place(shadow, 1).place(f"{key}Fill", 2).place(picture, 3)
        clips[animal] = f"{key}Silhouette"
    return clips


def add_tray_animal(package, design):
    tray = package.state_clip(f"{design['prefix']}DragAnimal", len(design["words"]))
    layer = tray.layer("picture")
    for animal, word in enumerate(design["words"], 1):
        layer.place(f"{design['prefix']}{word}TrayPic", animal)


def add_intro(package, design, clips):
    intro = package.timeline_clip(f"{design['prefix']}Animals", INTRO_FRAMES)
    for n, ((x, y), frames) in design["slots"].items():
        if frames is None:
            symbol = clips[3]  # the bird's silhouette is the slot itself
        else:
            symbol = f"{design['prefix']}Slot{n}"
            slot = package.state_clip(symbol, len(frames))
            layer = slot.layer("silhouette")
            for frame, animal in enumerate(frames, 1):
                layer.place(clips[animal], frame)
        start = 1 + (n - 1) * 6
        layer = intro.layer(f"a{n}")
        if start == 1:
            layer.key(1, symbol, x=x, y=y, scaleX=0.01, scaleY=0.01, alpha=0, tween="easeOut")
        else:
            layer.key(1, symbol, x=x, y=y, scaleX=0.01, scaleY=0.01, alpha=0)
            layer.key(start, tween="easeOut")
        layer.key(start + 16, scaleX=1, scaleY=1, alpha=1)
    for n, ((x, y), _) in design["slots"].items():
        intro.layer(f"s{n}").key(1, "JianYingSparkle", x=x, y=y)
    intro.layer("dragAnimal").key(1, f"{design['prefix']}DragAnimal", x=TRAY[0], y=TRAY[1] - 60,
                                  scaleX=TRAY_SCALE, scaleY=TRAY_SCALE)


def build_one(assets_root, design, twemoji):
    errors = []
    package = Package(design["package"], root=design["root"])
    sea = design is SEA
    if sea:
        add_sea_scenery(package)
    else:
        add_forest_scenery(package)
    add_sparkle(package)
    clips = add_silhouettes(package, design, twemoji, errors)
    if errors:
        return errors
    add_tray_animal(package, design)
    add_intro(package, design, clips)
    main = package.state_clip(design["root"], 1)
    main.layer("background").place("JianYing2Bg" if sea else "JianYingBg", 1)
    main.layer("animals").place(f"{design['prefix']}Animals", 1)
    if sea:
        for n, (x, y) in enumerate(BUBBLES_AT, 1):
            main.layer(f"a{n}").place("SeaBubbles", 1, x=x, y=y)
    try:
        package.write(assets_root)
    except OSError as problem:
        errors.append(f"{design['package']}: {problem}")
    return errors


def build(assets_root, context):
    return build_one(assets_root, FOREST, context["twemoji"]) + build_one(assets_root, SEA, context["twemoji"])
