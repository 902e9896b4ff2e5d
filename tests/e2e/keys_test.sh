#!/usr/bin/env bash
# Keys through the real input path: the numeric pad moves the figure with Num
# Lock off and on, Pause pauses, keys without a command end the pause, and
# F10 and Page Down close the program.
source "$(dirname "$0")/lib.sh"
start_x
start_game

# The well columns (1 to 7) in which something is drawn, e.g. "3 4".
figure_columns() {
  local s c brightest cols=""
  s=$(shot "$WORK/columns.png")
  for c in 1 2 3 4 5 6 7; do
    brightest=$(convert "$s" -crop "1x550+$((290 + 31 * (c - 1) + 16))+22" +repage \
      -colorspace gray -format "%[fx:int(255*maxima)]" info:)
    [ "$brightest" -gt 0 ] && cols="$cols $c"
  done
  echo "${cols# }"
}

# Every column of a list moved by the given step.
shifted() {
  local c out=""
  for c in $1; do out="$out $((c + $2))"; done
  echo "${out# }"
}

key Return
start=$(figure_columns)
[ -n "$start" ] || fail "no figure in the well"
key KP_Left   # keypad 4 with Num Lock off
[ "$(figure_columns)" = "$(shifted "$start" -1)" ] || fail "keypad 4 (Num Lock off) did not shift left"
key KP_Right  # keypad 6
[ "$(figure_columns)" = "$start" ] || fail "keypad 6 (Num Lock off) did not shift right"
key Num_Lock
key KP_4
[ "$(figure_columns)" = "$(shifted "$start" -1)" ] || fail "keypad 4 (Num Lock on) did not shift left"
key KP_6
[ "$(figure_columns)" = "$start" ] || fail "keypad 6 (Num Lock on) did not shift right"
key Num_Lock

# A fresh game for the pauses: stop, confirm the offered name, start.
key Return
key Return
key Return
well_still && fail "the new game's figure does not fall"
for resume in bracketleft KP_Multiply Menu Scroll_Lock Print; do
  key Pause
  well_still || fail "Pause did not pause the game"
  key "$resume"
  well_still && fail "$resume did not end the pause"
done

key_closing F10
wait_exit
[ "$EXIT_CODE" = 0 ] || fail "F10: exit code $EXIT_CODE"

start_game
key_closing Next
wait_exit
[ "$EXIT_CODE" = 0 ] || fail "Page Down: exit code $EXIT_CODE"
echo "ok"
