#!/usr/bin/env bash
# Measures what the game costs, under a private X server: time from start to
# the first presented frame, CPU over 30 s idle, 30 s of a running game and
# 30 s of the computer playing, peak memory, and the benchmarks' figures.
# Each figure is the median of RUNS runs. Writes a Markdown table to
# out/measurements.md and prints it.
#   scripts/measure.sh [RUNS] [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
RUNS=${1:-3}
SECS=${2:-30}

scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" >/dev/null
GAME=$(readlink -f build/vantrel2)

WORK=$(mktemp -d)
XVFB_PID=""
cleanup() {
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

cc -shared -fPIC -O2 -o "$WORK/first_frame.so" scripts/measure/first_frame.c -ldl
exec 3<> "$WORK/displayfd"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
XVFB_PID=$!
while [ ! -s "$WORK/displayfd" ]; do sleep 0.05; done
export DISPLAY=":$(head -1 "$WORK/displayfd")"
export SDL_AUDIODRIVER=dummy

# CPU time of a process in nanoseconds.
cpu_ns() { awk '{print $1}' "/proc/$1/schedstat"; }

median() { sort -n | awk '{a[NR]=$1} END{print (NR%2) ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2}'; }

# One run: prints "first_frame_ms idle_pct play_pct auto_pct peak_mb".
one_run() {
  local dir="$WORK/run$1"
  mkdir -p "$dir"
  local start
  start=$(date +%s%N)
  (cd "$dir" && FIRST_FRAME_FILE="$dir/frame" LD_PRELOAD="$WORK/first_frame.so" exec "$GAME") &
  local pid=$!
  while [ ! -s "$dir/frame" ]; do sleep 0.01; done
  local first=$(( ($(cat "$dir/frame") - start) / 1000 ))
  sleep 1
  local wid
  wid=$(xdotool search --name '^Vantrel II$' | head -1)

  local c0 c1
  c0=$(cpu_ns $pid); sleep "$SECS"; c1=$(cpu_ns $pid)
  local idle=$(( (c1 - c0) / SECS ))   # ns per s = 1e-9 of a core

  xdotool key --window "$wid" Return
  c0=$(cpu_ns $pid); sleep "$SECS"; c1=$(cpu_ns $pid)
  local play=$(( (c1 - c0) / SECS ))

  xdotool key --window "$wid" a
  c0=$(cpu_ns $pid); sleep "$SECS"; c1=$(cpu_ns $pid)
  local auto=$(( (c1 - c0) / SECS ))

  local hwm
  hwm=$(awk '/VmHWM/{print $2}' "/proc/$pid/status")
  xdotool key --window "$wid" q 2>/dev/null || true  # the window is gone before the key is released
  wait $pid || true
  awk -v f="$first" -v i="$idle" -v p="$play" -v a="$auto" -v m="$hwm" \
    'BEGIN{printf "%.1f %.3f %.3f %.3f %.1f\n", f/1000, i/1e7, p/1e7, a/1e7, m/1024}'
}

for r in $(seq 1 "$RUNS"); do one_run "$r"; done > "$WORK/runs"
col() { awk -v c="$1" '{print $c}' "$WORK/runs" | median; }

bench_line() {
  local bin=$1 filter=$2
  [ -x "$bin" ] || return 0
  "$bin" --benchmark_filter="$filter" --benchmark_repetitions=3 \
    --benchmark_report_aggregates_only=true --benchmark_format=console 2>/dev/null |
    awk '$1 ~ /_median$/ {sub(/_median$/, "", $1); printf "| %s | %s %s |\n", $1, $2, $3}'
}

mkdir -p out
{
  echo "Measured $(date -u +%Y-%m-%d) on $(nproc) cores, $(awk '/MemTotal/{printf "%.0f GiB", $2/1048576}' /proc/meminfo), under Xvfb; median of $RUNS runs, ${SECS} s each."
  echo
  echo "| figure | measured | goal |"
  echo "|---|---|---|"
  echo "| start to first frame | $(col 1) ms | < 100 ms |"
  echo "| CPU, idle at the start screen | $(col 2) % of a core | < 0.2 % |"
  echo "| CPU, a running game | $(col 3) % of a core | < 1 % |"
  echo "| CPU, the computer playing | $(col 4) % of a core | < 2 % |"
  echo "| peak memory | $(col 5) MB | < 25 MB |"
  echo
  echo "| benchmark | median time |"
  echo "|---|---|"
  for b in build/bench/*/*_bench; do bench_line "$b" "."; done
} | tee out/measurements.md
