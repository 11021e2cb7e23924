#!/usr/bin/env bash
# The windowed bench (bench/window_run) on the release build, in a 1920x1080 window under Xvfb: launch to
# the map, frames per second per scene, resident memory over time. The app's log goes to
# build/release/window_run.log, each scene's last frame to build/release/bench-shots/window/. Extra arguments
# go to the app.
# Usage: bench/window.sh [QUILLMERE-FLAGS ...]
set -euo pipefail
cd "$(dirname "$0")/.."
bin=build/release/bench/window_run
[ -x "$bin" ] || { echo "build the release preset first (cmake --build --preset release)" >&2; exit 2; }
command -v xvfb-run >/dev/null || { echo "xvfb-run is missing (scripts/setup installs it)" >&2; exit 2; }
SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" \
  "$bin" --assets build/release/assets --size 1920x1080 --data-dir :memory: --input touch \
  --shots build/release/bench-shots/window "$@" \
  2>build/release/window_run.log
