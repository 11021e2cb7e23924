#!/usr/bin/env bash
# Runs every scene of bench/scenes/ (or the ones named) through scene_cost on the release build, on the CPU
# path (the default), the GPU path or both, and prints each measured span's median and dearest frame.
# A scene's first line "# quillmere: ARGS" adds arguments, as for the scenario tests; with @SERVER_URL@ or
# @SILENT_URL@ among them the scene runs beside the loopback server of tests/fixtures/server, as they do.
# Usage: bench/scenes.sh [--path cpu|gpu|both] [SCENE.txt ...]
set -euo pipefail
cd "$(dirname "$0")/.."
bin=build/release/bench/scene_cost
assets=build/release/assets
paths=(cpu)
if [ "${1:-}" = --path ]; then
  case "${2:-}" in
    cpu|gpu) paths=("$2") ;;
    both) paths=(cpu gpu) ;;
    *) echo "usage: bench/scenes.sh [--path cpu|gpu|both] [SCENE.txt ...]" >&2; exit 2 ;;
  esac
  shift 2
fi
[ -x "$bin" ] || { echo "build the release preset first (cmake --build --preset release)" >&2; exit 2; }
scenes=("$@")
[ ${#scenes[@]} -gt 0 ] || scenes=(bench/scenes/*.txt)
for s in "${scenes[@]}"; do
  extra=$(head -n 1 "$s" | sed -n 's/^# quillmere: //p')
  serve=()
  [[ "$extra" == *@SERVER_URL@* || "$extra" == *@SILENT_URL@* ]] &&
    serve=(python3 tests/scenarios/serve_and_run.py tests/fixtures/server)
  for p in "${paths[@]}"; do
    # shellcheck disable=SC2086
    "${serve[@]}" "$bin" --path "$p" --headless --script "$s" --assets "$assets" --data-dir :memory: \
        --shots build/release/bench-shots $extra 2>/dev/null \
      | grep -E '^[^ ].* frames  median|^  .* dearest is frame|^    (rasterised:|frame [0-9])' || echo "$s ($p): failed" >&2
  done
done
