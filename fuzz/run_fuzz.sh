#!/bin/sh
# Builds the loader fuzzer with the fuzz preset and runs it for about a minute on a copy of
# the committed seeds. Exits non-zero on a crash, a hang, or memory beyond the limits: no
# single allocation may reach 16 MB (a crafted file of 4 MiB once made the loader ask for
# some 370 MB; the fuzzer's padded inputs of 1 MiB would make such a loader ask for 32 MB at
# once), and the whole process stays under 512 MB.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target fuzz_load
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp fuzz/corpus/* "$work/"
seconds=${FUZZ_SECONDS:-60}
./build/fuzz/fuzz/fuzz_load "$work" -max_total_time="$seconds" -malloc_limit_mb=16 -rss_limit_mb=512 -timeout=10 \
    -artifact_prefix="$root/build/fuzz/" -print_final_stats=1
