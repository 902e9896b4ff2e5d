#!/usr/bin/env bash
# SIGTERM, SIGINT and SIGHUP end the game within a second, in order (exit
# code 0), whatever it is doing: an error box open at start, name entry, the
# pop-up menu, an erase question, the about panel, the computer playing.
source "$(dirname "$0")/lib.sh"
start_x

# Starts the game in a folder as a terminal would: SIGINT not ignored (a
# background job of a script ignores it otherwise), nor SIGHUP (when the
# tests themselves run under nohup, the game would rightly keep ignoring it).
launch() {
  local dir=$1
  (cd "$dir" && exec env --default-signal=INT,HUP "$GAME") >"$WORK/game.out" 2>"$WORK/game.err" &
  GAME_PID=$!
  wait_window "$GAME_PID"
  sleep 0.5
}

# Keys as a player's arrive: to the focused window, through XTEST.
press() {
  xdotool windowfocus --sync "$WID" 2>/dev/null || true
  xdotool key "$@"
  sleep 0.3
}

named_game() {
  press Return
  press Return
  xdotool type --delay 30 "Someone"
  press Return
}

# Brings a fresh game into the state, sends the signal, and checks the exit.
check_quit() {
  local state=$1 signal=$2
  local dir="$WORK/$state-$signal"
  mkdir -p "$dir"
  [ "$state" = start-up-error ] && printf 'TPF0 and nothing more' >"$dir/vantrel2.rez"
  launch "$dir"
  case $state in
    start-up-error) ;;  # the report is open over the window
    name-entry) press Return; press Return ;;
    pop-up-menu) named_game; click_at 600 150 3 ;;
    erase-question) named_game; click_at 600 150 3; click_at 610 158 ;;
    about-panel) press F1 ;;
    computer-playing) press a; sleep 1.5 ;;
  esac
  kill -0 "$GAME_PID" 2>/dev/null || fail "$state: the game ended before the signal"
  local start now
  start=$(date +%s%N)
  kill -"$signal" "$GAME_PID"
  while kill -0 "$GAME_PID" 2>/dev/null; do
    now=$(date +%s%N)
    [ $(((now - start) / 1000000)) -lt 1000 ] || fail "$state: still running 1 s after SIG$signal"
    sleep 0.02
  done
  EXIT_CODE=0
  wait "$GAME_PID" || EXIT_CODE=$?
  GAME_PID=""
  [ "$EXIT_CODE" = 0 ] || fail "$state: exit code $EXIT_CODE after SIG$signal"
  # The start-up report also went to standard error, naming the file.
  if [ "$state" = start-up-error ] && ! grep -q "^vantrel2: $dir/vantrel2.rez: " "$WORK/game.err"; then
    cat "$WORK/game.err" >&2
    fail "the start-up report is not on standard error"
  fi
  echo "$state, SIG$signal: ended after $((($(date +%s%N) - start) / 1000000)) ms"
}

for signal in TERM INT HUP; do
  check_quit start-up-error "$signal"
  check_quit computer-playing "$signal"
  check_quit name-entry "$signal"
done
for state in pop-up-menu erase-question about-panel; do
  check_quit "$state" TERM
done

echo "ok"
