#!/bin/sh
# Builds the fuzzers with the fuzz preset and runs them for about a minute in all on copies of
# the committed seeds: the loader (FUZZ_SECONDS, default 45) and a loaded career played through
# a match day and a season's end (FUZZ_SEASON_SECONDS, default 15). Exits non-zero on a crash,
# a hang, or memory beyond the limits: no single allocation may reach 16 MB (a crafted file of
# 4 MiB once made the loader ask for some 370 MB; the fuzzer's padded inputs of 1 MiB would make
# such a loader ask for 32 MB at once), and the whole process stays under 512 MB. A season end
# must finish within 2 s an input whatever the file held (clubs of any strength once took more
# than a minute).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
# A name with a letter the game's fonts lack asks fontconfig for a face (the loader warns of
# undrawable names); what fontconfig keeps of that is its own, not the game's.
export LSAN_OPTIONS="suppressions=$root/fuzz/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target fuzz_load fuzz_season -j4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/load" "$work/season"
cp fuzz/corpus/* "$work/load/"
cp fuzz/corpus/* "$work/season/"
seconds=${FUZZ_SECONDS:-45}
./build/fuzz/fuzz/fuzz_load "$work/load" -max_total_time="$seconds" -malloc_limit_mb=16 -rss_limit_mb=512 -timeout=10 \
    -artifact_prefix="$root/build/fuzz/" -print_final_stats=1
season_seconds=${FUZZ_SEASON_SECONDS:-15}
./build/fuzz/fuzz/fuzz_season "$work/season" -max_total_time="$season_seconds" -malloc_limit_mb=64 -rss_limit_mb=512 \
    -timeout=2 -artifact_prefix="$root/build/fuzz/season-" -print_final_stats=1
