"""Art shared by the game packages: word pictures copied from the word table's sources, and the short
reaction animations of an animal (idle, eating, happy, sad, a right or a wrong answer) that games step one
frame per tick. Every helper adds symbols to a pkglib Package and returns the name of the symbol it made.

Reaction animations are timeline clips whose last frame is their end (the games react on it); they show the
picture centred on the clip's origin, as the animal stands in its slot.
"""
import os
import re

from main import package as main_package
from main import words
from pkglib import circle, ellipse, path

# Lengths in frames (60 per second).
IDLE_FRAMES = 48
EAT_FRAMES = 40
HAPPY_FRAMES = 36
SAD_FRAMES = 30

REACTIONS = ("idle", "eat", "happy", "sad")

_STAR = [(0, -40), (11, -13), (40, -12), (17, 6), (25, 36), (0, 18), (-25, 36), (-17, 6), (-40, -12), (-11, -13)]


def word_rows():
    return {row["word"]: row for row in words.read_table()}


def add_picture(package, word, side, twemoji, errors, name=None, rows=None):
    """An image symbol of the word's picture (the word table's Twemoji, own or swatch picture), `side` px
    square, centred on its origin; its name is `name` or "Pic" + the word's key. Returns the name, or None
    after adding a text to `errors` when the word or its file is missing."""
    rows = rows or word_rows()
    row = rows.get(word)
    if row is None:
        errors.append(f"{package.name}: the word {word!r} is not in {words.TABLE}")
        return None
    file, source, content = main_package.picture_source(row, twemoji)
    if source is not None and not os.path.isfile(source):
        errors.append(f"{package.name}: picture of {word!r}: {source} not found (run scripts/setup)")
        return None
    name = name or "Pic" + words.word_key(word).title().replace("_", "")
    if name not in package.symbols:
        package.image(name, file, (side, side), source=source, content=content)
    return name


SHADOW = "#34465a"


def add_silhouette(package, word, side, twemoji, errors, name, rows=None):
    """An image symbol `name` of the word's picture with every fill and stroke in one dark colour (its
    shadow), `side` px square and centred. Returns the name, or None after adding a text to `errors`."""
    rows = rows or word_rows()
    row = rows.get(word)
    if row is None:
        errors.append(f"{package.name}: the word {word!r} is not in {words.TABLE}")
        return None
    file, source, content = main_package.picture_source(row, twemoji)
    if source is not None:
        if not os.path.isfile(source):
            errors.append(f"{package.name}: picture of {word!r}: {source} not found (run scripts/setup)")
            return None
        with open(source, encoding="utf-8") as f:
            content = f.read()
    shadow = re.sub(r'(fill|stroke)="#[0-9A-Fa-f]{3,8}"', lambda m: f'{m.group(1)}="{SHADOW}"', content)
    shadow = re.sub(r'(fill|stroke):\s*#[0-9A-Fa-f]{3,8}', lambda m: f'{m.group(1)}:{SHADOW}', shadow)
    if name not in package.symbols:
        package.image(name, file.replace(".svg", "_shadow.svg"), (side, side), content=shadow)
    return name


def add_twemoji(package, name, code, side, twemoji, errors, anchor=None):
    """An image symbol of the Twemoji picture `code` (a code point such as "1f356"), `side` px square,
    centred on its origin unless `anchor` says otherwise. Returns the name, or None after adding a text to
    `errors` when the file is missing."""
    source = os.path.join(twemoji, code + ".svg")
    if not os.path.isfile(source):
        errors.append(f"{package.name}: picture {code}: {source} not found (run scripts/setup)")
        return None
    if name not in package.symbols:
        package.image(name, f"pictures/{code}.svg", (side, side), anchor=anchor, source=source)
    return name


def add_effects(package):
    """The small shapes the reactions draw (hearts, stars, a tear, a crumb), once per package."""
    if "FxHeart" in package.symbols:
        return
    package.shape("FxHeart", [circle(-16, -8, 18, fill="#ff4d6d"), circle(16, -8, 18, fill="#ff4d6d"),
                              path([(-33, -2), (33, -2), (0, 34)], fill="#ff4d6d")])
    package.shape("FxStar", [path(_STAR, fill="#ffd23f", stroke=["#ff9f1c", 4])])
    package.shape("FxTear", [path([(0, -30), (16, 4), (0, 22), (-16, 4)], fill="#5aa9ff", stroke=["#2a6fcc", 3]),
                             circle(0, 6, 15, fill="#5aa9ff")])
    package.shape("FxCrumb", [ellipse(-9, -7, 18, 14, fill="#c98a4b"), ellipse(6, 2, 12, 10, fill="#e0a86a")])


def add_reaction(package, name, picture, kind, side):
    """A reaction animation `name` of the picture symbol (`side` px): "idle" breathes and loops; "eat"
    chews; "happy" hops under rising hearts; "sad" shakes with a falling tear; "right" jumps under stars;
    "wrong" shakes its head. Returns the name."""
    add_effects(package)
    frames = {"idle": IDLE_FRAMES, "eat": EAT_FRAMES, "happy": HAPPY_FRAMES, "sad": SAD_FRAMES,
              "right": HAPPY_FRAMES, "wrong": SAD_FRAMES}[kind]
    clip = package.timeline_clip(name, frames)
    body = clip.layer("picture")
    if kind == "idle":
        body.key(1, picture, scaleY=1, tween="easeOut")
        body.key(frames // 2, scaleY=1.03, scaleX=0.99, tween="easeOut")
        body.key(frames, scaleY=1, scaleX=1)
    elif kind == "eat":
        body.key(1, picture, tween="linear")
        for n in range(4):
            body.key(n * 10 + 5, scaleY=0.9, scaleX=1.06, tween="linear")
            body.key(min(n * 10 + 10, frames), scaleY=1, scaleX=1, tween="linear")
        for n, (x, y) in enumerate(((-side * 0.25, side * 0.1), (side * 0.2, side * 0.15), (0, side * 0.2))):
            crumbs = clip.layer(f"crumb{n + 1}")
            start = 4 + n * 10
            crumbs.key(start, "FxCrumb", x=x, y=y, alpha=1, tween="linear")
            crumbs.key(min(start + 14, frames), x=x * 1.3, y=y + side * 0.3, alpha=0)
    elif kind in ("happy", "right"):
        hop = -side * (0.22 if kind == "happy" else 0.3)
        quarter = frames // 4
        body.key(1, picture, y=0, tween="easeOut")
        body.key(quarter, y=hop, tween="easeOut")
        body.key(2 * quarter, y=0, tween="easeOut")
        body.key(3 * quarter, y=hop, tween="easeOut")
        body.key(frames, y=0)
        extra = "FxHeart" if kind == "happy" else "FxStar"
        for n, x in enumerate((-side * 0.45, 0, side * 0.45)):
            layer = clip.layer(f"burst{n + 1}")
            start = 1 + n * 5
            layer.key(start, extra, x=x, y=-side * 0.45, alpha=1, scaleX=0.6, scaleY=0.6, tween="linear")
            layer.key(frames, x=x * 1.2, y=-side * 0.9, alpha=0, scaleX=1.3, scaleY=1.3)
    else:  # sad, wrong
        body.key(1, picture, rotation=0, tween="linear")
        for n, angle in enumerate((-7, 7, -7, 7, 0)):
            body.key(1 + (n + 1) * (frames - 1) // 5, rotation=angle, tween="linear")
        if kind == "sad":
            tear = clip.layer("tear")
            tear.key(1, "FxTear", x=side * 0.18, y=-side * 0.05, alpha=1, tween="linear")
            tear.key(frames, x=side * 0.18, y=side * 0.35, alpha=0)
    return name


def add_animal_states(package, name, picture, side, kinds):
    """A state clip `name` whose frame n (from 1) shows the reaction `kinds[n - 1]` of the picture as its
    first child; the reactions are named name + "_" + kind. Returns the name."""
    clip = package.state_clip(name, len(kinds))
    layer = clip.layer("animation")
    for frame, kind in enumerate(kinds, 1):
        layer.place(add_reaction(package, f"{name}_{kind}", picture, kind, side), frame)
    return name
