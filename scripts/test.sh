#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the unit and window
# tests in a normal build and again under AddressSanitizer and
# UndefinedBehaviorSanitizer, the end-to-end tests against the installed
# program and under the sanitizers, the package's checks (lintian, the desktop
# entry and the software-centre metadata), its install on a fresh Debian root,
# the play command's own build, the start-up under ThreadSanitizer and a
# bounded fuzz run.
set -uo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test || exit 1

JOBS=$(nproc)
total_pass=0
total_fail=0
status=0
failures=()  # names of what failed, repeated at the end where CI's tail shows them

count() {  # count PASSED FAILED
  total_pass=$((total_pass + $1))
  total_fail=$((total_fail + $2))
}

# Runs ctest in a build directory and adds its counts.
run_ctest() {
  local dir=$1; shift
  local log="$dir/ctest.log"
  ctest --test-dir "$dir" --output-on-failure -j "$JOBS" --timeout 600 "$@" | tee "$log"
  local rc=${PIPESTATUS[0]}
  local line
  line=$(grep -E 'tests passed, [0-9]+ tests failed out of [0-9]+' "$log" | tail -1)
  # ctest's own list of failed tests, one "NN - name (Failed)" line each.
  local name
  while IFS= read -r name; do
    failures+=("$dir: $name")
  done < <(sed -nE '/The following tests FAILED:/,$ s/^[[:space:]]*[0-9]+ - (.*)$/\1/p' "$log")
  if [ -n "$line" ]; then
    local failed all
    failed=$(sed -E 's/.* ([0-9]+) tests failed out of ([0-9]+).*/\1/' <<<"$line")
    all=$(sed -E 's/.* ([0-9]+) tests failed out of ([0-9]+).*/\2/' <<<"$line")
    count $((all - failed)) "$failed"
  elif [ "$rc" -ne 0 ]; then
    count 0 1
    failures+=("$dir: ctest did not finish")
  fi
  return "$rc"
}

build() {
  local dir=$1; shift
  cmake -S . -B "$dir" -DVANTREL_WERROR=ON -DVANTREL_TESTS=ON "$@" >/dev/null && cmake --build "$dir" -j "$JOBS"
}

# One check that is not a ctest run: counted as one test.
check() {
  if "$@"; then count 1 0; else count 0 1; status=1; failures+=("$*"); fi
}

echo "== formatting =="
check scripts/check-format.sh

echo "== normal build =="
if build build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTREL_BENCH=ON; then
  run_ctest build -E '^e2e_' || status=1

  echo "== end-to-end tests against the installed program =="
  prefix=$(mktemp -d)
  # Installed as a package installs it: every user may run it (one test
  # plays as another user).
  chmod 755 "$prefix"
  if cmake --install build --prefix "$prefix" >/dev/null; then
    for t in tests/e2e/*_test.sh; do
      echo "-- $(basename "$t")"
      check env SDL_AUDIODRIVER=dummy "$t" "$prefix/games/vantrel2"
    done
  else
    count 0 1; status=1; failures+=("install into $prefix")
  fi
  rm -rf "$prefix"
  check scripts/check-sound.sh build

  echo "== package =="
  check scripts/check-package.sh build

  echo "== install on a fresh Debian root =="
  check scripts/check-fresh-install.sh "$(ls -t build/vantrel2_*.deb | head -1)"
else
  count 0 1; status=1; failures+=("normal build")
fi

echo "== the play command: its own build, then the game's --version =="
check scripts/run.sh --version

echo "== sanitizer build (ASan + UBSan) =="
if build build-san -DCMAKE_BUILD_TYPE=Debug -DVANTREL_SANITIZE=ON -DVANTREL_BENCH=OFF; then
  run_ctest build-san || status=1
else
  count 0 1; status=1; failures+=("sanitizer build")
fi

echo "== start-up under ThreadSanitizer =="
check scripts/check-tsan.sh

echo "== fuzz (results reader) =="
check scripts/fuzz.sh 60

for f in "${failures[@]}"; do echo "FAILED: $f"; done
echo "tests: $total_pass passed, $total_fail failed"
exit $status
