"""The word table (words.tsv): each word's picture, its card frame and the letter whose word it is."""
import os

from pkglib import tsv_lines

HERE = os.path.dirname(os.path.abspath(__file__))
TABLE = os.path.join(HERE, "words.tsv")
OWN_PICTURES = os.path.join(HERE, "pictures")
COLUMNS = ("frame", "word", "part", "picture", "letter", "label")
PARTS = ("food", "animal", "letter")


class TableError(ValueError):
    pass


def word_key(word):
    """A word as ids spell it: capitals, each space written "_" ("Ice cream" -> "ICE_CREAM")."""
    return word.upper().replace(" ", "_")


def picture_name(row):
    """The picture's symbol name in the main package, e.g. PIC_ICE_CREAM. The food part's shrimp has its own
    picture (a cooked one) beside the sea animal's."""
    suffix = "_FOOD" if row["part"] == "food" and row["word"] == "Shrimp" else ""
    return "PIC_" + word_key(row["word"]) + suffix


def read_table(path=TABLE):
    """The rows (dicts with frame as int or None), in table order. Raises TableError naming the line of a
    malformed row, an unknown part or picture kind, or a card frame given twice."""
    rows, frames = [], {}
    header_seen = False
    for number, cells in tsv_lines(path):
        if not header_seen:
            if tuple(cells) != COLUMNS:
                raise TableError(f"{path}:{number}: expected the header {' '.join(COLUMNS)}")
            header_seen = True
            continue
        if len(cells) != len(COLUMNS) or not all(cells):
            raise TableError(f"{path}:{number}: a row needs {len(COLUMNS)} cells: {' '.join(COLUMNS)}")
        row = dict(zip(COLUMNS, cells))
        row["line"] = number
        if row["part"] not in PARTS:
            raise TableError(f"{path}:{number}: unknown part {row['part']!r}")
        picture = row["picture"]
        if not (picture.startswith("own:") or picture.startswith("swatch:#") or
                all(c in "0123456789abcdef-" for c in picture)):
            raise TableError(f"{path}:{number}: picture {picture!r} is neither a code point, own:NAME "
                             f"nor swatch:#RRGGBB")
        if row["frame"] == "-":
            row["frame"] = None
        else:
            try:
                row["frame"] = int(row["frame"])
            except ValueError:
                raise TableError(f"{path}:{number}: frame {row['frame']!r} is not a number") from None
            if row["frame"] in frames:
                raise TableError(f"{path}:{number}: card frame {row['frame']} is given again "
                                 f"(first on line {frames[row['frame']]})")
            frames[row["frame"]] = number
        row["letter"] = None if row["letter"] == "-" else row["letter"]
        rows.append(row)
    return rows
