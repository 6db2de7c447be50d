#!/usr/bin/env bash
# Set-up, build and run the whole test suite (unit, scene and scenario tests).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
preset="${1:-debug}"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)"
ctest --preset "$preset"
