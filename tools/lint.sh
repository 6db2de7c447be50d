#!/usr/bin/env bash
# The format (clang-format --dry-run -Werror) and a small clang-tidy set (bugprone, performance;
# see .clang-tidy) over the whole tree. clang-tidy reads the compile commands of build/lint, a tree
# configured (never built) with clang and every program on: the game, tests, benches and fuzzers.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh lint
mapfile -t files < <(git ls-files '*.cpp' '*.h')
clang-format --dry-run -Werror "${files[@]}"
echo "format: ${#files[@]} files clean"
# Configured every time, so a file added since the last run is in the list.
cmake -S . -B build/lint -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=Debug -DPITCHLIFE_TESTS=ON \
  -DPITCHLIFE_BENCH=ON -DPITCHLIFE_FUZZ=ON >/dev/null
# A unit checked clean before, byte for byte as preprocessed, is not checked again
# (tools/tidy_cache.py; PITCHLIFE_TIDY_CACHE=0 checks them all).
pending=$(python3 tools/tidy_cache.py pending build/lint "$(pwd)")
units=()
[ -z "$pending" ] || mapfile -t units <<<"$pending"
if [ "${#units[@]}" -eq 0 ]; then
  echo "clang-tidy: clean"
  exit 0
fi
run-clang-tidy -p build/lint -j "$(nproc)" -quiet -extra-arg=-Wno-unknown-warning-option "${units[@]}" >build/tidy.log 2>&1 || {
  grep -E "(warning|error):" build/tidy.log | sort -u | head -n 60
  echo "clang-tidy found problems (full log: build/tidy.log)"
  exit 1
}
python3 tools/tidy_cache.py record build/lint
echo "clang-tidy: clean"
