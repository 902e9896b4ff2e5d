#!/usr/bin/env bash
# A game started with Enter and left alone runs to "GAME OVER", shown over
# the well, and the program still answers keys afterwards.
source "$(dirname "$0")/lib.sh"
start_x
start_game

key Return
over=""
for _ in $(seq 1 240); do
  sleep 1
  s=$(shot "$WORK/now.png")
  # "GAME OVER" is drawn in the window's grey over the black well.
  n=$(count_colour "$s" 169x145+316+112 "127,128,128")
  if [ "$n" -gt 200 ]; then over=1; break; fi
done
[ -n "$over" ] || fail "no GAME OVER within four minutes"

# The result is the table's first row, so the name entry is open and takes
# the keys: Enter confirms the offered name, then Q quits.
key Return
key_closing q
wait_exit
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE"
echo "ok"
