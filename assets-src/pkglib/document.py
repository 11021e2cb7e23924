"""Package documents: symbols (timeline clips, images, shapes, texts) written as one package.json.

A package script builds a `Package`, adds its symbols and calls `write(folder)`. Images are copied into the
package folder; the document is written only when its text changed, so an unchanged package keeps its
timestamps and nothing downstream rebuilds.

Clips come in two kinds: a state clip (one word per frame, digits, a button's looks) is marked
`"stopped": true` unless the caller says otherwise, so it rests on frame 1 until code moves it; a timeline
clip plays and loops unless an action stops it.
"""
import json
import os

FORMAT = 1

# Field names of a layer key, as the engine's package reader spells them.
KEY_FRAME = "frame"          # the key's own frame on the parent timeline
KEY_SHOW_FRAME = "childFrame"  # the frame a child clip shows (and stops on)
KEY_SYMBOL = "symbol"
KEY_TWEEN = "tween"
TWEENS = ("linear", "easeOut")
KEY_PROPERTIES = ("x", "y", "scaleX", "scaleY", "rotation", "alpha", "visible")


class PackageError(ValueError):
    """A symbol or key that the reader would reject; the message names the symbol and the field."""


class Layer:
    """One layer of a clip: keys in frame order. A key that names a symbol starts a new placement (ending
    the running one); a key without one changes the properties of the running placement; `end(frame)` ends
    the placement there. Properties a key leaves out keep the values of the placement's earlier keys."""

    def __init__(self, clip, name):
        self.clip = clip
        self.name = name
        self.keys = []
        self._open = False

    def key(self, frame, symbol=None, tween=None, show=None, **props):
        """Adds a key at `frame`: `symbol` starts a placement of that symbol, None continues the running
        one; `show` is the frame a child clip shows and stops on; `tween` ("linear" or "easeOut") moves the
        properties towards the next key; `props` are x, y, scaleX, scaleY, rotation, alpha, visible."""
        where = f"{self.clip.name}: layer {self.name!r}"
        self.clip._check_frame(frame, f"layer {self.name!r}", allow_end=False)
        for prop in props:
            if prop not in KEY_PROPERTIES:
                raise PackageError(f"{where}: unknown key property {prop!r}")
        if tween is not None and tween not in TWEENS:
            raise PackageError(f"{where}: unknown tween {tween!r}")
        if symbol is not None and self.keys and self.keys[-1] == {KEY_FRAME: frame, KEY_SYMBOL: None}:
            self.keys.pop()  # a placement that starts where the previous one ended replaces its end key
        self._check_order(frame)
        if symbol is None and not self._open:
            raise PackageError(f"{where}: key at frame {frame} continues no placement: give it a symbol")
        entry = {KEY_FRAME: frame}
        if symbol is not None:
            entry[KEY_SYMBOL] = symbol
        entry.update(props)
        if show is not None:
            entry[KEY_SHOW_FRAME] = show
        if tween is not None:
            entry[KEY_TWEEN] = tween
        self.keys.append(entry)
        self._open = True
        return self

    def end(self, frame):
        """Ends the running placement at `frame` (it is not shown from that frame on); a placement that
        lasts to the clip's last frame needs no end."""
        self.clip._check_frame(frame, f"layer {self.name!r}", allow_end=True)
        if frame > self.clip.frames:
            self._open = False
            return self
        self._check_order(frame)
        self.keys.append({KEY_FRAME: frame, KEY_SYMBOL: None})
        self._open = False
        return self

    def place(self, symbol, first, last=None, show=None, **props):
        """Shows `symbol` from frame `first` to `last` (default: that one frame) with fixed properties."""
        last = first if last is None else last
        self.key(first, symbol, show=show, **props)
        self.end(last + 1)
        return self

    def _check_order(self, frame):
        if self.keys and frame <= self.keys[-1][KEY_FRAME]:
            raise PackageError(f"{self.clip.name}: layer {self.name!r}: key at frame {frame} is not after "
                               f"frame {self.keys[-1][KEY_FRAME]}")

    def to_json(self):
        return {"name": self.name, "keys": self.keys}


class Clip:
    """A timeline symbol: frames, labels, actions per frame and layers (bottom to top)."""

    def __init__(self, name, frames, stopped, cls):
        if not isinstance(frames, int) or frames < 1:
            raise PackageError(f"{name}: frames must be a positive whole number, not {frames!r}")
        self.name = name
        self.frames = frames
        self.stopped = stopped
        self.cls = cls
        self.labels = {}
        self.actions = {}
        self.layers = []

    def _check_frame(self, frame, where, allow_end=False):
        last = self.frames + 1 if allow_end else self.frames
        if not isinstance(frame, int) or isinstance(frame, bool) or frame < 1 or frame > last:
            raise PackageError(f"{self.name}: {where}: frame {frame!r} outside 1..{self.frames}")

    def layer(self, name):
        """Adds a layer above the existing ones and returns it."""
        layer = Layer(self, name)
        self.layers.append(layer)
        return layer

    def label(self, name, frame):
        self._check_frame(frame, f"label {name!r}")
        if name in self.labels:
            raise PackageError(f"{self.name}: label {name!r} given twice")
        self.labels[name] = frame
        return self

    def action(self, frame, name, *args):
        """Adds a frame action (`stop`, `play`, `gotoAndPlay` frame-or-label, `dispatch` event-type)."""
        self._check_frame(frame, f"action {name!r}")
        self.actions.setdefault(frame, []).append([name, *args])
        return self

    def to_json(self):
        doc = {"frames": self.frames}
        if self.cls:
            doc["class"] = self.cls
        if self.stopped:
            doc["stopped"] = True
        if self.labels:
            doc["labels"] = dict(self.labels)
        if self.actions:
            doc["actions"] = {str(f): acts for f, acts in sorted(self.actions.items())}
        doc["layers"] = [layer.to_json() for layer in self.layers]
        return doc


def rect(x, y, w, h, fill=None, stroke=None, radius=None):
    """A shape item: rectangle at (x, y) of size w x h; stroke is (colour, width)."""
    return _item({"rect": [x, y, w, h]}, fill, stroke, radius=radius)


def circle(cx, cy, r, fill=None, stroke=None):
    return _item({"circle": [cx, cy, r]}, fill, stroke)


def ellipse(x, y, w, h, fill=None, stroke=None):
    return _item({"ellipse": [x, y, w, h]}, fill, stroke)


def path(points, fill=None, stroke=None, closed=True):
    """A polygon (closed) or polyline through `points` [(x, y), ...]."""
    return _item({"path": [[x, y] for x, y in points], "closed": closed}, fill, stroke)


def line(points, stroke):
    """An open line through `points`, stroked only."""
    return _item({"line": [[x, y] for x, y in points]}, None, stroke)


def _item(doc, fill, stroke, radius=None):
    if radius is not None:
        doc["radius"] = radius
    if fill is not None:
        doc["fill"] = fill
    if stroke is not None:
        colour, width = stroke
        doc["stroke"] = [colour, width]
    return doc


class Package:
    """One package: a name (its folder under the assets root), an optional root symbol, its symbols."""

    def __init__(self, name, root=None):
        self.name = name
        self.root = root
        self.symbols = {}
        self.files = {}      # path in the package -> source file to copy
        self.contents = {}   # path in the package -> bytes to write
        self.extra = {}      # further top-level fields (e.g. "sounds")

    def _add(self, name, doc):
        if name in self.symbols:
            raise PackageError(f"{self.name}: symbol {name!r} defined twice")
        self.symbols[name] = doc
        return doc

    def state_clip(self, name, frames, stopped=True, cls=None):
        """A clip whose frames are states; stopped on frame 1 unless `stopped=False`."""
        return self._add(name, Clip(name, frames, stopped, cls))

    def timeline_clip(self, name, frames, cls=None):
        """An animated clip: it plays from frame 1 and loops unless an action stops it."""
        return self._add(name, Clip(name, frames, False, cls))

    def image(self, name, file, size, anchor=None, source=None, content=None):
        """An image symbol showing `file` (a path in the package) at `size` [w, h], with its origin at
        `anchor` (default: the centre). The file is copied from `source` or written from `content`."""
        if source is not None:
            self.files[file] = source
        elif content is not None:
            self.contents[file] = content.encode() if isinstance(content, str) else content
        w, h = size
        anchor = anchor if anchor is not None else (w / 2, h / 2)
        return self._add(name, {"image": file, "size": [w, h], "anchor": list(anchor)})

    def shape(self, name, items):
        """A vector shape symbol: a list of items made by rect, circle, ellipse, path."""
        return self._add(name, {"shape": list(items)})

    def text(self, name, text, font="Sans Bold", size=48, color="#000000", align="center", width=None,
             height=None, wrap=False):
        """A text symbol; its box (width x height, 0 = fit the text) has its top-left at the origin and the
        text is aligned in it."""
        doc = {"text": text, "font": font, "size": size, "color": color, "align": align}
        if width is not None:
            doc["width"] = width
        if height is not None:
            doc["height"] = height
        if wrap:
            doc["wrap"] = True
        return self._add(name, doc)

    def document(self):
        doc = {"format": FORMAT}
        if self.root:
            doc["root"] = self.root
        doc.update(self.extra)
        if self.symbols or not self.extra:
            doc["symbols"] = {name: (sym.to_json() if isinstance(sym, Clip) else sym)
                              for name, sym in self.symbols.items()}
        return doc

    def write(self, assets_root):
        """Writes the package into `assets_root/<name>/`; returns the folder. Only changed files are
        rewritten."""
        if self.root and self.root not in self.symbols:
            raise PackageError(f"{self.name}: root symbol {self.root!r} is not defined")
        folder = os.path.join(assets_root, self.name)
        os.makedirs(folder, exist_ok=True)
        for rel, source in sorted(self.files.items()):
            dest = os.path.join(folder, rel)
            data = _read(source)
            write_if_changed(dest, data)
        for rel, data in sorted(self.contents.items()):
            write_if_changed(os.path.join(folder, rel), data)
        text = json.dumps(self.document(), indent=1, ensure_ascii=False) + "\n"
        write_if_changed(os.path.join(folder, "package.json"), text.encode())
        return folder


def _read(source):
    with open(source, "rb") as f:
        return f.read()


def write_if_changed(dest, data):
    """Writes bytes to `dest` (making its folder) unless it already holds exactly them; True when written."""
    try:
        with open(dest, "rb") as f:
            if f.read() == data:
                return False
    except OSError:
        pass
    os.makedirs(os.path.dirname(dest) or ".", exist_ok=True)
    tmp = dest + ".tmp"
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, dest)
    return True
