#!/usr/bin/env bash
# Two games started in one folder share its results file: names confirmed in
# either are all on disk, none written over by the other.
source "$(dirname "$0")/lib.sh"
start_x
dir="$WORK/shared"
mkdir -p "$dir"

# Starts one instance; its window is left in WID.
launch() {
  (cd "$dir" && exec "$GAME") >>"$WORK/game.out" 2>>"$WORK/game.err" &
  local pid=$!
  PIDS+=("$pid")
  GAME_PID="${PIDS[*]}"  # for the clean-up at exit
  wait_window "$pid"
}

# Keys as a player's arrive: to the focused window, through XTEST.
press() {
  xdotool windowfocus --sync "$1" 2>/dev/null || true
  shift
  xdotool key "$@"
  sleep 0.3
}

# A game of no score, then the name confirmed.
play_and_name() {
  press "$1" Return
  press "$1" Return
  xdotool windowfocus --sync "$1" 2>/dev/null || true
  xdotool type --delay 30 "$2"
  press "$1" Return
}

PIDS=()
launch
first=$WID
launch
second=$WID
sleep 0.5
play_and_name "$first" Alpha
play_and_name "$second" Beta
play_and_name "$first" Gamma
for name in Alpha Beta Gamma; do
  grep -q "$name" "$dir/vantrel2.rez" || fail "$name is not in the results file"
done
[ ! -e "$dir/vantrel2.rez.bad" ] || fail "a good file was moved aside"

for pid in "${PIDS[@]}"; do kill "$pid"; done
for pid in "${PIDS[@]}"; do wait "$pid" || fail "an instance ended badly"; done
GAME_PID=""
echo "ok"
