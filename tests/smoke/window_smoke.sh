#!/usr/bin/env bash
# The app in a real window under Xvfb: a click reaches the demo's button (its counter changes on screen)
# and the window's picture is not blank; then the app itself starts, shows the map, and a mouse click on
# the front island opens its part. Exits 77 (skipped) where Xvfb or xdotool is missing.
# Usage: window_smoke.sh QUILLMERE FIXTURE_PACKAGES ASSETS OUT_DIR
set -euo pipefail
app=$1 packages=$2 assets=$3 out=$4
for tool in Xvfb xdotool ffmpeg; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed (scripts/setup installs it)"; exit 77; }
done
mkdir -p "$out"
exec 3< <(Xvfb -displayfd 1 -screen 0 1920x1080x24 -nolisten tcp 2>/dev/null & echo "pid $!"; wait)
read -r _ xvfb <&3
read -r display <&3
export DISPLAY=":$display"
app_pid=
cleanup() { [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null; kill "$xvfb" 2>/dev/null || true; }
trap cleanup EXIT

SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$app" --assets "$packages" --package demo --size 1920x1080 --input mouse \
  --data-dir :memory: >"$out/app.log" 2>&1 &
app_pid=$!
window=$(timeout 20 xdotool search --sync --name quillmere | head -n 1) || { echo "no window appeared"; cat "$out/app.log"; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$window")"
sleep 1

grab() { ffmpeg -loglevel error -y -f x11grab -video_size 1920x1080 -i "$DISPLAY+0,0" -frames:v 1 "$1"; }
grab "$out/before.png"
# The apple button of the demo scene is at stage (1260, 640); the stage is the window.
xdotool mousemove --window "$window" 1260 640 click 1
sleep 1
grab "$out/after.png"

python3 - "$out/before.png" "$out/after.png" <<'PY'
import subprocess, sys
def pixels(path):
    return subprocess.run(["ffmpeg", "-loglevel", "error", "-i", path, "-f", "rawvideo", "-pix_fmt", "rgb24", "-"],
                          check=True, capture_output=True).stdout
before, after = pixels(sys.argv[1]), pixels(sys.argv[2])
colours = len(set(before[i:i + 3] for i in range(0, len(before), 3 * 97)))
if colours < 5:
    sys.exit(f"the window looks blank ({colours} colours)")
# The counter under the button (stage 1060..1460, 880..960) changes from 0 to 1.
def region(buf):
    return b"".join(buf[(y * 1920 + 1060) * 3:(y * 1920 + 1460) * 3] for y in range(880, 960))
if region(before) == region(after):
    sys.exit("the click did not reach the button: the counter did not change")
print(f"window smoke: {colours} colours, the click changed the counter")
PY
kill "$app_pid" 2>/dev/null; wait "$app_pid" 2>/dev/null || true

# The app: launch screen, intro (skipped by a press), the map (its sea fills the bottom-left corner); a click on the front island
# (Animals) opens its carousel, and the corner is sea no more.
SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$app" --assets "$assets" --size 1920x1080 --ads none \
  --data-dir "$out/data" >"$out/app2.log" 2>&1 &
app_pid=$!
timeout 20 xdotool search --sync --name quillmere >/dev/null || { echo "no app window appeared"; cat "$out/app2.log"; exit 1; }
python3 - "$DISPLAY" "$out" <<'PY'
import subprocess, sys, time
display, out = sys.argv[1], sys.argv[2]
def corner(name):
    subprocess.run(["ffmpeg", "-loglevel", "error", "-y", "-f", "x11grab", "-video_size", "1920x1080", "-i",
                    display + "+0,0", "-frames:v", "1", f"{out}/{name}.png"], check=True)
    raw = subprocess.run(["ffmpeg", "-loglevel", "error", "-i", f"{out}/{name}.png", "-vf", "crop=1:1:100:900",
                          "-f", "rawvideo", "-pix_fmt", "rgb24", "-"], check=True, capture_output=True).stdout
    return tuple(raw[:3])
def sea(rgb):
    r, g, b = rgb
    return b > 180 and r < 140
def until(test, seconds, name, meanwhile=None):
    end = time.time() + seconds
    while time.time() < end:
        rgb = corner(name)
        if test(rgb):
            return rgb
        if meanwhile:
            meanwhile()
        time.sleep(1)
    sys.exit(f"{name}: gave up after {seconds} s (corner {rgb})")
# A press skips most of the intro (the sanitizer build draws slowly).
time.sleep(3)
subprocess.run(["xdotool", "mousemove", "960", "540", "click", "1"], check=True)
# A first start shows the daily-login page over the map: its close button (top right) takes it away.
until(sea, 100, "map", lambda: subprocess.run(["xdotool", "mousemove", "1710", "170", "click", "1"], check=True))
subprocess.run(["xdotool", "mousemove", "960", "980", "click", "1"], check=True)
rgb = until(lambda rgb: not sea(rgb), 20, "part")
print(f"app window smoke: the map came, and a click on the front island opened its part (corner {rgb})")
PY
