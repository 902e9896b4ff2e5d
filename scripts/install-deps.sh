#!/usr/bin/env bash
# Installs the Debian packages the game needs: "build" for building and
# playing it, "test" (the default) for that and everything the tests add.
# This is the only list of them. Quiet when everything is present.
set -euo pipefail

BUILD=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-ttf-dev libfontconfig-dev libx11-dev fonts-liberation2 libpng-dev
)
TEST=(
  # tests, benchmarks and the fuzz target (libclang-rt-dev: the sanitizer and
  # fuzzer runtimes of the release's own clang, whatever its version)
  libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-dev clang-format
  # end-to-end tests under a virtual X server
  xvfb xfonts-base xauth xdotool x11-utils x11-apps imagemagick openbox
  xkb-data x11-xkb-utils
  # ...and under a Wayland compositor nested in it, with the decoration
  # plugin a desktop has
  weston libdecor-0-plugin-1-cairo
  # the tones heard through real sound servers, each run as an ordinary user
  pulseaudio pulseaudio-utils pipewire-bin pipewire-pulse wireplumber dbus-daemon
  # the package's checks and the install on a fresh Debian root
  lintian desktop-file-utils appstream mmdebstrap
)

# the Windows build (scripts/build-windows.sh): the -posix compilers (the
# -win32 thread model has no std::thread), the tools that unpack and build
# Debian's sources of the libraries, Wine for the tests and NSIS for the
# installer
WINDOWS=(
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  cmake ninja-build dpkg-dev googletest fonts-liberation2 wine wine64 nsis zip unzip
)

case "${1:-test}" in
  build) PACKAGES=("${BUILD[@]}") ;;
  test) PACKAGES=("${BUILD[@]}" "${TEST[@]}" "${WINDOWS[@]}") ;;
  windows) PACKAGES=("${WINDOWS[@]}") ;;
  *) echo "usage: $0 [build|test|windows]" >&2; exit 2 ;;
esac

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
