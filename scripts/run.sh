#!/usr/bin/env bash
# Installs what building and playing need, builds the game alone (no tests, no
# benchmarks) in build-play/, and starts it the way the desktop's menu does:
# in the player's data folder, so that both share one results table. Options
# are the game's (scripts/run.sh --help).
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
"$src/scripts/install-deps.sh" build
cmake -S "$src" -B "$src/build-play" -DCMAKE_BUILD_TYPE=Release \
  -DVANTREL_TESTS=OFF -DVANTREL_BENCH=OFF -DCMAKE_UNITY_BUILD=ON >/dev/null
cmake --build "$src/build-play" -j "$(nproc)" --target vantrel2
exec "$src/build-play/vantrel2-menu" "$@"
