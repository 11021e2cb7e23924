#!/usr/bin/env bash
# Runs every scene of bench/scenes/ (or the ones named) through scene_cost on the release build.
# A scene's first line "# quillmere: ARGS" adds arguments, as for the scenario tests.
# Usage: bench/scenes.sh [SCENE.txt ...]
set -euo pipefail
cd "$(dirname "$0")/.."
bin=build/release/bench/scene_cost
assets=build/release/assets
[ -x "$bin" ] || { echo "build the release preset first (cmake --build --preset release)" >&2; exit 2; }
scenes=("$@")
[ ${#scenes[@]} -gt 0 ] || scenes=(bench/scenes/*.txt)
for s in "${scenes[@]}"; do
  extra=$(head -n 1 "$s" | sed -n 's/^# quillmere: //p')
  # shellcheck disable=SC2086
  "$bin" --headless --script "$s" --assets "$assets" --data-dir :memory: --shots build/release/bench-shots $extra 2>/dev/null \
    | grep -E '^[^ ].* frames  median' || echo "$s: failed" >&2
done
