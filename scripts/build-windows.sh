#!/usr/bin/env bash
# Builds the game and its tests for 64-bit Windows, cross-compiled with
# MinGW-w64, into build-windows/, and leaves there the portable
# vantrel2-<version>-windows-x86_64.zip and the installer
# vantrel2-<version>-setup.exe. Installs the cross tools, Wine and NSIS with
# apt; the libraries come from Debian's own sources, built once into a cache
# outside the checkout (scripts/windows/deps.sh).
#   VANTREL_WINDOWS_TESTS=OFF builds without the tests.
set -euo pipefail

main() {
  cd "$(dirname "$0")/.."
  scripts/install-deps.sh windows
  local prefix
  prefix=$(scripts/windows/deps.sh)
  # The icon is drawn at build time by a program of the build, under Wine.
  . scripts/windows/wine-env.sh

  local build=build-windows
  cmake -S . -B "$build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw-w64.cmake -DVANTREL_WINDOWS_PREFIX="$prefix" \
    -DCMAKE_CROSSCOMPILING_EMULATOR=wine -DCMAKE_BUILD_TYPE=Release -DVANTREL_WERROR=ON \
    -DVANTREL_TESTS="${VANTREL_WINDOWS_TESTS:-ON}" -DVANTREL_BENCH=OFF \
    $(command -v ccache >/dev/null && echo -DCMAKE_CXX_COMPILER_LAUNCHER=ccache) >/dev/null
  cmake --build "$build" -j "$(nproc)"

  local version
  version=$(sed -nE 's/^CMAKE_PROJECT_VERSION:STATIC=(.*)$/\1/p' "$build/CMakeCache.txt")
  # What the zip holds, at its top: the program as installed.
  local stage="$build/package"
  rm -rf "$stage"
  cmake --install "$build" --prefix "$stage" --strip >/dev/null
  local zip="$build/vantrel2-$version-windows-x86_64.zip"
  rm -f "$zip"
  (cd "$stage" && zip -qr -X -9 "../$(basename "$zip")" .)

  # The uninstaller removes exactly the files installed, deepest folder first.
  local files="$build/installed-files.nsh"
  (
    cd "$stage"
    find . -type f | sed 's|^\./||' | sort | tr / '\\' | sed 's|^\(.*\)$|  Delete "$INSTDIR\\\1"|'
    find . -mindepth 1 -type d | sed 's|^\./||' | sort -r | tr / '\\' |
      sed 's|^\(.*\)$|  RMDir "$INSTDIR\\\1"|'
  ) >"$files"
  makensis -V2 -DVERSION="$version" -DSTAGE="$(realpath "$stage")" -DFILES="$(realpath "$files")" \
    -DICON="$(realpath "$build/packaging/windows/vantrel2.ico")" \
    -DOUTFILE="$(realpath "$build")/vantrel2-$version-setup.exe" packaging/windows/installer.nsi
  ls -l "$zip" "$build/vantrel2-$version-setup.exe"
}

main "$@"
