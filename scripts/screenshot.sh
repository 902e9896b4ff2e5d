#!/usr/bin/env bash
# Builds the README's screenshots (drawn by the simulated backend) and copies
# them into docs/.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build >/dev/null
cmake --build build --target screenshot -j "$(nproc)"
mkdir -p docs
cp build/docs/screenshot.png build/docs/symbols.png docs/
