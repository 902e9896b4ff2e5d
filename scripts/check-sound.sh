#!/usr/bin/env bash
# The tones as a player hears them: the program installed from a build
# folder plays through PulseAudio and through PipeWire's PulseAudio service,
# each started here as an ordinary user, and the recordings of their null
# sinks are read by the build's tone-scan.
#   scripts/check-sound.sh [BUILD_DIR]
set -uo pipefail
cd "$(dirname "$0")/.."
BUILD=${1:-build}
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
# Every user may run it, as a package installs it: the servers and the game
# run as nobody when this runs as root.
chmod 755 "$prefix"
cmake --install "$BUILD" --prefix "$prefix" >/dev/null || exit 1
# A sound server shares the machine's cores with everything else: a busy
# machine starves the few milliseconds of buffering a tone has, and a tone
# then breaks up (here one try in five or ten, on two cores). A fault of the
# game's fails every try; a server that fails three in a row fails.
status=0
for server in pulseaudio pipewire; do
  for try in 1 2 3; do
    echo "-- the tones through $server, try $try"
    tests/e2e/sound/${server}_test.sh "$prefix/games/vantrel2" "$BUILD/tools/tone-scan/tone-scan" &&
      continue 2
  done
  status=1
done
exit $status
