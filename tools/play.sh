#!/usr/bin/env bash
# Set-up, build and start the game in its window. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target pitchlife pitchlife-script
exec ./build/release/pitchlife "$@"
