#!/usr/bin/env bash
# The program's start-up under ThreadSanitizer: the fonts' helper thread runs
# beside SDL's start. Three starts under a private X server, each ended with
# the quitting key once the window is up, and two starts that end early
# (no display given, a display that does not exist), which must still join
# the helper. A report of any kind, or an exit other than expected, fails.
#   scripts/check-tsan.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${1:-build-tsan}

cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Debug -DVANTREL_TSAN=ON -DVANTREL_TESTS=OFF \
  -DVANTREL_BENCH=OFF -DVANTREL_WERROR=ON >/dev/null
cmake --build "$BUILD" -j "$(nproc)" --target vantrel2 >/dev/null
GAME=$(readlink -f "$BUILD/vantrel2")

WORK=$(mktemp -d)
XVFB_PID=""
cleanup() {
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

export TSAN_OPTIONS="halt_on_error=1 exitcode=66 report_thread_leaks=1"
export SDL_AUDIODRIVER=dummy HOME="$WORK/home" XDG_CACHE_HOME="$WORK/cache" \
  XDG_CONFIG_HOME="$WORK/config" XDG_DATA_HOME="$WORK/data"
failed=0

# expect_run NAME STATUS: checks the status and the log of a finished run.
expect_run() {
  local name=$1 want=$2 got=$3
  if [ "$got" -ne "$want" ] || grep -q "ThreadSanitizer" "$WORK/$name.err"; then
    echo "FAIL: $name: exit $got (expected $want)" >&2
    cat "$WORK/$name.err" >&2
    failed=1
  else
    echo "ok: $name"
  fi
}

status=0
(cd "$WORK" && env -u DISPLAY -u WAYLAND_DISPLAY "$GAME") 2>"$WORK/no-display.err" || status=$?
expect_run no-display 1 "$status"
status=0
(cd "$WORK" && DISPLAY=:7999 "$GAME") 2>"$WORK/no-server.err" || status=$?
expect_run no-server 1 "$status"

exec 3<> "$WORK/displayfd"
# Without -noreset the server resets when a game disconnects, and the next
# start can find no display to open.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset >/dev/null 2>&1 &
XVFB_PID=$!
while [ ! -s "$WORK/displayfd" ]; do sleep 0.05; done
export DISPLAY=":$(head -1 "$WORK/displayfd")"

for run in 1 2 3; do
  mkdir -p "$WORK/run"
  (cd "$WORK/run" && exec "$GAME") 2>"$WORK/start$run.err" &
  pid=$!
  wid=""
  for _ in $(seq 1 400); do
    wid=$(xdotool search --name '^Vantrel II$' 2>/dev/null | head -1 || true)
    [ -n "$wid" ] || ! kill -0 "$pid" 2>/dev/null && break
    sleep 0.05
  done
  if [ -n "$wid" ]; then
    sleep 0.5
    xdotool windowfocus --sync "$wid" key q 2>/dev/null || true
  fi
  for _ in $(seq 1 300); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -KILL "$pid" 2>/dev/null && echo "the game did not quit" >>"$WORK/start$run.err"
  status=0
  wait "$pid" || status=$?
  expect_run "start$run" 0 "$status"
done
exit $failed
