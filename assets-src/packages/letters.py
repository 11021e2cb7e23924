"""The 26 letter packages "swfs/a" to "swfs/z": one upper-case letter to trace, its word and its reward.

Root clip children (page canvas 2350 x 1440, design frame at (215, 180)):
- `write`: the letter to trace: its dark track (strokes drawn with round ends), `maskView` with `mask1`,
  `mask2`, ... (each stroke's shape, the tracing mask), the strokes `line1`, `line2`, ... in writing order,
  each placed at its first guide dot and holding the dots `d1`, `d2`, ... in writing order, and on top
  `arrow`, the handle (a looping pulse, with the ring `outline` around it).
- `complete`: the finished letter, small, in its tracing colour (TRACE_COLOURS, as the letter's settings
  paint it), where the letter goes when it is done.
- `word`: the word: `z1` its panel, `z2` the picture, `z3` the written word.
- `animal`: the reward animation, a state clip: frame 1 the show, 2 the stay (a looping breath), 3 and up
  the click effects (REWARD_FRAMES); each frame's child 0 is the animation. F's frame 3 holds the flower
  with the eleven small flowers `s1` to `s11` (each blooms over its frames), frame 4 its finale; G's frame 3
  holds `gift`, a state clip of four coloured gift boxes.
"""
import math

from letters import art, strokes
from pkglib import Package, circle, line, path, rect

LETTERS = strokes.LETTERS
CENTRE_X = 1175
WRITE_AT = (CENTRE_X, 690)
WRITE_SCALE = 0.95
COMPLETE_AT = (560, 500)
COMPLETE_SCALE = 0.45
WORD_AT = (CENTRE_X, 1130)
ANIMAL_AT = (CENTRE_X, 620)
ANIMAL_SCALE = 1.8          # of the 230 px word picture
DOT_R = 15
ARROW_R = 50
ARROW_FRAMES = 30
SHOW_FRAMES = 40
STAY_FRAMES = 60
EFFECT_FRAMES = 36
PART_FRAMES = 14
FLOWER_PARTS = 11
FLOWER_RING = 300
GIFT_COLOURS = (("#e5484d", "#ffd23f"), ("#3b82f6", "#ffffff"), ("#22c55e", "#ff5d8f"), ("#a855f7", "#ffd23f"))

# The tracing colour of each letter (the letter's settings paint the traced strokes in it).
TRACE_COLOURS = {
    "A": "#9f75bf", "B": "#fffbd4", "C": "#9f75bf", "D": "#fffbd4", "E": "#d7fffb", "F": "#fffbd4",
    "G": "#9f75bf", "H": "#fffbd4", "I": "#9f75bf", "J": "#9f75bf", "K": "#d7fffb", "L": "#d7fffb",
    "M": "#fb7dc0", "N": "#fb7dc0", "O": "#d7fffb", "P": "#fffbd4", "Q": "#fffbd4", "R": "#fffbd4",
    "S": "#fb7dc0", "T": "#fffbd4", "U": "#fb7dc0", "V": "#d6420f", "W": "#9f75bf", "X": "#fffbd4",
    "Y": "#fffbd4", "Z": "#d7fffb",
}
# Frames of each reward animation: 2 (show, stay) and the click effects the letter's cycle steps through.
REWARD_FRAMES = {letter: 3 for letter in LETTERS}
REWARD_FRAMES.update({"A": 4, "P": 4, "C": 7, "I": 7, "J": 5, "M": 4, "N": 4, "F": 4, "G": 3})
EFFECTS = ("jump", "wiggle", "grow", "flip", "spin")


def package_name(letter):
    return "swfs/" + letter.lower()


def add_scenery(package, p):
    package.shape(f"{p}Bg", [
        rect(0, 0, 2350, 1440, fill="#fdf3d8"),
        circle(330, 300, 140, fill="#ffe9a8"), circle(2020, 1180, 190, fill="#d8f1ff"),
        circle(2050, 330, 90, fill="#ffd6e6"), circle(300, 1180, 110, fill="#dff5d2"),
    ])


def add_write(package, p, letter):
    track = art.glyph_items(letter, "#5b5478")
    dots_of = strokes.letter_dots(letter)
    package.shape(f"{p}Track", track + [line(s, stroke=["#ffffff30", 8]) for s in strokes.STROKES[letter]])
    package.shape(f"{p}Dot", [circle(0, 0, DOT_R + 4, fill="#3d3656"), circle(0, 0, DOT_R, fill="#ffffff")])
    masks = package.state_clip(f"{p}MaskView", 1)
    for k, stroke in enumerate(strokes.STROKES[letter], 1):
        package.shape(f"{p}Mask{k}", [line(stroke, stroke=[art.INK, art.GLYPH_WIDTH])])
        masks.layer(f"mask{k}").place(f"{p}Mask{k}", 1)
        clip = package.state_clip(f"{p}Line{k}", 1)
        x0, y0 = dots_of[k - 1][0]
        for j, (x, y) in enumerate(dots_of[k - 1], 1):
            clip.layer(f"d{j}").place(f"{p}Dot", 1, x=round(x - x0, 2), y=round(y - y0, 2))
    package.shape(f"{p}ArrowFace", [
        circle(0, 5, ARROW_R, fill="#00000030"),
        circle(0, 0, ARROW_R, fill="#ff8a00", stroke=["#ffffff", 8]),
        path([(-16, -26), (28, 0), (-16, 26)], fill="#ffffff"),
    ])
    package.shape(f"{p}ArrowRing", [circle(0, 0, ARROW_R + 24, stroke=["#ffe14d", 12])])
    arrow = package.timeline_clip(f"{p}Arrow", ARROW_FRAMES)
    art.motion(arrow, "face", f"{p}ArrowFace", "breathe")
    arrow.layer("outline").place(f"{p}ArrowRing", 1, ARROW_FRAMES)

    write = package.state_clip(f"{p}Write", 1)
    write.layer("track").place(f"{p}Track", 1)
    write.layer("maskView").place(f"{p}MaskView", 1)
    for k in range(1, len(dots_of) + 1):
        x0, y0 = dots_of[k - 1][0]
        write.layer(f"line{k}").place(f"{p}Line{k}", 1, x=x0, y=y0)
    x0, y0 = dots_of[0][0]
    write.layer("arrow").place(f"{p}Arrow", 1, x=x0, y=y0)


def add_complete(package, p, letter):
    package.shape(f"{p}Done", art.glyph_items(letter, TRACE_COLOURS[letter]))
    done = package.state_clip(f"{p}Complete", 1)
    done.layer("letter").place(f"{p}Done", 1)


def add_word(package, p, row, twemoji, errors):
    problem = art.add_picture(package, f"{p}Pic", row, twemoji)
    if problem:
        errors.append(problem)
        return
    package.shape(f"{p}Panel", [rect(-360, -95, 720, 190, fill="#00000022", radius=60),
                                rect(-360, -100, 720, 190, fill="#ffffff", stroke=["#ffb02e", 10], radius=60)])
    package.text(f"{p}WordText", row["label"], font="Sans Bold", size=100, color="#3d3656", width=480)
    word = package.state_clip(f"{p}Word", 1)
    word.layer("z1").place(f"{p}Panel", 1)
    word.layer("z2").place(f"{p}Pic", 1, x=-240, y=-5, scaleX=0.62, scaleY=0.62)
    word.layer("z3").place(f"{p}WordText", 1, x=-120, y=-68)


def add_gift(package, p):
    gift = package.state_clip(f"{p}Gift", len(GIFT_COLOURS))
    layer = gift.layer("box")
    for n, (box, ribbon) in enumerate(GIFT_COLOURS, 1):
        package.shape(f"{p}Gift{n}", [
            rect(-150, -60, 300, 220, fill=box, stroke=["#3d3656", 8], radius=18),
            rect(-175, -120, 350, 80, fill=box, stroke=["#3d3656", 8], radius=16),
            rect(-28, -120, 56, 280, fill=ribbon),
            circle(-55, -150, 45, fill=ribbon, stroke=["#3d3656", 6]),
            circle(55, -150, 45, fill=ribbon, stroke=["#3d3656", 6]),
        ])
        layer.place(f"{p}Gift{n}", n)


def add_reward(package, p, letter):
    pic = f"{p}Pic"
    frames = REWARD_FRAMES[letter]
    show = package.timeline_clip(f"{p}Show", SHOW_FRAMES)
    art.motion(show, "pic", pic, "show", scale=ANIMAL_SCALE)
    if letter == "G":
        add_gift(package, p)
    reward = package.state_clip(f"{p}Reward", frames)
    states = reward.layer("animation")
    states.place(f"{p}Show", 1)
    if letter == "F":
        grow = package.timeline_clip(f"{p}Grow", EFFECT_FRAMES)
        art.motion(grow, "pic", pic, "grow", scale=ANIMAL_SCALE)
        part = package.timeline_clip(f"{p}Part", PART_FRAMES)
        art.motion(part, "pic", pic, "bloom", scale=0.45)
        parts = package.state_clip(f"{p}Parts", 1)
        parts.layer("flower").place(pic, 1, scaleX=ANIMAL_SCALE * 0.8, scaleY=ANIMAL_SCALE * 0.8)
        for n in range(1, FLOWER_PARTS + 1):
            angle = math.radians(-90 + 360 * (n - 1) / FLOWER_PARTS)
            parts.layer(f"s{n}").place(f"{p}Part", 1, x=round(FLOWER_RING * math.cos(angle), 2),
                                      y=round(FLOWER_RING * 0.8 * math.sin(angle), 2))
        finale = package.timeline_clip(f"{p}Finale", EFFECT_FRAMES * 2)
        art.motion(finale, "pic", pic, "spin", scale=ANIMAL_SCALE)
        states.place(f"{p}Grow", 2)
        states.place(f"{p}Parts", 3)
        states.place(f"{p}Finale", 4)
        return
    stay = package.timeline_clip(f"{p}Stay", STAY_FRAMES)
    art.motion(stay, "pic", pic, "breathe", scale=ANIMAL_SCALE)
    states.place(f"{p}Stay", 2)
    for frame in range(3, frames + 1):
        effect = package.timeline_clip(f"{p}Effect{frame}", EFFECT_FRAMES)
        if letter == "G":
            art.motion(effect, "gift", f"{p}Gift", "jump", y=40)
        else:
            art.motion(effect, "pic", pic, EFFECTS[(frame - 3) % len(EFFECTS)], scale=ANIMAL_SCALE)
        states.place(f"{p}Effect{frame}", frame)


def build_letter(assets_root, letter, row, twemoji):
    errors = []
    p = f"Lt{letter}"
    package = Package(package_name(letter), root=f"{p}Main")
    add_scenery(package, p)
    add_write(package, p, letter)
    add_complete(package, p, letter)
    add_word(package, p, row, twemoji, errors)
    if errors:
        return errors
    add_reward(package, p, letter)
    main = package.state_clip(f"{p}Main", 1)
    main.layer("bg").place(f"{p}Bg", 1)
    main.layer("write").place(f"{p}Write", 1, x=WRITE_AT[0], y=WRITE_AT[1], scaleX=WRITE_SCALE, scaleY=WRITE_SCALE)
    main.layer("complete").place(f"{p}Complete", 1, x=COMPLETE_AT[0], y=COMPLETE_AT[1], scaleX=COMPLETE_SCALE,
                                 scaleY=COMPLETE_SCALE)
    main.layer("word").place(f"{p}Word", 1, x=WORD_AT[0], y=WORD_AT[1])
    main.layer("animal").place(f"{p}Reward", 1, x=ANIMAL_AT[0], y=ANIMAL_AT[1])
    try:
        package.write(assets_root)
    except OSError as problem:
        errors.append(f"{package.name}: {problem}")
    return errors


def build(assets_root, context):
    rows = art.letter_rows()
    errors = []
    for letter in LETTERS:
        if letter not in rows:
            errors.append(f"letters: the word table has no word of the letter {letter}")
            continue
        errors += build_letter(assets_root, letter, rows[letter], context["twemoji"])
    return errors
