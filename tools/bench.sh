#!/usr/bin/env bash
# The window figures of the README's Speed section, side by side with a bare SDL2 window that
# clears and presents at 30 fps (540 x 960): the release build of the game as shipped and the
# reference, run interleaved under one Xvfb; each figure is the median of the rounds.
#   bash tools/bench.sh            BENCH_ROUNDS (5) rounds, BENCH_SECONDS (8) s per CPU sample
#   BENCH_GAME=/path/to/pitchlife  measures another build of the game (an older one, say)
#   BENCH_CORES=N                  the machine's cores, for the llvmpipe-on-N-threads row (2)
#   BENCH_ONLY=first               only the first frames (quick)
#   BENCH_ONLY=gl                  only the drag and the switching on GL, first frames left out
#   BENCH_REF=/path/to/pitchlife   with BENCH_ONLY=gl or first: also that build, interleaved, for a
#                                  before/after from one run
# The machine may be shared and noisy: read the ratios rather than the absolute times.
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${BENCH_ROUNDS:-5}
seconds=${BENCH_SECONDS:-8}
cores=${BENCH_CORES:-2} # the cores the machine really has (nproc may count a bigger host's)

bash tools/deps.sh bench
cmake --preset release >/dev/null
cmake --build --preset release -j2 --target pitchlife pitchlife-script bare-window stamp-launch present-stamp \
  >/dev/null
B=$PWD/build/release
game=${BENCH_GAME:-$B/pitchlife}
bare=$B/bench/bare-window
runner=$B/pitchlife-script
work=$(mktemp -d)
xvfb=""
cleanup() {
  if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1280x2048x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
DISPLAY=":$(cat "$work/display")"
export DISPLAY
unset SDL_VIDEODRIVER SDL_RENDER_DRIVER LP_NUM_THREADS

# The consent question answered, as at every start but the first; and a saved career, made
# through the game's own screens.
"$runner" --consent yes --data-dir "$work/consented" - >/dev/null <<<"frames 1"
"$runner" --consent yes --data-dir "$work/career" --seed 1 - >/dev/null <<'EOF'
frames 1
type NewGameScreen/nameInput Sam Striker
tap NewGameScreen/startNewGame
tap ChooseTeamScreen/teamEntryHolder/*[0]
tap ChooseTeamScreen/confirmSelection
tap MainScreen/nextDay
EOF
# Where the controls of the scrolling run stand, in reference pixels (the window shows half size).
"$runner" --consent yes --data-dir "$work/probe" --seed 1 - >"$work/rects" <<'EOF'
frames 1
rect NewGameScreen/nameInput
rect NewGameScreen/startNewGame
type NewGameScreen/nameInput Sam
tap NewGameScreen/startNewGame
rect ChooseTeamScreen/teamEntryHolderView
EOF
"$runner" --consent yes --data-dir "$work/probe2" --seed 1 - >>"$work/rects" <<'EOF'
frames 1
type NewGameScreen/nameInput Sam
tap NewGameScreen/startNewGame
tap ChooseTeamScreen/teamEntryHolder/*[0]
tap ChooseTeamScreen/confirmSelection
rect MainScreen/showLeagueScreen
tap MainScreen/showLeagueScreen
rect TableScreen/backButton
EOF
centre() { awk -v p="$1" '$1 == p { printf "%d %d", ($3 + $5 / 2) / 2, ($4 + $6 / 2) / 2 }' "$work/rects"; }
read -r name_x name_y <<<"$(centre NewGameScreen/nameInput)"
read -r find_x find_y <<<"$(centre NewGameScreen/startNewGame)"
read -r list_x list_y <<<"$(centre ChooseTeamScreen/teamEntryHolderView)"
read -r table_x table_y <<<"$(centre MainScreen/showLeagueScreen)"
read -r back_x back_y <<<"$(centre TableScreen/backButton)"

record() { echo "$2" >>"$work/fig.$1"; }
median() { sort -g "$work/fig.$1" | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
# CPU time of every thread of a process, in nanoseconds.
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { printf "%.0f\n", s }'; }
now_ns() { date +%s%N; }

# Milliseconds from launch to the return of the first drawn frame's present (the window's first
# frame for the bare window, which draws nothing else).
first_frame() {
  local fig=$1 any=$2
  shift 2
  rm -f "$work/stamp"
  env STAMP_OUT="$work/stamp" ${any:+STAMP_ANY=1} LD_PRELOAD="$B/bench/libpresent-stamp.so" \
    "$B/bench/stamp-launch" "$@" >/dev/null 2>&1 || true
  read -r ms blank _ renderer <"$work/stamp"
  record "$fig" "$ms"
  record "$fig.blank" "$blank"
}

# A build's three first frames (a fresh career, a saved one, a first start) as PREFIX.fresh,
# .saved and .consent; with a third word, each after a bare window's.
game_first_frames() {
  local prefix=$1 program=$2 bare_too=${3:-}
  [ -z "$bare_too" ] || first_frame bare.first 1 "$bare"
  rm -rf "$work/fresh" && cp -r "$work/consented" "$work/fresh"
  first_frame "$prefix.fresh" "" "$program" --data-dir "$work/fresh"
  [ -z "$bare_too" ] || first_frame bare.first 1 "$bare"
  rm -rf "$work/run" && cp -r "$work/career" "$work/run"
  first_frame "$prefix.saved" "" "$program" --data-dir "$work/run"
  [ -z "$bare_too" ] || first_frame bare.first 1 "$bare"
  rm -rf "$work/first" && mkdir "$work/first"
  first_frame "$prefix.consent" "" "$program" --data-dir "$work/first"
}

start() {
  "$@" >/dev/null 2>&1 &
  pid=$!
  wid=$(xdotool search --sync --pid "$pid" | head -1)
}
stop() {
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}
# Percent of one core used by $pid over the next $seconds.
sample_cpu() {
  local a t0 b t1
  a=$(cpu_ns "$pid")
  t0=$(now_ns)
  sleep "$seconds"
  b=$(cpu_ns "$pid")
  t1=$(now_ns)
  record "$1" "$(awk -v c=$((b - a)) -v t=$((t1 - t0)) 'BEGIN { printf "%.3f", 100 * c / t }')"
}
peak_rss() { record "$1" "$(awk '/^VmHWM/ { printf "%.1f", $2 / 1024 }' /proc/"$pid"/status)"; }
# Resident memory by what it belongs to, in MB.
rss_split() {
  awk '
    /^[0-9a-f]+-[0-9a-f]+ / { n = split($0, f, " "); name = (n >= 6) ? f[6] : "[anon]"; next }
    /^Rss:/ {
      g = "other libraries"
      if (name ~ /LLVM|_dri\.so|libgallium|libGL|libEGL|libglapi|libgbm|libdrm|libz3|libelf|libsensors|libedit|libxml2|libicu|libtinfo/) g = "GL driver (Mesa llvmpipe, LLVM)"
      else if (name ~ /libSDL2-2|libX|libxcb|libwayland|libxkbcommon|libdecor|libasound|libpulse|libsndfile|libdbus|libsystemd|libFLAC|libvorbis|libopus|libogg|libmpg123|libmp3lame|libsamplerate/) g = "SDL2, window system, audio libraries"
      else if (name ~ /libSDL2_ttf|libfreetype|libharfbuzz|libgraphite|libglib|libpcre2|libbrotli|libpng|libbz2|\.ttf$/) g = "text: SDL_ttf, FreeType, HarfBuzz, font files"
      else if (name ~ /libSDL2_image|libjpeg|libtiff|libwebp|libLerc|libjbig|libdeflate/) g = "SDL_image and its decoders"
      else if (name ~ /libstdc\+\+|libc\.so|libm\.so|libgcc_s|ld-linux|libpthread/) g = "C and C++ runtime"
      else if (name ~ /libbox2d/) g = "Box2D"
      else if (name ~ /\/pitchlife$|\/bare-window$/) g = "program code"
      else if (name ~ /^\[(anon|heap|stack)/ || name == "[anon]") g = "heap and anonymous memory"
      else if (name ~ /^\[/) g = "kernel-provided"
      kb[g] += $2
    }
    END { for (g in kb) printf "%s\t%.1f\n", g, kb[g] / 1024 }' /proc/"$pid"/smaps | sort >"$work/split.$1"
}

drag_args() {
  local args="mousemove --window $wid $list_x $list_y mousedown 1" k i
  for i in $(seq 0 $(((seconds + 3) * 60))); do
    k=$((i % 20))
    [ $k -gt 10 ] && k=$((20 - k))
    args="$args mousemove --window $wid $list_x $((list_y - k * 10)) sleep 0.016"
  done
  echo "$args mouseup 1"
}
# CPU while the offers list is dragged up and down, so every frame differs from the last.
scrolling() {
  local fig=$1
  shift
  rm -rf "$work/fresh" && cp -r "$work/consented" "$work/fresh"
  start "$@"
  sleep 1
  xdotool mousemove --window "$wid" "$name_x" "$name_y" click 1 sleep 0.3 type --delay 30 Sam
  xdotool mousemove --window "$wid" "$find_x" "$find_y" click 1 sleep 0.5
  # shellcheck disable=SC2046
  xdotool $(drag_args) &
  local mover=$!
  sleep 1
  sample_cpu "$fig"
  kill "$mover" 2>/dev/null || true
  wait "$mover" 2>/dev/null || true
  xdotool mouseup 1 2>/dev/null || true
  stop
}

# CPU while the main screen and the table take turns, a tap every frame: a new screen fades in
# every frame (a tap during a fade goes to the screen coming in).
switching() {
  local fig=$1 i args=""
  shift
  rm -rf "$work/run" && cp -r "$work/career" "$work/run"
  start "$@"
  sleep 1
  for i in $(seq 0 $(((seconds + 3) * 15))); do
    args="$args mousemove --window $wid $table_x $table_y click 1 sleep 0.033"
    args="$args mousemove --window $wid $back_x $back_y click 1 sleep 0.033"
  done
  # shellcheck disable=SC2086
  xdotool $args &
  local mover=$!
  sleep 1
  sample_cpu "$fig"
  kill "$mover" 2>/dev/null || true
  wait "$mover" 2>/dev/null || true
  stop
}

renderer=""
for round in $(seq "$rounds"); do
  echo "round $round of $rounds" >&2
  # First frames: a fresh data directory, then a saved career; cheap, so four of each.
  for _ in 1 2 3 4; do
    [ "${BENCH_ONLY:-}" = gl ] && break
    game_first_frames game "$game" 1
    if [ -n "${BENCH_REF:-}" ] && [ "${BENCH_ONLY:-}" = first ]; then game_first_frames ref "$BENCH_REF"; fi
  done
  gl_renderer=$renderer
  [ "${BENCH_ONLY:-}" = first ] && continue

  if [ "${BENCH_ONLY:-}" = gl ]; then
    scrolling game.gl "$game" --data-dir "$work/fresh"
    scrolling bare.gl "$bare"
    switching game.switch "$game" --data-dir "$work/run"
    switching bare.switch "$bare"
    if [ -n "${BENCH_REF:-}" ]; then
      scrolling ref.gl "$BENCH_REF" --data-dir "$work/fresh"
      switching ref.switch "$BENCH_REF" --data-dir "$work/run"
    fi
    continue
  fi

  # Idle on the main screen of a saved career.
  rm -rf "$work/run" && cp -r "$work/career" "$work/run"
  start "$game" --data-dir "$work/run"
  sleep 3 # past the local ad service's first loads
  sample_cpu game.idle
  peak_rss game.rss
  rss_split game
  stop
  start "$bare"
  sleep 2
  sample_cpu bare.idle
  peak_rss bare.rss
  rss_split bare
  stop
  start "$bare" --texture
  sleep 2
  peak_rss textured.rss
  rss_split textured
  stop

  scrolling game.gl "$game" --data-dir "$work/fresh"
  scrolling bare.gl "$bare"
  switching game.switch "$game" --data-dir "$work/run"
  switching bare.switch "$bare"
  # llvmpipe starts a thread per CPU it sees; on a small share of a big machine their wake-ups
  # swamp the drawing itself. With one per core of the machine the drawing shows.
  export LP_NUM_THREADS=$cores
  scrolling game.gl2 "$game" --data-dir "$work/fresh"
  scrolling bare.gl2 "$bare"
  unset LP_NUM_THREADS
  export SDL_RENDER_DRIVER=software
  scrolling game.sw "$game" --data-dir "$work/fresh"
  scrolling bare.sw "$bare"
  unset SDL_RENDER_DRIVER
done

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf (b > 0 ? "%.3g" : "-"), a / b }'; }
row() { # figure, unit, game key, bare key
  local g b
  g=$(median "$3")
  b=$(median "$4")
  printf "| %s | %s %s | %s %s | %s |\n" "$1" "$g" "$2" "$b" "$2" "$(ratio "$g" "$b")"
}
echo
echo "Medians of $rounds interleaved rounds, ${seconds} s per CPU sample, renderer $gl_renderer under Xvfb;"
echo "CPU in percent of one core."
echo
echo "| figure | Pitchlife | bare window | ratio |"
echo "|---|---|---|---|"
if [ "${BENCH_ONLY:-}" = gl ]; then
  row "CPU while the screen changes every frame, GL" % game.gl bare.gl
  row "CPU while the screen is switched every frame, GL" % game.switch bare.switch
  if [ -n "${BENCH_REF:-}" ]; then
    row "the drag, GL, reference build" % ref.gl bare.gl
    row "the switching, GL, reference build" % ref.switch bare.switch
  fi
  exit 0
fi
row "process start to first interactive frame, fresh career" ms game.fresh bare.first
row "process start to first interactive frame, saved career" ms game.saved bare.first
row "process start to first interactive frame, first start (consent)" ms game.consent bare.first
if [ "${BENCH_ONLY:-}" = first ]; then
  if [ -n "${BENCH_REF:-}" ]; then
    row "the same, fresh career, reference build" ms ref.fresh bare.first
    row "the same, saved career, reference build" ms ref.saved bare.first
    row "the same, first start (consent), reference build" ms ref.consent bare.first
  fi
  exit 0
fi
row "CPU while idle on the main screen" % game.idle bare.idle
row "CPU while the screen changes every frame, GL" % game.gl bare.gl
row "CPU while the screen is switched every frame, GL" % game.switch bare.switch
row "the same, llvmpipe on $cores threads" % game.gl2 bare.gl2
row "CPU while the screen changes every frame, software" % game.sw bare.sw
g=$(median game.rss)
b=$(median bare.rss)
printf "| peak RSS | %s MB | %s MB | %+.1f MB |\n" "$g" "$b" "$(awk -v a="$g" -v b="$b" 'BEGIN { print a - b }')"
t=$(median textured.rss)
echo
echo "The bare window drawing one small texture a frame peaks at $t MB ($(awk -v a="$g" -v b="$t" 'BEGIN { printf "%+.1f", a - b }') MB for the game):"
echo "the GL driver compiles its first shader then."
echo "Empty frames presented before the first drawn one: fresh $(median game.fresh.blank), saved $(median game.saved.blank)."
echo
echo "Resident memory of the last idle run, MB:"
echo
echo "| part | Pitchlife | bare window | bare window, one texture |"
echo "|---|---|---|---|"
join -t $'\t' -a 1 -a 2 -e 0 -o 0,1.2,2.2 "$work/split.game" "$work/split.bare" >"$work/split.two"
join -t $'\t' -a 1 -a 2 -e 0 -o 0,1.2,1.3,2.2 "$work/split.two" "$work/split.textured" |
  awk -F '\t' '{ printf "| %s | %s | %s | %s |\n", $1, $2, $3, $4 }'
