#!/usr/bin/env bash
# With a Cyrillic layout the command letters follow the key's place: the P
# key (which types a Cyrillic letter) pauses and resumes, the Q key quits.
source "$(dirname "$0")/lib.sh"

# A copy of the keyboard data whose US layout is Russian: the X server then
# starts with Cyrillic letters on the letter keys.
cp -r /usr/share/X11/xkb "$WORK/xkb"
awk '/xkb_symbols "basic"/ { basic = 1 }
     basic && /^};/ { print "    include \"ru(winkeys)\""; basic = 0 }
     { print }' /usr/share/X11/xkb/symbols/us >"$WORK/xkb/symbols/us"
start_x -xkbdir "$WORK/xkb"
# Read whole before the search: grep -q would stop reading at the first
# match, and the writer's broken pipe would fail the pipeline.
keymap=$(xkbcomp -xkb "$DISPLAY" - 2>/dev/null) || fail "cannot read the X server's keymap"
grep -q 'Cyrillic_ze' <<<"$keymap" || fail "the X server's keymap has no Cyrillic letters"
start_game

key Return
well_still && fail "the game's figure does not fall"
key Cyrillic_ze   # the P key
well_still || fail "the P key did not pause the game"
key Cyrillic_ze
well_still && fail "the P key did not end the pause"

key_closing Cyrillic_shorti   # the Q key
wait_exit
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE"
echo "ok"
