#!/usr/bin/env bash
# Kills a saving game with SIGKILL at random moments, a few hundred times (KILLS, default 300),
# half of them with saves written by the game's writer thread, and after every kill checks that
# the save file is a whole career holding at least the last decision the game had seen reach the
# disk: a day, a season's end, a contract signed (the seasons are short, so that kills fall on
# those too). Meanwhile a reader copies savefile.gd over and over, slowly, as a backup would:
# every copy must be a whole save. Prints the counts; exits non-zero on any corrupt file, lost
# decision or torn copy. Runs in a minute or so.
set -euo pipefail
cd "$(dirname "$0")/.."
kills=${KILLS:-300}
preset=${PRESET:-debug}
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j2 --target save_kill_loop >/dev/null
bin="build/$preset/tests/save_kill_loop"
work=$(mktemp -d)
reader=
trap '[ -n "$reader" ] && kill "$reader" 2>/dev/null; rm -rf "$work"' EXIT
mkdir -p "$work/data"

# A season, its contract and its days as one number that grows with every decision:
# "decided S" < "signed S" < "saved S 1" < "saved S 2" < ... < "decided S+1".
progress() { echo $(($1 * 100000 + $2 * 2 + $3)); }
# The last line of the loop's output that says what reached the disk, as that number.
reached() {
  local line
  line=$(grep -aE '^(saved [0-9]+ [0-9]+|decided [0-9]+|signed [0-9]+)$' "$1" | tail -n 1 || true)
  set -- $line
  case "${1:-}" in
  saved) progress "$2" "$3" 1 ;;
  decided) progress "$2" 0 0 ;;
  signed) progress "$2" 0 1 ;;
  *) echo -1 ;;
  esac
}

"$bin" copy "$work/data" >"$work/copies" 2>&1 &
reader=$!

last=-1 corrupt=0 lost=0 saves=0 started=$(date +%s)
for ((i = 1; i <= kills; i++)); do
  mode=
  [ $((i % 2)) -eq 0 ] && mode=background
  "$bin" loop "$work/data" $mode >"$work/out" 2>&1 &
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
  saves=$((saves + $(grep -acE '^(saved|decided|signed) ' "$work/out" || true)))
  now=$(reached "$work/out")
  [ "$now" -ge 0 ] && last=$now
  [ "$last" -ge 0 ] || continue # killed before its first save
  if ! state=$("$bin" check "$work/data"); then
    corrupt=$((corrupt + 1))
    echo "kill $i: $state"
    continue
  fi
  read -r season day signed <<<"$state"
  if [ "$(progress "$season" "$day" "$signed")" -lt "$last" ]; then
    lost=$((lost + 1))
    echo "kill $i ($mode): the file holds season $season day $day (signed $signed), but a later decision had reached the disk"
  fi
  if compgen -G "$work/data/savefile.gd.damaged*" >/dev/null; then
    corrupt=$((corrupt + 1))
    echo "kill $i: a save was found damaged at start"
    rm -f "$work/data"/savefile.gd.damaged*
  fi
done
kill -TERM "$reader" 2>/dev/null || true
wait "$reader" 2>/dev/null || true
reader=
read -r _ copies _ torn <"$work/copies" || { copies=0 torn=0; }
echo "killtest: $kills kills over $saves saves in $(($(date +%s) - started)) s: $corrupt corrupt files, $lost lost decisions; $copies copies taken while saving, $torn torn"
[ "$corrupt" -eq 0 ] && [ "$lost" -eq 0 ] && [ "${torn:-1}" -eq 0 ] && [ "${copies:-0}" -gt 0 ]
