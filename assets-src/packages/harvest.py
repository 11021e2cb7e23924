"""The harvest package "swfs/harvest": a field under a blue sky; the four vegetables of one crop come up out of
the earth.

Root clip children (page canvas 2350 x 1440, design frame from (215, 180)):
- `games`: placed at the screen's centre line (x 1175), one frame per crop (1 carrots, 2 potatoes, 3 onions,
  4 peanuts). On each frame its first four children are the vegetables `v1`..`v4` (the digit is the number of
  the vegetable's voice line); the earth lies over them, so a vegetable rises out of it.
- A vegetable: a state clip with frame 1 (coming up), the labels "stand", "jump", "talk", "left" (walking)
  and a last frame, its wait under the earth. Frame 1 and each labelled frame show, as child 0, an animation
  that plays by itself; the game waits for it to reach its last frame.
The vegetables are the Twemoji pictures of the words, with a face drawn on.
"""
from main import gamepictures
from pkglib import Package, circle, ellipse, line, rect

PACKAGE = "swfs/harvest"
ROOT = "HarvestMain"

CROPS = ("Carrot", "Potato", "Onion", "Peanut")  # frames of `games`
CENTRE_X = 1175
SOIL_Y = 980      # the top of the earth
VEG_Y = 890       # where a vegetable stands, rooted in the earth
SPOTS = (-640, -215, 215, 640)  # the vegetables' x in `games`
VEG_SIDE = 260
STATES = ("up", "stand", "jump", "talk", "left", "wait")
# Frames of each state's animation.
UP_FRAMES, STAND_FRAMES, JUMP_FRAMES, TALK_FRAMES, WALK_FRAMES = 30, 40, 24, 90, 16
DEPTH = 300     # how deep under the earth a vegetable starts coming up
OUT_Y = -40     # standing on the earth after its jump
JUMP_Y = -300   # the top of the jump


def add_scenery(package):
    package.shape("HarvestBg", [
        rect(0, 0, 2350, 1440, fill="#bfe9ff"),
        circle(1900, 330, 100, fill="#ffd84d", stroke=["#ffb627", 10]),
        ellipse(420, 260, 300, 100, fill="#ffffff"), ellipse(520, 220, 180, 100, fill="#ffffff"),
        ellipse(1300, 330, 260, 80, fill="#ffffff"),
        ellipse(-300, 640, 1600, 500, fill="#a6e38a"), ellipse(1000, 660, 1700, 480, fill="#93d872"),
        rect(0, 820, 2350, 620, fill="#7cc85a"),
    ])
    # The earth in front of the vegetables, so that one below the ground line is hidden.
    package.shape("HarvestEarth", [rect(-CENTRE_X, SOIL_Y, 2 * CENTRE_X, 1440 - SOIL_Y, fill="#8d5a3b")]
                  + [ellipse(x - 150, SOIL_Y - 40, 300, 90, fill="#8d5a3b") for x in SPOTS]
                  + [line([(x, SOIL_Y + 150 + (n % 3) * 70), (x + 160, SOIL_Y + 150 + (n % 3) * 70)],
                          stroke=["#6f4329", 10]) for n, x in enumerate(range(-CENTRE_X + 60, CENTRE_X, 330))])


def add_faces(package):
    eye = [circle(-34, 0, 16, fill="#ffffff", stroke=["#3a2a3a", 4]), circle(34, 0, 16, fill="#ffffff",
                                                                           stroke=["#3a2a3a", 4]),
           circle(-32, 3, 8, fill="#3a2a3a"), circle(36, 3, 8, fill="#3a2a3a")]
    package.shape("HarvestFace", eye + [line([(-20, 36), (0, 48), (20, 36)], stroke=["#3a2a3a", 5])])
    package.shape("HarvestFaceTalk", eye + [ellipse(-16, 30, 32, 30, fill="#9b2f45", stroke=["#3a2a3a", 4])])
    package.shape("HarvestFeet", [ellipse(-70, -14, 56, 28, fill="#3a2a3a"), ellipse(14, -14, 56, 28, fill="#3a2a3a")])


def add_vegetable(package, crop, word):
    body = package.state_clip(f"HarvestBody{crop}", 2)
    body.layer("picture").place(f"HarvestPic{crop}", 1, 2)
    faces = body.layer("face")
    faces.place("HarvestFace", 1, y=-10)
    faces.place("HarvestFaceTalk", 2, y=-10)
    feet_at = VEG_SIDE // 2 - 10

    up = package.timeline_clip(f"HarvestUp{crop}", UP_FRAMES)
    layer = up.layer("body")
    layer.key(1, f"HarvestBody{crop}", y=DEPTH, tween="easeOut")
    layer.key(UP_FRAMES, y=0)

    stand = package.timeline_clip(f"HarvestStand{crop}", STAND_FRAMES)
    layer = stand.layer("body")
    layer.key(1, f"HarvestBody{crop}", rotation=0, tween="linear")
    layer.key(STAND_FRAMES // 4, rotation=-4, tween="linear")
    layer.key(3 * STAND_FRAMES // 4, rotation=4, tween="linear")
    layer.key(STAND_FRAMES, rotation=0)

    jump = package.timeline_clip(f"HarvestJump{crop}", JUMP_FRAMES)
    layer = jump.layer("body")
    layer.key(1, f"HarvestBody{crop}", y=0, scaleY=0.85, tween="easeOut")
    layer.key(JUMP_FRAMES // 2, y=JUMP_Y, scaleY=1.1, tween="easeOut")
    layer.key(JUMP_FRAMES, y=OUT_Y, scaleY=1)
    jump.layer("feet").key(JUMP_FRAMES // 2, "HarvestFeet", y=feet_at + JUMP_Y, tween="easeOut").key(
        JUMP_FRAMES, y=feet_at + OUT_Y)

    talk = package.timeline_clip(f"HarvestTalk{crop}", TALK_FRAMES)
    layer = talk.layer("body")
    layer.key(1, f"HarvestBody{crop}", show=2, y=OUT_Y, scaleX=1, tween="linear")
    for n, scale in enumerate((1.06, 1, 1.06, 1, 1.06, 1), 1):
        layer.key(n * TALK_FRAMES // 6, scaleX=scale, tween="linear")
    talk.layer("feet").place("HarvestFeet", 1, TALK_FRAMES, y=feet_at + OUT_Y)

    walk = package.timeline_clip(f"HarvestWalk{crop}", WALK_FRAMES)
    layer = walk.layer("body")
    layer.key(1, f"HarvestBody{crop}", y=OUT_Y, rotation=-6, tween="linear")
    layer.key(WALK_FRAMES // 2, y=OUT_Y - 20, rotation=6, tween="linear")
    layer.key(WALK_FRAMES, y=OUT_Y, rotation=-6)
    feet = walk.layer("feet")
    feet.key(1, "HarvestFeet", y=feet_at + OUT_Y, scaleX=1, tween="linear")
    feet.key(WALK_FRAMES // 2, scaleX=-1, tween="linear")
    feet.key(WALK_FRAMES, scaleX=1)

    veg = package.state_clip(f"HarvestVeg{crop}", len(STATES))
    anim = veg.layer("animation")
    for frame, (state, symbol) in enumerate(zip(STATES, ("Up", "Stand", "Jump", "Talk", "Walk")), 1):
        if state != "up":
            veg.label(state, frame)
        anim.place(f"Harvest{symbol}{crop}", frame)
    # The wait (the last frame) shows nothing above the earth.


def add_field(package):
    field = package.state_clip("HarvestGames", len(CROPS))
    # The vegetables first (children 0..3), then the earth over them.
    for n, x in enumerate(SPOTS, 1):
        layer = field.layer(f"v{n}")
        for crop in range(1, len(CROPS) + 1):
            layer.place(f"HarvestVeg{crop}", crop, x=x, y=VEG_Y)
    field.layer("earth").place("HarvestEarth", 1, len(CROPS))
    return field


def build(assets_root, context):
    errors = []
    package = Package(PACKAGE, root=ROOT)
    for crop, word in enumerate(CROPS, 1):
        gamepictures.add(package, f"HarvestPic{crop}", word, VEG_SIDE, context["twemoji"], errors)
    if errors:
        return errors
    add_scenery(package)
    add_faces(package)
    for crop, word in enumerate(CROPS, 1):
        add_vegetable(package, crop, word)
    add_field(package)
    main = package.state_clip(ROOT, 1)
    main.layer("background").place("HarvestBg", 1)
    main.layer("games").place("HarvestGames", 1, x=CENTRE_X, y=0)
    try:
        package.write(assets_root)
    except OSError as problem:
        errors.append(f"{PACKAGE}: {problem}")
    return errors
