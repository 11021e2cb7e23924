#!/usr/bin/env python3
"""Builds every asset package into an assets folder: the sound library and the app's main package.

Usage: build.py --out ASSETS_DIR --twemoji TWEMOJI_SVG_DIR [--jobs N]
Generated files are remade only when their recipe or inputs changed (keys in ASSETS_DIR/.state.json).
Exits 1, after printing every problem, when anything could not be made.
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from pkglib import JobCache, PackageError  # noqa: E402
from sound import library  # noqa: E402
from main import package as main_package  # noqa: E402
import packages  # noqa: E402

STATE_FILE = ".state.json"


def main(argv):
    parser = argparse.ArgumentParser(description="Builds the asset packages.")
    parser.add_argument("--out", required=True, help="the assets folder to fill")
    parser.add_argument("--twemoji", required=True, help="the folder of the Twemoji SVG files")
    parser.add_argument("--jobs", type=int, default=0, help="parallel tool runs and tool threads in all (default: one per core)")
    args = parser.parse_args(argv)

    out = os.path.abspath(args.out)
    os.makedirs(out, exist_ok=True)
    cache = JobCache(os.path.join(out, STATE_FILE))
    errors = []
    try:
        errors += library.build(out, cache, workers=args.jobs or None)
    except (library.TableError, PackageError) as problem:
        errors.append(str(problem))
    try:
        errors += main_package.build(out, args.twemoji)
    except (main_package.TableError, PackageError) as problem:
        errors.append(str(problem))
    context = {"cache": cache, "twemoji": args.twemoji, "workers": args.jobs or None}
    for module in packages.modules():
        try:
            errors += module.build(out, context) or []
        except PackageError as problem:
            errors.append(f"{module.__name__}: {problem}")
    for problem in errors:
        print(f"assets: error: {problem}", file=sys.stderr)
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
