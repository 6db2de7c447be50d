#!/usr/bin/env bash
# The format (clang-format --dry-run -Werror) and a small clang-tidy set (bugprone, performance;
# see .clang-tidy) over the whole tree. clang-tidy reads the compile commands of build/lint, a tree
# configured (never built) with clang and every program on: the game, tests, benches and fuzzers.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h')
clang-format --dry-run -Werror "${files[@]}"
echo "format: ${#files[@]} files clean"
# Configured every time, so a file added since the last run is in the list.
cmake -S . -B build/lint -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=Debug -DPITCHLIFE_TESTS=ON \
  -DPITCHLIFE_BENCH=ON -DPITCHLIFE_FUZZ=ON >/dev/null
run-clang-tidy -p build/lint -j "$(nproc)" -quiet -extra-arg=-Wno-unknown-warning-option "$(pwd)/(src|app|tests|bench|fuzz)/.*\.cpp" >build/tidy.log 2>&1 || {
  grep -E "(warning|error):" build/tidy.log | sort -u | head -n 60
  echo "clang-tidy found problems (full log: build/tidy.log)"
  exit 1
}
echo "clang-tidy: clean"
