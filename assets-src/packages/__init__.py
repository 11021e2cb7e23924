"""Packages of their own (one clip package per game, the letters, the intro...): each module here has
`build(assets_root, context) -> list of error texts` and is run in name order. `context` holds `cache` (the
JobCache for generated files), `twemoji` (the Twemoji SVG folder) and `workers`."""
import importlib
import os
import pkgutil

HERE = os.path.dirname(os.path.abspath(__file__))


def modules():
    names = sorted(m.name for m in pkgutil.iter_modules([HERE]))
    return [importlib.import_module(f"{__name__}.{name}") for name in names]
