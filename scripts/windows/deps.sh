#!/usr/bin/env bash
# Builds the libraries the Windows build needs from Debian's own source
# packages, with the MinGW-w64 cross compiler, into one prefix in a cache
# outside the checkout, and prints that prefix. The prefix is named by a key
# of the sources' versions, the compiler's and this recipe's, so it is built
# again only when one of them changes or when it is missing.
#   SDL2, FreeType, HarfBuzz, SDL2_ttf: the game's DLLs (SDL2_ttf shapes
#     text with HarfBuzz, as Debian's does: the same fonts then draw the
#     same pixels as on Linux)
#   zlib, libpng, GoogleTest: static, for the tests only
set -euo pipefail
# Read whole before it runs: the file may change while it builds.
{
here=$(cd "$(dirname "$0")" && pwd)
toolchain="$here/../../cmake/toolchain-mingw-w64.cmake"
CACHE_ROOT=${VANTREL_WINDOWS_CACHE:-/var/cache/vantrel2-windows}
JOBS=$(nproc)

# name of the source package, then the binary package whose candidate
# version names the source's
SOURCES=(
  "libsdl2 libsdl2-2.0-0"
  "freetype libfreetype6"
  "harfbuzz libharfbuzz0b"
  "libsdl2-ttf libsdl2-ttf-2.0-0"
  "zlib zlib1g"
  "libpng1.6 libpng16-16"
)

candidate() {  # the version apt would install of a binary package, less a binNMU suffix
  apt-cache policy "$1" | sed -nE 's/^ *Candidate: (.*)$/\1/p' | sed -E 's/\+b[0-9]+$//'
}

key_text() {
  local s
  for s in "${SOURCES[@]}"; do
    set -- $s
    echo "$1 $(candidate "$2")"
  done
  echo "googletest $(dpkg-query -W -f='${Version}' googletest)"
  echo "compiler $(dpkg-query -W -f='${Version}' g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev | tr '\n' ' ')"
  echo "recipe $(cat "$0" "$toolchain" | sha256sum | cut -c1-16)"
}

key=$(key_text | sha256sum | cut -c1-16)
prefix="$CACHE_ROOT/$key"
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

mkdir -p "$CACHE_ROOT"
exec 9>"$CACHE_ROOT/.lock"
flock 9  # another build of the same key may be under way: wait for it
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

# apt-get source needs deb-src lines: mirror the deb ones of this release
# (its own suites, not third-party ones) into a file of our own.
ensure_deb_src() {
  local list=/etc/apt/sources.list.d/vantrel2-deb-src.sources
  local codename
  codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
  if [ ! -f "$list" ]; then
    {
      # deb822 stanzas whose Types hold "deb" and whose Suites are this release's
      for f in /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] && [ "$f" != "$list" ] || continue
        awk -v rel="$codename" '
          function flush() {
            if (stanza != "" && deb && ours) { sub(/Types:[^\n]*/, "Types: deb-src", stanza); printf "%s\n", stanza }
            stanza = ""; deb = 0; ours = 0
          }
          /^[[:space:]]*$/ { flush(); next }
          /^Types:/ { if ($0 ~ /(^|[ \t])deb([ \t]|$)/) deb = 1 }
          /^Suites:/ { for (i = 2; i <= NF; i++) if ($i == rel || index($i, rel "-") == 1) ours = 1 }
          { stanza = stanza $0 "\n" }
          END { flush() }' "$f"
      done
      # one-line lists
      for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$f" ] || continue
        awk -v rel="$codename" '$1 == "deb" {
            for (i = 2; i <= NF; i++) if ($i == rel || index($i, rel "-") == 1) {
              $1 = "Types: deb-src\nURIs:"; print; print ""; break }
          }' "$f" | sed -E 's/^(URIs: [^ ]+) ([^ ]+) (.*)$/\1\nSuites: \2\nComponents: \3/'
      done
    } >"$list.tmp"
    mv "$list.tmp" "$list"
  fi
  if ! apt-get source --print-uris -qq libsdl2 >/dev/null 2>&1; then
    apt-get update -qq
  fi
}

ensure_deb_src
# One fixed place to build in, so that the compiler cache knows the files
# again. The prefix counts only once it is complete: what an interrupted
# build left is cleared first.
work="$CACHE_ROOT/work"
stage="$prefix"
rm -rf "$work" "$stage"
mkdir -p "$work" "$stage"
trap 'rm -rf "$work"' EXIT

# Unpacks a source into $work/SOURCE.src and records its version: the
# candidate's own, or, where the archive does not serve that one's source (a
# security update here), the newest it serves.
fetch() {  # fetch SOURCE BINARY
  local want v
  want=$(candidate "$2")
  mkdir "$work/$1.get"
  for v in "$want" $(apt-cache showsrc "$1" | sed -nE 's/^Version: //p' | sort -urV | grep -vxF -- "$want"); do
    if (cd "$work/$1.get" && apt-get source -qq "$1=$v" >"$work/$1.get.log" 2>&1); then
      echo "$1 $v" >>"$stage/sources"
      mv "$(find "$work/$1.get" -mindepth 1 -maxdepth 1 -type d)" "$work/$1.src"
      return 0
    fi
    rm -rf "${work:?}/$1.get/"*
  done
  echo "apt-get source $1 failed:" >&2
  cat "$work/$1.get.log" >&2
  return 1
}

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

cmake_build() {  # cmake_build NAME SOURCE_DIR OPTIONS...
  local name=$1 src=$2
  shift 2
  cmake -S "$src" -B "$work/$name.build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DVANTREL_WINDOWS_PREFIX="$stage" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" \
    -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
    -DCMAKE_SHARED_LINKER_FLAGS=-static -DCMAKE_EXE_LINKER_FLAGS=-static \
    -DCMAKE_INSTALL_PREFIX="$stage" "${launcher[@]}" "$@" >"$work/$name.log" 2>&1 &&
    cmake --build "$work/$name.build" -j "$JOBS" >>"$work/$name.log" 2>&1 &&
    cmake --install "$work/$name.build" --strip >>"$work/$name.log" 2>&1 ||
    { echo "building $name failed:" >&2; tail -40 "$work/$name.log" >&2; return 1; }
}

for s in "${SOURCES[@]}"; do
  fetch $s || exit 1
done

# SDL2 is most of the work: it runs beside the others. Only what the game
# uses is built: video, events, audio, timers, threads, gamepads.
sdl2() {
  cmake_build sdl2 "$work/libsdl2.src" -DSDL_SHARED=ON -DSDL_STATIC=OFF -DSDL_TEST=OFF \
    -DSDL_RENDER=OFF -DSDL_OPENGL=OFF -DSDL_OPENGLES=OFF -DSDL_VULKAN=OFF \
    -DSDL_RENDER_D3D=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF -DSDL_LOCALE=OFF -DSDL_MISC=OFF
}
# Debian's zlib source lacks the Windows resource its CMake build wants for
# the DLL: only the static library is built, and installed by hand.
zlib() {
  local b="$work/zlib.build"
  cmake -S "$work/zlib.src" -B "$b" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" >"$work/zlib.log" 2>&1 &&
    cmake --build "$b" -j "$JOBS" --target zlibstatic >>"$work/zlib.log" 2>&1 ||
    { echo "building zlib failed:" >&2; tail -40 "$work/zlib.log" >&2; return 1; }
  mkdir -p "$stage/include" "$stage/lib"
  cp "$work/zlib.src/zlib.h" "$b/zconf.h" "$stage/include/"
  cp "$b/libzlibstatic.a" "$stage/lib/libz.a"
}
others() {
  zlib &&
    cmake_build libpng "$work/libpng1.6.src" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
      -DPNG_EXECUTABLES=OFF -DPNG_TOOLS=OFF &&
    cmake_build freetype "$work/freetype.src" -DBUILD_SHARED_LIBS=ON \
      -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
      -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON &&
    cmake_build harfbuzz "$work/harfbuzz.src" -DBUILD_SHARED_LIBS=ON -DHB_HAVE_FREETYPE=ON \
      -DHB_BUILD_SUBSET=OFF &&
    cmake_build googletest /usr/src/googletest -DBUILD_SHARED_LIBS=OFF -Dgtest_disable_pthreads=OFF
}
sdl2 &
sdl2_pid=$!
others_rc=0
others || others_rc=$?
wait "$sdl2_pid" || exit 1
[ "$others_rc" -eq 0 ] || exit 1
cmake_build sdl2_ttf "$work/libsdl2-ttf.src" -DBUILD_SHARED_LIBS=ON -DSDL2TTF_SAMPLES=OFF \
  -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON

key_text >"$stage/versions"
touch "$stage/.complete"
echo "$prefix"
exit 0
}
