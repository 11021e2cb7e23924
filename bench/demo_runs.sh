#!/usr/bin/env bash
# Wall time of the demo scenario (tests/scenarios/demo.txt) over repeated headless runs of the app: min,
# median and max, and how many runs took longer than the stall limit (a run that waited out a load wait).
# Usage: bench/demo_runs.sh [RUNS [APP]] (defaults: 30 runs of build/release/quillmere)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-30}
app=${2:-build/release/quillmere}
script=tests/scenarios/demo.txt
stall_ms=2000
[ -x "$app" ] || { echo "build the app first ($app is missing)" >&2; exit 2; }
extra=$(head -n 1 "$script" | sed -n 's/^# quillmere: //p' | sed "s|@FIXTURES@|$PWD/tests/fixtures|g")
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
times=()
for ((i = 0; i < runs; i++)); do
  start=$(date +%s%N)
  # shellcheck disable=SC2086
  "$app" --headless --script "$script" --data-dir :memory: --shots "$out" $extra >/dev/null 2>&1 \
    || { echo "run $((i + 1)) failed" >&2; exit 1; }
  times+=($(( ($(date +%s%N) - start) / 1000000 )))
done
printf '%s\n' "${times[@]}" | sort -n | awk -v runs="$runs" -v stall="$stall_ms" -v app="$app" '
  { t[NR] = $1; if ($1 > stall) slow++ }
  END { printf "demo: %d runs of %s: min %d ms, median %d ms, max %d ms; %d over %d ms\n",
        runs, app, t[1], t[int((NR + 1) / 2)], t[NR], slow, stall }'
echo "  load average: $(cut -d' ' -f1-3 /proc/loadavg)"
