#!/usr/bin/env bash
# Builds the results-file reader's fuzz target with clang in build-fuzz and
# runs it for a bounded time (seconds, default 60) from the seed corpus.
# Any crash, sanitizer report or failed round trip fails the script; the
# input that caused it is left in build-fuzz/artifacts.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
dir=build-fuzz

scripts/install-deps.sh
# Everything is instrumented for coverage; only the target links the fuzzer.
cmake -S . -B "$dir" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVANTREL_FUZZ=ON -DVANTREL_TESTS=OFF -DVANTREL_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build "$dir" --target results_reader_fuzz results_fuzz_seeds -j 2

corpus="$dir/corpus"
mkdir -p "$corpus" "$dir/artifacts"
"$dir/fuzz/results_fuzz_seeds" "$corpus"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export ASAN_OPTIONS=detect_leaks=1
"$dir/fuzz/results_reader_fuzz" "$corpus" -max_total_time="$seconds" -timeout=10 \
  -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1 \
  -artifact_prefix="$dir/artifacts/"
echo "fuzz: reader ran ${seconds}s without a failure"
