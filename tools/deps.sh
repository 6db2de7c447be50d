#!/usr/bin/env bash
# Installs the Debian packages the project needs that are not there yet (sudo when not root).
#   bash tools/deps.sh [web] [browser] [bench] [lint]   web: the WebAssembly tool chain; browser:
#   Chromium for its tests; bench: what tools/bench.sh drives the window with; lint: the format
#   and clang-tidy checks
set -euo pipefail
packages=(cmake ninja-build g++ pkg-config libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libfontconfig-dev fonts-dejavu-core
          libbox2d-dev libcereal-dev nlohmann-json3-dev zlib1g-dev libgtest-dev libgmock-dev libbenchmark-dev
          xvfb xauth libgl1-mesa-dri libegl-mesa0 clang-14 libclang-rt-14-dev)
for extra in "$@"; do
  case "$extra" in
    web) packages+=(emscripten dpkg-dev python3 gzip) ;;
    browser) packages+=(chromium) ;;
    bench) packages+=(xdotool) ;;
    lint) packages+=(clang-format clang-tidy python3) ;;
    *) echo "deps.sh: unknown group $extra" >&2; exit 2 ;;
  esac
done
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
