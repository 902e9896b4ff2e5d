#!/usr/bin/env bash
# The desktop menu's launcher starts the game in the player's data folder,
# creating it first, so the results file lands there; it answers the game's
# options without making anything.
source "$(dirname "$0")/lib.sh"
start_x

# Beside the program, in an install and in the build tree alike.
menu="$(dirname "$GAME")/vantrel2-menu"
[ -x "$menu" ] || fail "no launcher beside $GAME"

export XDG_DATA_HOME="$WORK/data"
for args in --help --version --bogus; do
  code=0
  "$menu" "$args" >/dev/null 2>&1 || code=$?
  case "$args" in --bogus) [ "$code" = 2 ] ;; *) [ "$code" = 0 ] ;; esac ||
    fail "launcher $args: exit $code"
done
[ ! -e "$XDG_DATA_HOME" ] || fail "the launcher made folders for an answer"
"$menu" >"$WORK/game.out" 2>"$WORK/game.err" &
GAME_PID=$!
for _ in $(seq 1 100); do
  [ -f "$XDG_DATA_HOME/vantrel2/vantrel2.rez" ] && break
  sleep 0.05
done
[ -f "$XDG_DATA_HOME/vantrel2/vantrel2.rez" ] || { cat "$WORK/game.err" >&2; fail "no results file in the data folder"; }
WID=$(xdotool search --sync --name '^Vantrel II$' | head -1)
key_closing q
wait_exit
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE"
echo "ok"
