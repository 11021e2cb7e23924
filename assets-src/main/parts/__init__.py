"""Areas of the app that add symbols to the main package: each module here has
`add(package, twemoji_dir) -> list of error texts` and is run in name order."""
import importlib
import os
import pkgutil

HERE = os.path.dirname(os.path.abspath(__file__))


def modules():
    names = sorted(m.name for m in pkgutil.iter_modules([HERE]))
    return [importlib.import_module(f"{__name__}.{name}") for name in names]
