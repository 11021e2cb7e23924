"""The sound library package "sound": reads the sound table (sounds.tsv), makes every file it names with
flite, espeak-ng, sox and ffmpeg (only those whose recipe changed), and writes package.json, which maps each sound
id to its file. An alias maps to the file of its target.
"""
import os

from pkglib import Job, Package, tsv_lines
from . import music, recipes

HERE = os.path.dirname(os.path.abspath(__file__))
TABLE = os.path.join(HERE, "sounds.tsv")
PACKAGE = "sound"
COLUMNS = ("id", "kind", "source", "file")
KINDS = ("say", "say_cmn", "jingle", "jingle_cmn", "fx", "loop", "music", "alias", "stream")


class TableError(ValueError):
    pass


def tables():
    """Every sound table: sounds.tsv first, then each further *.tsv of this folder (one per area of the app),
    by name."""
    others = sorted(name for name in os.listdir(HERE) if name.endswith(".tsv") and name != os.path.basename(TABLE))
    return [TABLE] + [os.path.join(HERE, name) for name in others]


def read_table(path=None):
    """The rows of the sound table(s) as dicts (id, kind, source, file, table, line), in table order: the one
    table at `path`, or every table of tables(). Raises TableError naming the table and line for a malformed
    row, an unknown kind, an id given twice (in any table) or a dangling alias."""
    paths = [path] if path else tables()
    rows, seen = [], {}
    for table in paths:
        rows += _read_rows(table, seen)
    ids = {row["id"]: row for row in rows}
    for row in rows:
        if row["kind"] == "alias":
            target = ids.get(row["source"])
            if target is None or target["kind"] == "alias":
                raise TableError(f"{row['table']}:{row['line']}: alias {row['id']} names {row['source']!r}, "
                                 f"which is not a sound of the table")
    return rows


def _read_rows(path, seen):
    rows = []
    header_seen = False
    for number, cells in tsv_lines(path):
        if not header_seen:
            if tuple(cells[:3]) != COLUMNS[:3]:
                raise TableError(f"{path}:{number}: expected the header {' '.join(COLUMNS)}")
            header_seen = True
            continue
        if len(cells) < 3 or not all(cells[:3]):
            raise TableError(f"{path}:{number}: a row needs an id, a kind and a source")
        row = dict(zip(COLUMNS, cells + [""] * (len(COLUMNS) - len(cells))))
        row["line"] = number
        row["table"] = path
        if row["kind"] not in KINDS:
            raise TableError(f"{path}:{number}: unknown kind {row['kind']!r} of {row['id']}")
        if row["id"] in seen:
            raise TableError(f"{path}:{number}: {row['id']} is given again (first at {seen[row['id']]})")
        if row["kind"] == "stream" and not row["file"]:
            raise TableError(f"{path}:{number}: the stream {row['id']} needs a file")
        seen[row["id"]] = f"{os.path.basename(path)}:{number}"
        rows.append(row)
    return rows


def file_of(row, rows_by_id):
    """The file of a row, relative to the package folder."""
    kind = row["kind"]
    if kind == "alias":
        return file_of(rows_by_id[row["source"]], rows_by_id)
    if kind == "stream":
        return row["file"]
    name = row["id"].lower() + ".ogg"
    if kind == "music":
        return "music/" + name
    if kind in ("fx", "loop"):
        return "fx/" + name
    if row["id"].startswith("FX_CARD_"):
        return "words/" + name
    return "lines/" + name


def commands_of(row):
    """The commands that make a row's file ({out}); KeyError for an unknown recipe."""
    kind, source = row["kind"], row["source"]
    if kind == "say":
        return recipes.speak(source) + recipes.finish("speech")
    if kind == "say_cmn":
        return recipes.speak(source, recipes.VOICE_CMN) + recipes.finish("speech")
    if kind == "jingle":
        return recipes.jingle(source, recipes.VOICE_EN) + recipes.finish("speech")
    if kind == "jingle_cmn":
        return recipes.jingle(source, recipes.VOICE_CMN) + recipes.finish("speech")
    if kind == "fx":
        return recipes.effect(source) + recipes.finish("fx")
    if kind == "loop":
        return recipes.loop(source) + recipes.finish("loop")
    if kind == "music":
        return music.commands(source) + recipes.finish("music")
    if kind == "stream":
        return recipes.speak(source) + recipes.finish("mp3")
    raise KeyError(kind)


def build(assets_root, cache, rows=None, workers=None):
    """Makes the sound package under assets_root; returns the list of error texts (empty on success)."""
    rows = rows if rows is not None else read_table()
    by_id = {row["id"]: row for row in rows}
    folder = os.path.join(assets_root, PACKAGE)
    jobs, errors = [], []
    for row in rows:
        if row["kind"] == "alias":
            continue
        try:
            commands = commands_of(row)
        except KeyError as missing:
            errors.append(f"{row['table']}:{row['line']}: {row['id']}: unknown recipe {missing}")
            continue
        jobs.append(Job(os.path.join(folder, file_of(row, by_id)), commands))
    _, failed = cache.run(jobs, workers=workers)
    errors += failed
    package = Package(PACKAGE)
    package.extra["sounds"] = {row["id"]: file_of(row, by_id) for row in rows}
    package.write(assets_root)
    return errors
