#!/usr/bin/env bash
# The web build.
#   bash tools/web.sh                               set-up, then builds build/web/ (a static bundle) and the node runner
#   bash tools/web.sh serve [--host H] [--port P]   serves build/web/ (127.0.0.1:8080 unless told)
#
# Set-up: Debian's emscripten, plus the Debian source packages of SDL2, SDL2_ttf, freetype,
# SDL2_image, Box2D and zlib built for WebAssembly into build/web-deps/ (once; a few minutes).
# emscripten's own ports download their sources at build time, which this build never does.
# JOBS=N sets the parallel jobs (default: all cores).
# build/web-deps/ is a link to a folder every clone on the machine shares (PITCHLIFE_WEB_DEPS,
# by default ~/.cache/pitchlife/web-deps): a fresh clone builds none of the libraries again
# unless their sources, their options or emscripten changed. A build/web-deps/ folder of its
# own (an older clone's) is used as it stands.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
if [ ! -e build/web-deps ] && [ "${1:-}" != serve ]; then
  shared=${PITCHLIFE_WEB_DEPS:-${XDG_CACHE_HOME:-$HOME/.cache}/pitchlife/web-deps}
  mkdir -p "$shared" build
  ln -s "$shared" build/web-deps
fi
# Its real path, which the libraries' own files record.
deps=$(cd build/web-deps 2>/dev/null && pwd -P || echo "$root/build/web-deps")
prefix=$deps/prefix
jobs=${JOBS:-$(nproc)}

if [ "${1:-}" = serve ]; then
  shift
  if [ ! -f build/web/index.html ]; then
    echo "build/web/ is not built yet: run bash tools/web.sh first" >&2
    exit 1
  fi
  exec node tools/serve.mjs --dir build/web "$@"
fi
if [ $# -gt 0 ]; then
  echo "usage: bash tools/web.sh [serve [--host H] [--port P]]" >&2
  exit 2
fi

bash tools/deps.sh web
# One set-up at a time in the shared folder; the game's build below runs unlocked.
mkdir -p "$deps"
exec 9>"$deps/.lock"
flock 9

# Debian's emscripten ships a frozen, read-only library cache: work on a copy of it.
export EM_CACHE=$deps/emcache EM_FROZEN_CACHE= NODE_PATH=/usr/share/nodejs
emver=$(tr -d '"\n' </usr/share/emscripten/emscripten-version.txt)
if [ "$(cat "$EM_CACHE/.copied" 2>/dev/null)" != "$emver" ]; then
  rm -rf "$EM_CACHE" "$deps/stamps"
  mkdir -p "$EM_CACHE"
  cp -a /usr/share/emscripten/cache/. "$EM_CACHE/"
  echo "$emver" >"$EM_CACHE/.copied"
fi

# --- sources, through a private apt state (the machine's own apt set-up is left alone) ---
sources=(libsdl2 libsdl2-ttf freetype libsdl2-image box2d zlib)
fetch_sources() {
  local apt=$deps/apt
  mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$apt/parts" "$apt/prefs"
  # deb-src lines for the Debian archive and suites this machine installs from. The security
  # archive serves no sources, so its fixes come in with the main archive's point releases.
  python3 - "$apt/sources.list" <<'EOF'
import glob, os, re, sys
entries = []
def add(uri, suites, comps, signed):
    if re.search(r"/debian/?$", uri):
        entries.append((uri.rstrip("/"), suites, comps, signed))
for path in ["/etc/apt/sources.list"] + sorted(glob.glob("/etc/apt/sources.list.d/*.list")):
    if not os.path.exists(path):
        continue
    for line in open(path):
        line = line.split("#", 1)[0].strip()
        m = re.match(r"deb\s+(\[[^\]]*\]\s+)?(\S+)\s+(\S+)\s+(.+)", line)
        if m:
            opts = m.group(1) or ""
            s = re.search(r"signed-by=(\S+?)\]?(\s|$)", opts)
            add(m.group(2), [m.group(3)], m.group(4).split(), s.group(1) if s else None)
for path in sorted(glob.glob("/etc/apt/sources.list.d/*.sources")):
    for stanza in re.split(r"\n\s*\n", open(path).read()):
        f = {}
        for line in stanza.splitlines():
            if line.startswith("#") or ":" not in line:
                continue
            k, v = line.split(":", 1)
            f[k.strip().lower()] = v.strip()
        if "deb" not in f.get("types", "").split() or f.get("enabled", "yes") == "no":
            continue
        for uri in f.get("uris", "").split():
            add(uri, f.get("suites", "").split(), f.get("components", "main").split(), f.get("signed-by"))
if not entries:
    codename = "bookworm"
    for line in open("/etc/os-release"):
        if line.startswith("VERSION_CODENAME="):
            codename = line.split("=", 1)[1].strip().strip('"') or codename
    entries.append(("http://deb.debian.org/debian", [codename], ["main"], None))
with open(sys.argv[1], "w") as out:
    for uri, suites, comps, signed in entries:
        opt = f"[signed-by={signed}] " if signed and signed.startswith("/") else ""
        for suite in suites:
            out.write(f"deb-src {opt}{uri} {suite} {' '.join(comps)}\n")
EOF
  local opts=(-o "Dir::Etc::SourceList=$apt/sources.list" -o "Dir::Etc::SourceParts=$apt/parts"
              -o "Dir::Etc::PreferencesParts=$apt/prefs" -o "Dir::State::Lists=$apt/lists"
              -o "Dir::Cache=$apt/cache")
  # As root apt would hand the downloads to its own user, who cannot write these folders.
  [ "$(id -u)" -ne 0 ] || opts+=(-o "APT::Sandbox::User=root")
  apt-get "${opts[@]}" -qq update
  rm -rf "$deps/src"
  mkdir -p "$deps/src"
  (cd "$deps/src" && apt-get "${opts[@]}" -qq --download-only source "${sources[@]}" &&
   for dsc in *.dsc; do dpkg-source --no-check -x "$dsc" >/dev/null; done)
  echo "${sources[*]}" >"$deps/src/.fetched"
}
# Fetched again when the list grew since the last time.
[ "$(cat "$deps/src/.fetched" 2>/dev/null)" = "${sources[*]}" ] || fetch_sources

srcdir() { # the unpacked folder of a source package
  local d
  d=$(find "$deps/src" -maxdepth 1 -type d -name "$1-[0-9]*" | sort | tail -1)
  [ -n "$d" ] || { echo "no source of $1 in $deps/src" >&2; exit 1; }
  echo "$d"
}

# --- the libraries, each built once into the prefix ---
common=(-DCMAKE_BUILD_TYPE=MinSizeRel -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix"
        -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF)
build_lib() { # name, source package (or folder), cmake options...
  local name=$1 pkg=$2
  shift 2
  local src=$pkg
  [ -d "$src" ] || src=$(srcdir "$pkg")
  # Built again only when its sources, its options or emscripten changed (the clone's own path
  # left out, so that another clone's build counts).
  local what="$src $* emscripten $emver"
  what=${what//$root/.}
  [ "$(cat "$deps/stamps/$name" 2>/dev/null)" = "$what" ] && return 0
  echo "Building $name for the web (once)"
  rm -rf "$deps/build/$name"
  emcmake cmake -S "$src" -B "$deps/build/$name" "${common[@]}" "$@" >"$deps/$name.log" 2>&1 &&
    cmake --build "$deps/build/$name" -j "$jobs" >>"$deps/$name.log" 2>&1 &&
    cmake --install "$deps/build/$name" >>"$deps/$name.log" 2>&1 ||
    { tail -30 "$deps/$name.log"; echo "building $name failed; see $deps/$name.log" >&2; exit 1; }
  mkdir -p "$deps/stamps"
  echo "$what" >"$deps/stamps/$name"
}
# The game needs video, events, rendering, timers, audio (the page's Web Audio) and the file
# system; no joysticks.
# SDL's configure runs some 300 checks of the C library, a link each: five minutes here. Their
# results for this SDL and this emscripten are kept in tools/web-checks/ and given to it.
sdl_src=$(srcdir libsdl2)
checks=tools/web-checks/$(basename "$sdl_src")-emscripten-$emver.cmake
sdl_checks=()
[ -f "$checks" ] && sdl_checks=(-C "$root/$checks")
build_lib sdl2 "$sdl_src" "${sdl_checks[@]}" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_AUDIO=ON \
  -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF
if [ ! -f "$checks" ]; then
  mkdir -p "$(dirname "$checks")"
  { echo "# SDL's configure checks for $(basename "$sdl_src") under emscripten, as tools/web.sh found them."
    grep -E '^(HAVE_|LIBC_|COMPILER_|HAS_|STDC_)[A-Za-z0-9_]*:INTERNAL=' "$deps/build/sdl2/CMakeCache.txt" |
      sed -E 's/^([^:]+):INTERNAL=(.*)$/set(\1 "\2" CACHE INTERNAL "")/'
  } >"$checks"
  echo "Wrote $checks: commit it, and the next set-up skips SDL's checks."
fi
# zlib: the save file's checksum, and freetype's compressed fonts (one zlib, not two: with its
# own copy switched on instead, freetype's would clash with this one). Debian's zlib sources
# build with their own configure, not CMake (whose file asks for a Windows resource the Debian
# sources leave out): the library's C files are few, so they are compiled here as they are.
build_zlib() {
  local src what
  src=$(srcdir zlib)
  what="$src emscripten $emver"
  [ "$(cat "$deps/stamps/zlib" 2>/dev/null)" = "$what" ] && return 0
  echo "Building zlib for the web (once)"
  rm -rf "$deps/build/zlib"
  mkdir -p "$deps/build/zlib" "$prefix/lib" "$prefix/include"
  # zconf.h comes from its template, as zlib's configure makes it.
  cp "$src/zconf.h.in" "$deps/build/zlib/zconf.h"
  (cd "$deps/build/zlib" &&
   for c in "$src"/*.c; do emcc -Os -I. -DHAVE_UNISTD_H -c "$c" -o "$(basename "$c" .c).o" || exit 1; done &&
   emar rcs "$prefix/lib/libz.a" ./*.o) >"$deps/zlib.log" 2>&1 ||
    { tail -30 "$deps/zlib.log"; echo "building zlib failed; see $deps/zlib.log" >&2; exit 1; }
  cp "$src/zlib.h" "$deps/build/zlib/zconf.h" "$prefix/include/"
  mkdir -p "$deps/stamps"
  echo "$what" >"$deps/stamps/zlib"
}
build_zlib
build_lib freetype freetype -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
build_lib sdl2_ttf libsdl2-ttf -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
# stb_image reads and miniz writes PNG inside SDL2_image itself: no libpng or libjpeg.
build_lib sdl2_image libsdl2-image -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF \
  -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF \
  -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_SVG=OFF
build_lib box2d box2d -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF
# GoogleTest from libgtest-dev's sources, so the unit suites run under node too; it throws and
# catches, so with WebAssembly's own exceptions, as the game (CMakeLists.txt).
build_lib googletest /usr/src/googletest -Dgtest_disable_pthreads=ON -DCMAKE_CXX_FLAGS=-fwasm-exceptions
# Its installed config still asks for libjpeg and libpng, which the stb build does not use.
grep -q '^if(SDL2IMAGE_JPG AND NOT SDL2IMAGE_VENDORED' "$prefix/lib/cmake/SDL2_image/SDL2_imageConfig.cmake" &&
  sed -i 's/^if(SDL2IMAGE_\(JPG\|PNG\) AND NOT SDL2IMAGE_VENDORED/if(SDL2IMAGE_\1 AND NOT SDL2IMAGE_BACKEND_STB AND NOT SDL2IMAGE_VENDORED/' \
  "$prefix/lib/cmake/SDL2_image/SDL2_imageConfig.cmake"

# cereal and nlohmann/json are headers only: take the installed -dev packages' headers. Their
# own package files are for this machine (cereal's refuses a 32-bit target), so write small ones.
header_lib() { # name, target, header folder
  # Copied with their times, and rewritten only when changed, so nothing rebuilds for nothing.
  if ! diff -rq "/usr/include/$3" "$prefix/include/$3" >/dev/null 2>&1; then
    mkdir -p "$prefix/include"
    rm -rf "$prefix/include/$3"
    cp -a "/usr/include/$3" "$prefix/include/$3"
  fi
  local config="$prefix/lib/cmake/$1/$1Config.cmake"
  mkdir -p "$(dirname "$config")"
  cat >"$config.new" <<EOF
if(NOT TARGET $2)
  add_library($2 INTERFACE IMPORTED)
  set_target_properties($2 PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "\${CMAKE_CURRENT_LIST_DIR}/../../../include")
endif()
EOF
  if cmp -s "$config.new" "$config"; then rm "$config.new"; else mv "$config.new" "$config"; fi
}
header_lib cereal cereal::cereal cereal
header_lib nlohmann_json nlohmann_json::nlohmann_json nlohmann

flock -u 9

# --- the game: the page (pitchlife) and the node runner (pitchlife-script) ---
cmake --preset web >/dev/null
cmake --build --preset web -j "$jobs"

# app/web/bundle.mjs (run by the build) printed the bundle's weight.
echo "Built build/web/: index.html, pitchlife.<digest>.js/.wasm/.data, sw.js, the manifest and icons"
echo "Serve it with: bash tools/web.sh serve"
