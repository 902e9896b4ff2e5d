# Shared helpers of the end-to-end tests: a private X server, the real game
# binary in a fresh directory, real key events and screenshots.
set -euo pipefail

GAME=${1:?usage: $0 path/to/vantrel2}
GAME=$(readlink -f "$GAME")
WORK=$(mktemp -d)
XVFB_PID=""
GAME_PID=""
WM_PID=""
KEEP_PID=""
GAME_ARGS=()  # options start_game passes to the game
# The player's folders are the test's own, never those of whoever runs it.
export HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/config" XDG_CACHE_HOME="$WORK/cache" \
  XDG_DATA_HOME="$WORK/data"
mkdir -p "$HOME"

cleanup() {
  local pid
  for pid in $GAME_PID $WM_PID $KEEP_PID $XVFB_PID; do kill "$pid" 2>/dev/null || true; done
  sleep 0.3
  for pid in $GAME_PID $WM_PID $KEEP_PID $XVFB_PID; do kill -9 "$pid" 2>/dev/null || true; done
  rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  # What the game said is the first clue when this fails on another machine.
  if [ -s "$WORK/game.err" ]; then
    echo "-- the game's standard error:" >&2
    cat "$WORK/game.err" >&2
  fi
  exit 1
}

# Starts a private X server: the screen is 1024x768x24 unless a first
# argument of that shape gives another; further arguments go to Xvfb. It must
# not reset when the game's connection closes: a test may start the game
# again at once.
start_x() {
  local screen=1024x768x24
  if [[ ${1:-} =~ ^[0-9]+x[0-9]+x[0-9]+$ ]]; then screen=$1; shift; fi
  exec 3<> "$WORK/displayfd"
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset "$@" >"$WORK/xvfb.log" 2>&1 &
  XVFB_PID=$!
  local n=0
  while [ ! -s "$WORK/displayfd" ] && [ $n -lt 100 ]; do sleep 0.05; n=$((n + 1)); done
  export DISPLAY=":$(head -1 "$WORK/displayfd")"
  [ "$DISPLAY" != ":" ] || fail "Xvfb did not start"
}

# Keeps a client connected, so that the server does not reset (and forget
# its resources) whenever the game exits.
keep_x() {
  xprop -root -spy >/dev/null 2>&1 &
  KEEP_PID=$!
  sleep 0.2
}

start_wm() {
  openbox --sm-disable >/dev/null 2>&1 &
  WM_PID=$!
  sleep 0.5
}

# Starts the game in $WORK/run (or the given directory) and waits for its window.
start_game() {
  local dir=${1:-$WORK/run}
  mkdir -p "$dir"
  (cd "$dir" && exec "$GAME" "${GAME_ARGS[@]}") >"$WORK/game.out" 2>"$WORK/game.err" &
  GAME_PID=$!
  wait_window "$GAME_PID"
  sleep 0.5
}

# Waits for the window of the game process PID and leaves it in WID; ten
# seconds, or WINDOW_WAIT seconds.
wait_window() {
  WID=""
  for _ in $(seq 1 $((${WINDOW_WAIT:-10} * 20))); do
    # This game's own window, whatever else shares its title.
    WID=$(xdotool search --all --pid "$1" --name '^Vantrel II$' 2>/dev/null | head -1 || true)
    [ -n "$WID" ] && return
    sleep 0.05
  done
  fail "no window titled Vantrel II"
}

# Gives the game window the keyboard focus, as the player's click would.
focus_game() {
  [ "$(xdotool getwindowfocus 2>/dev/null || true)" = "$WID" ] && return
  if [ -n "$WM_PID" ]; then
    timeout 5 xdotool windowactivate --sync "$WID" 2>/dev/null || true
  else
    timeout 5 xdotool windowfocus --sync "$WID" 2>/dev/null || true
  fi
}

# Keys go through XTEST to the focused window, the way a player's arrive
# (--window would send synthetic events, which take another path).
key() {
  focus_game
  xdotool key "$@"
  sleep 0.2
}

# A key that closes the window: its release may find the window gone.
key_closing() {
  focus_game
  xdotool key "$@" 2>/dev/null || true
}

shot() {
  local out=${1:-$WORK/shot.png}
  xwd -silent -id "$WID" | convert xwd:- "$out"
  echo "$out"
}

# Prints "r,g,b" of a pixel of a screenshot.
pixel() {
  convert "$1" -format "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info:
}

expect_pixel() {
  local got
  got=$(pixel "$1" "$2" "$3")
  [ "$got" = "$4" ] || fail "pixel ($2,$3) is $got, expected $4 ($5)"
}

# Waits for the game to exit; its exit code is left in EXIT_CODE.
wait_exit() {
  local n=0
  while kill -0 "$GAME_PID" 2>/dev/null && [ $n -lt 100 ]; do sleep 0.1; n=$((n + 1)); done
  kill -0 "$GAME_PID" 2>/dev/null && fail "the game did not exit"
  EXIT_CODE=0
  wait "$GAME_PID" || EXIT_CODE=$?
  GAME_PID=""
}

# Counts the pixels of colour "r,g,b" in a region WxH+X+Y of a screenshot.
count_colour() {
  local img=$1 region=$2 rgb=$3
  convert "$img" -crop "$region" +repage -fill black +opaque "rgb($rgb)" \
    -fill white -opaque "rgb($rgb)" -format "%[fx:int(mean*w*h+0.5)]" info:
}

# True when two screenshots differ inside a region WxH+X+Y.
region_differs() {
  local a=$1 b=$2 region=$3 diff
  convert "$a" -crop "$region" +repage "$WORK/cmp_a.png"
  convert "$b" -crop "$region" +repage "$WORK/cmp_b.png"
  diff=$(compare -metric AE "$WORK/cmp_a.png" "$WORK/cmp_b.png" null: 2>&1 || true)
  [ "${diff%% *}" != 0 ]
}

# Clicks at window coordinates.
click_at() {
  xdotool mousemove --window "$WID" "$1" "$2" click "${3:-1}"
  sleep 0.3
}

# True when the well shows the same picture for longer than a fall tick at
# level 1: the falling figure stands still, as in a pause.
well_still() {
  local a b
  a=$(shot "$WORK/still_a.png")
  sleep 1.5
  b=$(shot "$WORK/still_b.png")
  ! region_differs "$a" "$b" 225x566+290+19
}
