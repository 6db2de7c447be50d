#!/usr/bin/env bash
# The format (clang-format --dry-run -Werror) and a small clang-tidy set (bugprone, performance;
# see .clang-tidy) over the whole tree. Needs a configured debug build for compile_commands.json.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h')
clang-format --dry-run -Werror "${files[@]}"
echo "format: ${#files[@]} files clean"
[ -f build/debug/compile_commands.json ] || cmake --preset debug >/dev/null
run-clang-tidy -p build/debug -j "$(nproc)" -quiet -extra-arg=-Wno-unknown-warning-option "$(pwd)/(src|app|tests|bench)/.*\.cpp" >build/tidy.log 2>&1 || {
  grep -E "(warning|error):" build/tidy.log | sort -u | head -n 60
  echo "clang-tidy found problems (full log: build/tidy.log)"
  exit 1
}
echo "clang-tidy: clean"
