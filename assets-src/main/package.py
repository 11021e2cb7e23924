"""The app's own library, package "main": every word's picture, the shared word card and the back button.

WordCard has one frame per card frame (the word's picture on a rounded card with the word written under
it) and the two card backs; it is a state clip, so it rests on the frame code shows. BtnBack is a round
back-arrow button that pops in over a few frames when the shell plays it from frame 1, then stops.
"""
import os

from pkglib import Package, circle, path, rect
from . import parts, swatch, words
from .words import TableError  # noqa: F401  (the build script reports it)

PACKAGE = "main"

CARD_W, CARD_H, CARD_RADIUS = 300, 380, 30
CARD_BORDER = 8
PICTURE_SIDE = 230
PICTURE_Y = -45
LABEL_Y = 95
LABEL_SIZE = 46
LABEL_MAX_CHARS = 8        # longer words get a smaller font so they fit on the card
LABEL_SMALL_SIZE = 36
FOOD_BACK, ANIMAL_BACK = 212, 213
CARD_FRAMES = ANIMAL_BACK
BACKS = {FOOD_BACK: ("Food", "#ff9f43", "#e67e22", "1f37d"), ANIMAL_BACK: ("Animals", "#4cb963", "#2e8b47", "1f43e")}

CREDITS = ("Word pictures: Twemoji by Twitter, Inc. and other contributors, "
           "licensed under CC-BY 4.0 (creativecommons.org/licenses/by/4.0)")
CREDITS_WIDTH = 900

BUTTON_RADIUS = 60
BUTTON_POP_FRAMES = 8      # the pop-in animation of the back button
BUTTON_POP_SCALE = 0.4


def picture_source(row, twemoji_dir):
    """(file name in the package, source path or None, generated SVG text or None) of a row's picture."""
    picture = row["picture"]
    if picture.startswith("swatch:"):
        colour = picture[len("swatch:"):]
        return f"pictures/swatch_{colour[1:]}.svg", None, swatch.svg(colour)
    if picture.startswith("own:"):
        name = picture[len("own:"):]
        return f"pictures/{name}.svg", os.path.join(words.OWN_PICTURES, name + ".svg"), None
    return f"pictures/{picture}.svg", os.path.join(twemoji_dir, picture + ".svg"), None


def add_pictures(package, rows, twemoji_dir, errors):
    """One image symbol per word picture (PIC_<WORD>), square, centred on its origin."""
    for row in rows:
        file, source, content = picture_source(row, twemoji_dir)
        if source is not None and not os.path.isfile(source):
            errors.append(f"{words.TABLE}:{row['line']}: picture of {row['word']!r}: {source} not found"
                          + (" (run scripts/setup to install the Twemoji pictures)" if "own:" not in row["picture"] else ""))
            continue
        package.image(words.picture_name(row), file, (PICTURE_SIDE, PICTURE_SIDE), source=source, content=content)


def add_card(package, rows, twemoji_dir, errors):
    package.shape("CardFace", [
        rect(-CARD_W / 2, -CARD_H / 2, CARD_W, CARD_H, fill="#fffdf5", stroke=["#f0b429", CARD_BORDER],
             radius=CARD_RADIUS),
        rect(-CARD_W / 2 + 22, LABEL_Y - 12, CARD_W - 44, 4, fill="#f6e3b4", radius=2),
    ])
    card = package.state_clip("WordCard", CARD_FRAMES)
    face = card.layer("face")
    face.place("CardFace", 1, FOOD_BACK - 1)
    picture = card.layer("picture")
    label = card.layer("label")
    for row in sorted((r for r in rows if r["frame"] is not None), key=lambda r: r["frame"]):
        name = words.picture_name(row)
        if name not in package.symbols:
            continue  # reported by add_pictures
        text_name = "LABEL_" + name[len("PIC_"):]
        size = LABEL_SIZE if len(row["label"]) <= LABEL_MAX_CHARS else LABEL_SMALL_SIZE
        package.text(text_name, row["label"], font="Sans Bold", size=size, color="#5a3e1b", align="center",
                     width=CARD_W - 20)
        picture.place(name, row["frame"], y=PICTURE_Y)
        label.place(text_name, row["frame"], x=-(CARD_W - 20) / 2, y=LABEL_Y + (LABEL_SIZE - size) / 2)
    for frame, (title, colour, dark, emblem) in BACKS.items():
        back = f"CardBack{title}"
        package.shape(back, [
            rect(-CARD_W / 2, -CARD_H / 2, CARD_W, CARD_H, fill=colour, stroke=[dark, CARD_BORDER],
                 radius=CARD_RADIUS),
            rect(-CARD_W / 2 + 20, -CARD_H / 2 + 20, CARD_W - 40, CARD_H - 40, stroke=["#ffffff", 5],
                 radius=CARD_RADIUS - 10),
            circle(0, -30, 95, fill="#ffffff40"),
        ])
        emblem_name = f"CardBackEmblem{title}"
        package.image(emblem_name, f"pictures/{emblem}.svg", (150, 150),
                      source=os.path.join(twemoji_dir, emblem + ".svg"))
        text_name = f"CardBackTitle{title}"
        package.text(text_name, title, font="Sans Bold", size=LABEL_SIZE, color="#ffffff", align="center",
                     width=CARD_W - 20)
        face.place(back, frame)
        picture.place(emblem_name, frame, y=-30)
        label.place(text_name, frame, x=-(CARD_W - 20) / 2, y=LABEL_Y)
    card.label("foodBack", FOOD_BACK)
    card.label("animalBack", ANIMAL_BACK)


def add_back_button(package):
    r = BUTTON_RADIUS
    arrow = [(-34, 0), (-2, -30), (-2, -14), (32, -14), (32, 14), (-2, 14), (-2, 30)]
    package.shape("BtnBackFace", [
        circle(0, 6, r, fill="#00000033"),
        circle(0, 0, r, fill="#ffb02e", stroke=["#ffffff", 8]),
        path(arrow, fill="#ffffff", stroke=["#c06b00", 3]),
    ])
    button = package.timeline_clip("BtnBack", BUTTON_POP_FRAMES, cls=None)
    layer = button.layer("face")
    layer.key(1, "BtnBackFace", scaleX=BUTTON_POP_SCALE, scaleY=BUTTON_POP_SCALE, alpha=0, tween="easeOut")
    layer.key(BUTTON_POP_FRAMES, scaleX=1, scaleY=1, alpha=1)
    button.action(BUTTON_POP_FRAMES, "stop")


def build(assets_root, twemoji_dir):
    """Writes the main package under assets_root; returns the list of error texts (empty on success).
    Raises TableError for a malformed word table."""
    rows = words.read_table()
    errors = []
    package = Package(PACKAGE, root="WordCard")
    add_pictures(package, rows, twemoji_dir, errors)
    add_card(package, rows, twemoji_dir, errors)
    add_back_button(package)
    # Each area of the app adds its own symbols (pages, buttons, clips) from a module of main/parts/.
    for part in parts.modules():
        errors += part.add(package, twemoji_dir) or []
    # The about line that credits the artwork, for the app's about or settings page.
    package.text("AboutCredits", CREDITS, font="Sans", size=22, color="#555555", align="center",
                 width=CREDITS_WIDTH, wrap=True)
    try:
        package.write(assets_root)
    except OSError as problem:
        errors.append(f"{PACKAGE}: {problem}")
    return errors
