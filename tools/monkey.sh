#!/usr/bin/env bash
# Thousands of random taps, texts, back keys and drags on the real game under AddressSanitizer
# and UndefinedBehaviorSanitizer, in fresh data directories and across restarts. Any sanitizer
# report, crash or dead end fails. Usage: bash tools/monkey.sh [ACTIONS_PER_RUN] [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
actions="${1:-1500}"
runs="${2:-4}"
bash tools/deps.sh
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$(nproc)" --target pitchlife-script
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for ((run = 1; run <= runs; run++)); do
  data="$work/data$run"
  mkdir -p "$data"
  # A run plays, restarts (the save is read back) and plays on.
  printf 'monkey %s %s\nrestart\nmonkey %s %s\nstate\n' "$actions" "$run" "$actions" "$((run + 100))" >"$work/run$run.scn"
  if ! timeout 600 ./build/asan/pitchlife-script --data-dir "$data" --seed "$run" "$work/run$run.scn" \
      >"$work/out$run.txt" 2>&1; then
    echo "monkey run $run (seed $run) failed:"
    tail -n 40 "$work/out$run.txt"
    exit 1
  fi
  echo "monkey run $run: $((2 * actions)) actions, $(grep -o '"day":[0-9]*,"season":[0-9]*' "$work/out$run.txt" | head -n 1)"
done
