"""Pictures of the words for the game packages: each game shows the same picture of a word as its card does
(the word table's picture), copied into the game's own package. A game may also show a picture that is no
word of the table (a croissant beside the bread) by its Twemoji code point, and a recoloured copy of a
picture (a pink-iced donut) made by swapping the colours of its SVG."""
import os

from main import package as main_package
from main import words


def _rows():
    return {(row["part"], row["word"]): row for row in words.read_table()}


def source_of(picture, twemoji, part="food"):
    """(file name in the package, source path or None, SVG text or None, description) of a picture: a word
    of the table (its picture) or "emoji:CODEPOINT"."""
    if picture.startswith("emoji:"):
        code = picture[len("emoji:"):]
        return f"pictures/{code}.svg", os.path.join(twemoji, code + ".svg"), None, picture
    row = _rows().get((part, picture))
    if row is None:
        return None, None, None, f"the word {picture!r} is not in {words.TABLE}"
    file, source, content = main_package.picture_source(row, twemoji)
    return file, source, content, f"picture of {picture!r}"


def add(package, symbol, picture, side, twemoji, errors, part="food", recolour=None):
    """Adds the image symbol `symbol` (square, `side` px, centred) showing `picture`; `recolour` maps SVG
    colours ("#c1694f") to others and writes the changed copy. A missing word or file is added to
    `errors`."""
    file, source, content, what = source_of(picture, twemoji, part)
    if file is None:
        errors.append(f"{package.name}: {what}")
        return
    if source is not None and not os.path.isfile(source):
        errors.append(f"{package.name}: {what}: {source} not found (run scripts/setup)")
        return
    if recolour:
        if content is None:
            with open(source, encoding="utf-8") as f:
                content = f.read()
        for old, new in recolour.items():
            content = content.replace(old, new).replace(old.upper(), new)
        stem, ext = os.path.splitext(file)
        file = f"{stem}_{symbol.lower()}{ext}"
        source = None
    package.image(symbol, file, (side, side), source=source, content=content)
