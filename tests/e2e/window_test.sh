#!/usr/bin/env bash
# The real program opens its borderless 800 x 600 window, starts a game on
# Enter and closes on Q with exit code 0.
source "$(dirname "$0")/lib.sh"
start_x
start_game

read -r W H < <(xwininfo -id "$WID" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w, h}')
[ "$W" = 800 ] && [ "$H" = 600 ] || fail "window is ${W}x${H}"
[ "$(xdotool getwindowname "$WID")" = "Vantrel II" ] || fail "title"

s=$(shot "$WORK/start.png")
expect_pixel "$s" 20 300 "127,128,128" "background"
expect_pixel "$s" 400 300 "0,0,0" "the well is black"
expect_pixel "$s" 4 300 "132,130,132" "left border strip"

key Return
s=$(shot "$WORK/game.png")
# The first figure's top cell is well cell (1, 4): x = 290 + 31*3 + 1, y = 19 + 1.
got=$(pixel "$s" 399 35)
[ "$got" != "0,0,0" ] || fail "no figure at well cell (1, 4)"

key_closing q
wait_exit
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE"
echo "ok"
