#!/usr/bin/env bash
# Measures what the game costs under a private X server, and how its start-up
# compares with a bare SDL2 window painted the same way (scripts/measure/):
#   - start to first frame: the game and the bare window started alternately,
#     ROUNDS rounds after one warm-up start of each; the median and spread of
#     each, and the median of the rounds' ratios;
#   - CPU with every thread counted, over SECONDS s each: idle at the start
#     screen, a running game, the computer playing, and the bare window idle;
#     the median of CPU_RUNS runs;
#   - peak memory, and the benchmarks' figures.
# One X client stays connected throughout: otherwise the server resets after
# each program and compiles its keymap again, and that work lands in the
# next start. Writes a Markdown table to out/measurements.md and prints it.
#   scripts/measure.sh [ROUNDS] [SECONDS] [CPU_RUNS]
# SCREEN sets the X screen (1024x768x24) and GAME_OPTIONS the game's options,
# for example SCREEN=1600x1200x24 GAME_OPTIONS="--scale 2". DESKTOP=wayland
# runs both programs on a Wayland compositor instead (weston nested in the X
# server, of the screen's size), with only WAYLAND_DISPLAY set.
set -euo pipefail
cd "$(dirname "$0")/.."
ROUNDS=${1:-9}
SECS=${2:-30}
CPU_RUNS=${3:-3}

scripts/install-deps.sh
BUILD=build-measure
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTREL_TESTS=OFF >/dev/null
cmake --build "$BUILD" -j "$(nproc)" >/dev/null
GAME=$(readlink -f "$BUILD/vantrel2")

WORK=$(mktemp -d)
PIDS=()
cleanup() {
  local pid
  for pid in "${PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$WORK"
}
trap cleanup EXIT

cc -O2 -Wall -o "$WORK/bare_window" scripts/measure/bare_window.c $(pkg-config --cflags --libs sdl2)
cc -O2 -Wall -o "$WORK/cpu_time" scripts/measure/cpu_time.c
cc -shared -fPIC -O2 -Wall -o "$WORK/first_frame.so" scripts/measure/first_frame.c -ldl
BARE="$WORK/bare_window"

exec 3<> "$WORK/displayfd"
Xvfb -displayfd 3 -screen 0 "${SCREEN:-1024x768x24}" -nolisten tcp >/dev/null 2>&1 &
PIDS+=($!)
while [ ! -s "$WORK/displayfd" ]; do sleep 0.05; done
export DISPLAY=":$(head -1 "$WORK/displayfd")"
export SDL_AUDIODRIVER=dummy
# The game keeps the compiled Compose table in a cache and stops D-Bus from
# launching a bus; the bare window gets the same, so that the ratio compares
# like with like rather than crediting the game with the bare window's waste.
mkdir -m 700 "$WORK/compose"
export XCOMPOSECACHE="$WORK/compose" DBUS_SESSION_BUS_ADDRESS=disabled:
xprop -root -spy >/dev/null 2>&1 &
PIDS+=($!)
WAYLAND=""
if [ "${DESKTOP:-x11}" = wayland ]; then
  mkdir -m 700 "$WORK/runtime"
  export XDG_RUNTIME_DIR="$WORK/runtime"
  size=${SCREEN:-1024x768x24}
  size=${size%x*}
  weston --backend=x11-backend.so --socket=measure --width "${size%x*}" --height "${size#*x}" \
    --idle-time=0 >"$WORK/weston.log" 2>&1 &
  PIDS+=($!)
  while [ ! -S "$WORK/runtime/measure" ]; do sleep 0.05; done
  sleep 0.5
  WAYLAND=measure
fi
LOAD_BEFORE=$(cut -d' ' -f1-3 /proc/loadavg)

median() { sort -g | awk '{a[NR]=$1} END{print (NR%2) ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2}'; }
lowest() { sort -g | head -1; }
highest() { sort -g | tail -1; }

# Starts PROGRAM in DIR (the game with GAME_OPTIONS), the start time noted
# just before it is executed. Sets LAUNCHED to its process id.
launch() {
  local dir=$1 program=$2 options=()
  [ "$program" = "$GAME" ] && read -r -a options <<<"${GAME_OPTIONS:-}"
  mkdir -p "$dir"
  rm -f "$dir/frame" "$dir/start"
  (
    cd "$dir"
    export FIRST_FRAME_FILE="$dir/frame" LD_PRELOAD="$WORK/first_frame.so"
    [ -n "$WAYLAND" ] && { unset DISPLAY; export WAYLAND_DISPLAY=$WAYLAND; }
    echo "${EPOCHREALTIME/./}000" >"$dir/start"
    exec "$program" "${options[@]}"
  ) >/dev/null 2>&1 &
  LAUNCHED=$!
}

# Milliseconds from start to first frame of the program last launched in DIR.
first_frame_ms() {
  local dir=$1 n=0
  while [ ! -s "$dir/frame" ]; do
    sleep 0.01
    n=$((n + 1))
    [ $n -lt 1000 ] || { echo "no frame from $dir" >&2; exit 1; }
  done
  awk -v s="$(cat "$dir/start")" -v f="$(cat "$dir/frame")" 'BEGIN{printf "%.1f\n", (f - s) / 1e6}'
}

# Ends a program as the window manager's close would, and waits for it.
finish() {
  local pid=$1 n=0
  kill -TERM "$pid" 2>/dev/null || true
  while kill -0 "$pid" 2>/dev/null && [ $n -lt 50 ]; do sleep 0.1; n=$((n + 1)); done
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

# One start of a program in DIR: prints its milliseconds to the first frame.
one_start() {
  launch "$1" "$2"
  local pid=$LAUNCHED
  first_frame_ms "$1"
  sleep 0.3
  finish "$pid"
}

# Interleaved starts, the first of each a warm-up; the order swaps each round
# so that neither program always follows the other.
one_start "$WORK/game" "$GAME" >/dev/null
one_start "$WORK/bare" "$BARE" >/dev/null
for r in $(seq 1 "$ROUNDS"); do
  if [ $((r % 2)) -eq 1 ]; then
    g=$(one_start "$WORK/game" "$GAME"); b=$(one_start "$WORK/bare" "$BARE")
  else
    b=$(one_start "$WORK/bare" "$BARE"); g=$(one_start "$WORK/game" "$GAME")
  fi
  echo "$g $b"
done >"$WORK/starts"

cpu_ns() { "$WORK/cpu_time" "$1"; }
# Per cent of a core the process used over SECS seconds from now.
cpu_pct() {
  local pid=$1 c0 c1
  c0=$(cpu_ns "$pid"); sleep "$SECS"; c1=$(cpu_ns "$pid")
  awk -v a="$c0" -v b="$c1" -v s="$SECS" 'BEGIN{printf "%.3f\n", (b - a) / (s * 1e7)}'
}

# Keys as a player's arrive: XTEST events to the focused window. On Wayland
# the compositor's window has the X focus, and a click gave the game its own.
press() {
  [ -z "$WAYLAND" ] && xdotool windowfocus --sync "$1"
  xdotool key "$2"
}

# The game's window under X11; on Wayland a click on its picture (the
# background's colour bounds it), which the compositor needs to focus it.
game_window() {
  if [ -z "$WAYLAND" ]; then
    xdotool search --name '^Vantrel II$' | head -1
    return
  fi
  local box
  box=$(xwd -root -silent | convert xwd:- -fill black +opaque "rgb(127,128,128)" \
    -fill white -opaque "rgb(127,128,128)" -trim -format "%X %Y" info: | tr -d +)
  read -r x y <<<"$box"
  xdotool mousemove $((x + 20)) $((y + 300)) click 1 mousemove 0 0
  echo compositor
}

# One CPU run: prints "idle play auto peak_mb bare_idle".
one_cpu_run() {
  launch "$WORK/game" "$GAME"
  local pid=$LAUNCHED wid idle play auto hwm bare
  first_frame_ms "$WORK/game" >/dev/null
  sleep 1
  wid=$(game_window)
  idle=$(cpu_pct "$pid")
  press "$wid" Return
  play=$(cpu_pct "$pid")
  press "$wid" a
  auto=$(cpu_pct "$pid")
  hwm=$(awk '/VmHWM/{printf "%.1f", $2 / 1024}' "/proc/$pid/status")
  finish "$pid"

  launch "$WORK/bare" "$BARE"
  pid=$LAUNCHED
  first_frame_ms "$WORK/bare" >/dev/null
  sleep 1
  bare=$(cpu_pct "$pid")
  finish "$pid"
  echo "$idle $play $auto $hwm $bare"
}

for r in $(seq 1 "$CPU_RUNS"); do one_cpu_run; done >"$WORK/cpu"
LOAD_AFTER=$(cut -d' ' -f1-3 /proc/loadavg)

col() { awk -v c="$1" '{print $c}' "$2"; }
ratios() { awk '{printf "%.3f\n", $1 / $2}' "$WORK/starts"; }
spread() { echo "$("$@" | median) ($("$@" | lowest) to $("$@" | highest))"; }

bench_line() {
  local bin=$1 filter=$2
  [ -x "$bin" ] || return 0
  "$bin" --benchmark_filter="$filter" --benchmark_repetitions=3 \
    --benchmark_report_aggregates_only=true --benchmark_format=console 2>/dev/null |
    awk '$1 ~ /_median$/ {sub(/_median$/, "", $1); printf "| %s | %s %s |\n", $1, $2, $3}'
}

mkdir -p out
{
  echo "Measured $(date -u +%Y-%m-%d) on a ${SCREEN:-1024x768x24} screen${WAYLAND:+ (weston nested in Xvfb, Wayland)}${GAME_OPTIONS:+ with the options $GAME_OPTIONS} on $(nproc) cores, $(awk '/MemTotal/{printf "%.0f GiB", $2/1048576}' /proc/meminfo), under Xvfb, as $(id -un); load average $LOAD_BEFORE before, $LOAD_AFTER after."
  echo "Start-up: $ROUNDS interleaved rounds of the game and a bare SDL2 window, median (lowest to highest). CPU: all threads, ${SECS} s each, median of $CPU_RUNS runs."
  echo
  echo "| figure | measured | goal |"
  echo "|---|---|---|"
  echo "| start to first frame | $(spread col 1 "$WORK/starts") ms | |"
  echo "| start to first frame, bare SDL2 window | $(spread col 2 "$WORK/starts") ms | |"
  echo "| start-up, game / bare window | $(spread ratios) | ≤ 1.35 |"
  echo "| CPU, idle at the start screen | $(col 1 "$WORK/cpu" | median) % of a core | ≤ 0.06 % |"
  echo "| CPU, bare SDL2 window idle | $(col 5 "$WORK/cpu" | median) % of a core | |"
  echo "| CPU, a running game | $(col 2 "$WORK/cpu" | median) % of a core | ≤ 0.3 % |"
  echo "| CPU, the computer playing | $(col 3 "$WORK/cpu" | median) % of a core | ≤ 1 % |"
  echo "| peak memory | $(col 4 "$WORK/cpu" | median) MB | ≤ 20 MB |"
  echo
  echo "| benchmark | median time |"
  echo "|---|---|"
  for b in "$BUILD"/bench/*/*_bench; do bench_line "$b" "."; done
} | tee out/measurements.md
