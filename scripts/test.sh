#!/usr/bin/env bash
# Installs what is missing, builds, and runs the tests.
#
#   scripts/test.sh         everything, as CI runs it: the unit and window
#                           tests in a normal build and again under
#                           AddressSanitizer and UndefinedBehaviorSanitizer,
#                           the end-to-end tests against the installed program
#                           (two of them again under the sanitizers: nothing
#                           else runs the real backend's code under them), the
#                           package's checks, its install on a fresh Debian
#                           root, the play command's own build, the start-up
#                           under ThreadSanitizer and a bounded fuzz run;
#   scripts/test.sh quick   the unit and window tests in the normal build, for
#                           a developer's inner loop.
#
# The tiers are ctest labels: unit, window, e2e (ctest -L window ...). A check
# that cannot run here prints a line starting with "SKIPPED:" and is counted
# as skipped, never as passed. A new check is one `check` line below.
set -uo pipefail
cd "$(dirname "$0")/.."
TIER=${1:-full}
case "$TIER" in
  full | quick) ;;
  *) echo "usage: $0 [quick]" >&2; exit 2 ;;
esac
scripts/install-deps.sh test || exit 1

JOBS=$(nproc)
passed=0
failed=0
skipped=0
failures=()  # names of what failed, repeated at the end where CI's tail shows them
details=()   # the failed checks' own FAIL lines, shown there too

# Runs ctest in a build directory with the given selection and adds its counts.
run_ctest() {
  local dir=$1; shift
  local log="$dir/ctest.log"
  ctest --test-dir "$dir" --output-on-failure -j "$JOBS" --timeout 600 "$@" | tee "$log"
  local rc=${PIPESTATUS[0]}
  local line name
  line=$(grep -E 'tests passed, [0-9]+ tests failed out of [0-9]+' "$log" | tail -1)
  # ctest's own lists: "NN - name (Failed)" and "NN - name (Skipped)".
  while IFS= read -r name; do
    failures+=("$dir: $name")
  done < <(sed -nE '/The following tests FAILED:/,$ s/^[[:space:]]*[0-9]+ - (.*)$/\1/p' "$log")
  if [ -n "$line" ]; then
    local bad all skip
    bad=$(sed -E 's/.* ([0-9]+) tests failed out of ([0-9]+).*/\1/' <<<"$line")
    all=$(sed -E 's/.* ([0-9]+) tests failed out of ([0-9]+).*/\2/' <<<"$line")
    skip=$(grep -cE '^[[:space:]]*[0-9]+ - .*\(Skipped\)$' "$log")
    passed=$((passed + all - bad - skip))
    failed=$((failed + bad))
    skipped=$((skipped + skip))
  elif [ "$rc" -ne 0 ]; then
    failed=$((failed + 1))
    failures+=("$dir: ctest did not finish")
  fi
}

build() {
  local dir=$1; shift
  cmake -S . -B "$dir" -DVANTREL_WERROR=ON -DVANTREL_TESTS=ON "$@" >/dev/null &&
    cmake --build "$dir" -j "$JOBS"
}

# One check that is not a ctest run, counted as one test: passed, failed, or
# skipped when it said "SKIPPED:" and did not fail.
check() {
  local out rc
  out=$(mktemp)
  "$@" 2>&1 | tee "$out"
  rc=${PIPESTATUS[0]}
  if [ "$rc" -ne 0 ]; then
    failed=$((failed + 1)); failures+=("$*")
    # Its own reasons too: CI shows only the end of the log.
    details+=("$(grep -E '^(FAIL|error|Error)' "$out" | tail -8)")
  elif grep -q '^SKIPPED:' "$out"; then
    skipped=$((skipped + 1))
  else
    passed=$((passed + 1))
  fi
  rm -f "$out"
}

# A step that could not be done at all (a build, an install): one failure.
broken() { failed=$((failed + 1)); failures+=("$1"); }

finish() {
  for d in "${details[@]}"; do [ -n "$d" ] && echo "$d"; done
  for f in "${failures[@]}"; do echo "FAILED: $f"; done
  echo "tests: $passed passed, $failed failed, $skipped skipped"
  [ "$failed" -eq 0 ]
  exit
}

echo "== formatting =="
check scripts/check-format.sh

echo "== normal build: unit and window tests =="
if ! build build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTREL_BENCH=ON; then
  broken "normal build"
  finish
fi
run_ctest build -L '^(unit|window)$'
[ "$TIER" = quick ] && finish

echo "== end-to-end tests against the installed program =="
prefix=$(mktemp -d)
# Installed as a package installs it: every user may run it (one test plays
# as another user).
chmod 755 "$prefix"
if cmake --install build --prefix "$prefix" >/dev/null; then
  for t in tests/e2e/*_test.sh; do
    echo "-- $(basename "$t")"
    check env SDL_AUDIODRIVER=dummy "$t" "$prefix/games/vantrel2"
  done
else
  broken "install into $prefix"
fi
rm -rf "$prefix"
check scripts/check-sound.sh build

echo "== package =="
check scripts/check-package.sh build

echo "== install on a fresh Debian root =="
check scripts/check-fresh-install.sh "$(ls -t build/vantrel2_*.deb | head -1)"

echo "== Windows: cross-built, its tests under Wine, the zip and the installer =="
check scripts/test-windows.sh build/vantrel2

echo "== the play command: its own build, then the game's --version =="
check scripts/run.sh --version

echo "== sanitizer build (ASan + UBSan) =="
if build build-san -DCMAKE_BUILD_TYPE=Debug -DVANTREL_SANITIZE=ON -DVANTREL_BENCH=OFF; then
  run_ctest build-san -L '^(unit|window)$'
  # The real backend under the sanitizers: keys, drawing, the window's life.
  run_ctest build-san -R '^e2e_(keys|window)_test$'
else
  broken "sanitizer build"
fi

echo "== start-up under ThreadSanitizer =="
check scripts/check-tsan.sh

echo "== fuzz (results reader) =="
check scripts/fuzz.sh 60

finish
