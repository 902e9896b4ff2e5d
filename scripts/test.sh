#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test twice: a normal build
# and one under AddressSanitizer and UndefinedBehaviorSanitizer.
set -uo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh || exit 1

JOBS=$(nproc)
total_pass=0
total_fail=0
status=0

run_suite() {
  local dir=$1; shift
  cmake -S . -B "$dir" -DVANTREL_WERROR=ON "$@" >/dev/null || return 1
  cmake --build "$dir" -j "$JOBS" || return 1
  local log="$dir/ctest.log"
  ctest --test-dir "$dir" --output-on-failure -j "$JOBS" --timeout 600 | tee "$log"
  local rc=${PIPESTATUS[0]}
  local line
  line=$(grep -E 'tests passed, [0-9]+ tests failed out of [0-9]+' "$log" | tail -1)
  if [ -n "$line" ]; then
    local failed all
    failed=$(sed -E 's/.* ([0-9]+) tests failed out of ([0-9]+).*/\1/' <<<"$line")
    all=$(sed -E 's/.* ([0-9]+) tests failed out of ([0-9]+).*/\2/' <<<"$line")
    total_pass=$((total_pass + all - failed))
    total_fail=$((total_fail + failed))
  fi
  return "$rc"
}

echo "== normal build =="
run_suite build -DCMAKE_BUILD_TYPE=RelWithDebInfo || status=1
echo "== sanitizer build (ASan + UBSan) =="
run_suite build-san -DCMAKE_BUILD_TYPE=Debug -DVANTREL_SANITIZE=ON -DVANTREL_BENCH=OFF || status=1

echo "tests: $total_pass passed, $total_fail failed"
exit $status
