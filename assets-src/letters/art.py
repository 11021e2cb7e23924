"""Drawing helpers of the letters part: the letter glyph drawn from its strokes, the word pictures, and the
stepped animation clips that the reward animations are made of."""
import os

from main import package as main_package
from main import words
from pkglib import PackageError, line

from . import strokes

GLYPH_WIDTH = 110          # the width of a letter's stroke (the tracing mask)
GLYPH_BORDER = 22          # the outline around it
INK = "#3d3656"            # the letter's track and outline: dark, so every tracing colour shows on it
PICTURE_SIDE = 230         # the word pictures' size, as in the main package


def glyph_items(letter, fill, border=INK, width=GLYPH_WIDTH):
    """Shape items of a letter: each stroke drawn with round ends, an outline beneath the fill."""
    outline = [line(s, stroke=[border, width + GLYPH_BORDER]) for s in strokes.STROKES[letter]]
    inner = [line(s, stroke=[fill, width]) for s in strokes.STROKES[letter]]
    return outline + inner


def letter_rows():
    """The word table's row of each letter's word, by upper-case letter."""
    return {row["letter"]: row for row in words.read_table() if row["letter"]}


def add_picture(package, symbol, row, twemoji_dir, side=PICTURE_SIDE):
    """An image symbol of a word's picture, copied into the package; an error text when its file is missing."""
    file, source, content = main_package.picture_source(row, twemoji_dir)
    if source is not None and not os.path.isfile(source):
        return f"{package.name}: picture of {row['word']!r}: {source} not found (run scripts/setup)"
    package.image(symbol, file, (side, side), source=source, content=content)
    return None


# Animations of one picture, as keys (frame fraction, properties) of one layer. Each starts and ends at rest
# (scale 1, no turn) except the show, which grows the picture from nothing.
MOTIONS = {
    "show": [(0, {"scaleX": 0.1, "scaleY": 0.1, "alpha": 0}), (0.6, {"scaleX": 1.15, "scaleY": 1.15, "alpha": 1}),
             (0.8, {"scaleX": 0.95, "scaleY": 0.95}), (1, {"scaleX": 1, "scaleY": 1})],
    "breathe": [(0, {"scaleX": 1, "scaleY": 1}), (0.5, {"scaleX": 1.05, "scaleY": 0.97}), (1, {"scaleX": 1, "scaleY": 1})],
    "jump": [(0, {"y": 0, "scaleX": 1, "scaleY": 1}), (0.15, {"y": 0, "scaleX": 1.12, "scaleY": 0.85}),
             (0.5, {"y": -170, "scaleX": 0.95, "scaleY": 1.08}), (0.85, {"y": 0, "scaleX": 1.1, "scaleY": 0.9}),
             (1, {"y": 0, "scaleX": 1, "scaleY": 1})],
    "wiggle": [(0, {"rotation": 0}), (0.2, {"rotation": -14}), (0.4, {"rotation": 14}), (0.6, {"rotation": -10}),
               (0.8, {"rotation": 8}), (1, {"rotation": 0})],
    "grow": [(0, {"scaleX": 1, "scaleY": 1}), (0.5, {"scaleX": 1.4, "scaleY": 1.4}), (1, {"scaleX": 1, "scaleY": 1})],
    "flip": [(0, {"scaleX": 1}), (0.25, {"scaleX": -1}), (0.5, {"scaleX": 1}), (0.75, {"scaleX": -1}),
             (1, {"scaleX": 1})],
    "spin": [(0, {"rotation": 0}), (0.25, {"rotation": 90}), (0.5, {"rotation": 180}), (0.75, {"rotation": -90}),
             (1, {"rotation": 0})],
    "bloom": [(0, {"scaleX": 0, "scaleY": 0, "alpha": 0}), (0.7, {"scaleX": 1.2, "scaleY": 1.2, "alpha": 1}),
              (1, {"scaleX": 1, "scaleY": 1, "alpha": 1})],
}


def motion(clip, layer_name, symbol, kind, x=0, y=0, scale=1, first=1, frames=None):
    """A layer of `clip` that moves `symbol` by MOTIONS[kind] over `frames` frames from `first`."""
    frames = frames or clip.frames - first + 1
    keys = MOTIONS[kind]
    layer = clip.layer(layer_name)
    last_frame = 0
    for n, (at, props) in enumerate(keys):
        frame = first + round(at * (frames - 1))
        if frame <= last_frame:
            raise PackageError(f"{clip.name}: motion {kind} has two keys on frame {frame}")
        last_frame = frame
        placed = dict(props)
        if n == 0:
            placed.setdefault("scaleX", 1)
            placed.setdefault("scaleY", 1)
        placed["x"] = x + placed.get("x", 0)
        placed["y"] = y + placed.get("y", 0)
        for axis in ("scaleX", "scaleY"):
            if axis in placed:
                placed[axis] *= scale
        tween = "easeOut" if n < len(keys) - 1 else None
        layer.key(frame, symbol if n == 0 else None, tween=tween, **placed)
    return layer
