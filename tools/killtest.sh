#!/usr/bin/env bash
# Kills a saving game with SIGKILL at random moments, a few hundred times (KILLS, default 300),
# and after every kill checks that the save file is a whole career that holds at least the last
# day the game had reported saved. Prints the counts; exits non-zero on any corrupt file or
# lost day. Runs in a minute or so.
set -euo pipefail
cd "$(dirname "$0")/.."
kills=${KILLS:-300}
preset=${PRESET:-debug}
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j2 --target save_kill_loop >/dev/null
bin="build/$preset/tests/save_kill_loop"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Seasons and days as one number that grows with every save.
progress() { echo $(($1 * 1000 + $2)); }

last=-1 corrupt=0 lost=0 saves=0 started=$(date +%s)
for ((i = 1; i <= kills; i++)); do
  "$bin" loop "$work/data" >"$work/out" 2>&1 &
  pid=$!
  # Somewhere from 5 to 100 ms in: at start-up, in the middle of a write, a flush or a rename.
  sleep "0.$(printf '%03d' $((RANDOM % 96 + 5)))"
  kill -KILL "$pid" 2>/dev/null || true
  status=0
  wait "$pid" 2>/dev/null || status=$?
  if [ "$status" -ne 137 ]; then
    echo "kill $i: the loop stopped by itself ($status):"
    cat "$work/out"
    exit 1
  fi
  # The last whole line is the last save that returned before the kill.
  reported=$(grep -a '^saved [0-9]* [0-9]*$' "$work/out" | tail -n 1 || true)
  saves=$((saves + $(grep -ac '^saved ' "$work/out" || true)))
  if [ -n "$reported" ]; then
    read -r _ season day <<<"$reported"
    last=$(progress "$season" "$day")
  fi
  [ "$last" -ge 0 ] || continue # killed before its first save
  if ! state=$("$bin" check "$work/data"); then
    corrupt=$((corrupt + 1))
    echo "kill $i: $state"
    continue
  fi
  read -r season day <<<"$state"
  if [ "$(progress "$season" "$day")" -lt "$last" ]; then
    lost=$((lost + 1))
    echo "kill $i: the file holds season $season day $day, but a later save had returned"
  fi
  if compgen -G "$work/data/savefile.gd.damaged*" >/dev/null; then
    corrupt=$((corrupt + 1))
    echo "kill $i: a save was found damaged at start"
    rm -f "$work/data"/savefile.gd.damaged*
  fi
done
echo "killtest: $kills kills over $saves saves in $(($(date +%s) - started)) s: $corrupt corrupt files, $lost lost days"
[ "$corrupt" -eq 0 ] && [ "$lost" -eq 0 ]
