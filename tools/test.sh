#!/usr/bin/env bash
# Set-up, build and run the whole test suite (unit, scene and scenario tests).
#   bash tools/test.sh [debug|asan|web]
# web: the WebAssembly build (tools/web.sh), its suites and scenarios under node, then the page
# played by touches in headless Chromium (tests/web/), and its speed audited (tests/web/audit.mjs).
set -euo pipefail
cd "$(dirname "$0")/.."
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
preset="${1:-debug}"
if [ "$preset" = web ]; then
  bash tools/web.sh
  bash tools/deps.sh browser
  ctest --preset web
  (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
  node --test --test-concurrency=1 tests/web/*.test.mjs
  # The mobile audit and the first frame: prints the figures, and fails on those below target
  # (PITCHLIFE_AUDIT_STRICT=0 only prints them).
  node tests/web/audit.mjs
  exit 0
fi
bash tools/deps.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)"
ctest --preset "$preset"
