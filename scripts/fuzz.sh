#!/usr/bin/env bash
# Fuzzes the results-file reader, built with clang, from the seed corpus,
# twice for a bounded time (seconds each, default 60): under AddressSanitizer
# and UndefinedBehaviorSanitizer in build-fuzz, then without AddressSanitizer
# in build-fuzz-memory with 64 MB of memory (the sanitizer's own keeping would
# take that limit): a file may be refused, but never make the reader take
# much. Any crash, sanitizer report, memory overrun or failed round trip
# fails the script; the input that caused it is left in the build folder's
# artifacts.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}

scripts/install-deps.sh

# Builds the target in a folder with the given sanitizers; everything is
# instrumented for coverage, only the target links the fuzzer.
build() {
  local dir=$1 sanitizers=$2
  cmake -S . -B "$dir" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVANTREL_FUZZ=ON -DVANTREL_TESTS=OFF -DVANTREL_BENCH=OFF \
    -DVANTREL_FUZZ_SANITIZERS="$sanitizers" \
    -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link${sanitizers:+,$sanitizers} -fno-sanitize-recover=all" \
    -DCMAKE_EXE_LINKER_FLAGS="${sanitizers:+-fsanitize=$sanitizers}" >/dev/null
  cmake --build "$dir" --target results_reader_fuzz results_fuzz_seeds -j 2
  mkdir -p "$dir/corpus" "$dir/artifacts"
  "$dir/fuzz/results_fuzz_seeds" "$dir/corpus"
}

# Runs the target of a folder; extra options follow. The fuzzer's progress
# goes to a log, shown only when the run fails.
run() {
  local dir=$1
  shift
  if ! "$dir/fuzz/results_reader_fuzz" "$dir/corpus" -max_total_time="$seconds" -timeout=10 \
    -print_final_stats=1 -artifact_prefix="$dir/artifacts/" "$@" >"$dir/fuzz.log" 2>&1; then
    tail -n 60 "$dir/fuzz.log"
    echo "fuzz: failed; the whole log is $dir/fuzz.log"
    return 1
  fi
  grep -E '^(Done|stat::peak_rss_mb)' "$dir/fuzz.log"
}

export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export ASAN_OPTIONS=detect_leaks=1
build build-fuzz address,undefined
run build-fuzz -rss_limit_mb=2048 -max_len=65536
echo "fuzz: reader ran ${seconds}s under the sanitizers without a failure"

build build-fuzz-memory ""
# Inputs as large as the largest file the game reads.
run build-fuzz-memory -rss_limit_mb=64 -max_len=1048576
echo "fuzz: reader ran ${seconds}s in 64 MB without a failure"
