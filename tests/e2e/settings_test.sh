#!/usr/bin/env bash
# Keys of the player's own and the settings panel, through the real input
# path: a settings file that gives the drop to X makes X drop the figure at
# once and Space a key like any other; F2 shows the panel over the window
# and Esc closes it, leaving the picture as it was (and the window shown).
source "$(dirname "$0")/lib.sh"
start_x

mkdir -p "$XDG_CONFIG_HOME/vantrel2"
printf '# written by the test\nkey.drop = X\n' >"$XDG_CONFIG_HOME/vantrel2/settings"

# The brightest grey in the well's lowest row: 0 while it is empty.
floor_cells() {
  convert "$(shot "$WORK/floor.png")" -crop 217x30+291+546 +repage -colorspace gray \
    -format "%[fx:int(255*maxima)]" info:
}

# Pixels of the panel's navy in the window.
navy() {
  count_colour "$1" 800x600+0+0 "0,0,128"
}

start_game
[ ! -s "$WORK/game.err" ] || fail "the settings file was not taken without a word"

before=$(shot "$WORK/before.png")
key F2
open=$(shot "$WORK/open.png")
[ $(($(navy "$open") - $(navy "$before"))) -gt 100000 ] || fail "F2 showed no panel"
key Escape
after=$(shot "$WORK/after.png")
region_differs "$before" "$after" 800x600+0+0 && fail "Esc did not leave the picture as it was"

key Return
[ "$(floor_cells)" = 0 ] || fail "the well's floor is not empty at the start"
key space
[ "$(floor_cells)" = 0 ] || fail "Space still drops"
key x
[ "$(floor_cells)" -gt 0 ] || fail "X did not drop the figure at once"
key_closing q
wait_exit
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE"
grep -q "key.drop = X" "$XDG_CONFIG_HOME/vantrel2/settings" || fail "the settings file was changed"
echo "ok"
