#!/usr/bin/env bash
# Runs every scene of bench/scenes/ (or the ones named) through scene_cost on the release build.
# A scene's first line "# quillmere: ARGS" adds arguments, as for the scenario tests; with @SERVER_URL@ or
# @SILENT_URL@ among them the scene runs beside the loopback server of tests/fixtures/server, as they do.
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
  serve=()
  [[ "$extra" == *@SERVER_URL@* || "$extra" == *@SILENT_URL@* ]] &&
    serve=(python3 tests/scenarios/serve_and_run.py tests/fixtures/server)
  # shellcheck disable=SC2086
  "${serve[@]}" "$bin" --headless --script "$s" --assets "$assets" --data-dir :memory: --shots build/release/bench-shots $extra 2>/dev/null \
    | grep -E '^[^ ].* frames  median' || echo "$s: failed" >&2
done
