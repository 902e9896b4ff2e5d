#!/usr/bin/env bash
# Symbols on the cells: off at first, on after the C key, still on after a
# restart (the settings file keeps them); a first start says nothing and
# writes no settings file; --symbols starts with them on and keeps that too.
source "$(dirname "$0")/lib.sh"
start_x

# Prints "plain", "marked" or "none" for the coloured cells of the well in a
# screenshot: plain when each is one colour, marked when each carries a
# second colour (its symbol).
cells() {
  convert "$1" -crop 218x559+290+19 +repage -depth 8 txt:- | awk '
    NR > 1 {
      split($1, p, /[,:]/)
      cx = int(p[1] / 31); cy = int(p[2] / 31)
      ix = p[1] - 31 * cx; iy = p[2] - 31 * cy
      if (ix < 1 || iy < 1) next  # the black lines between cells
      cell = cx "," cy
      if (ix == 1 && iy == 1) corner[cell] = $3
      if (!((cell, $3) in seen)) { seen[cell, $3] = 1; colours[cell]++ }
    }
    END {
      for (cell in corner) {
        if (corner[cell] == "#000000") continue
        if (colours[cell] == 1) plain++; else marked++
      }
      if (plain > 0 && marked == 0) print "plain"
      else if (marked > 0 && plain == 0) print "marked"
      else printf "none (%d plain, %d marked)\n", plain, marked
    }'
}

# Starts a game, pauses it and tells what its cells show.
paused_game_cells() {
  key Return
  key p
  cells "$(shot "$WORK/shot$1.png")"
}

start_game
[ ! -s "$WORK/game.err" ] || fail "the first start said something"
[ ! -e "$XDG_CONFIG_HOME/vantrel2/settings" ] || fail "the first start wrote a settings file"
[ "$(paused_game_cells 1)" = plain ] || fail "symbols before C"
key c   # only ends the pause
key c
key p
[ "$(cells "$(shot "$WORK/shot2.png")")" = marked ] || fail "no symbols after C"
key p   # a paused game takes Q only as the end of the pause
key_closing q
wait_exit

start_game
[ ! -s "$WORK/game.err" ] || { cat "$WORK/game.err" >&2; fail "the second start warned"; }
[ "$(paused_game_cells 3)" = marked ] || fail "symbols lost after a restart"
key p
key_closing q
wait_exit

export XDG_CONFIG_HOME="$WORK/config2"
GAME_ARGS=(--symbols)
start_game
[ "$(paused_game_cells 4)" = marked ] || fail "no symbols with --symbols"
key p
key_closing q
wait_exit
GAME_ARGS=()
start_game
[ "$(paused_game_cells 5)" = marked ] || fail "--symbols not kept"
key p
key_closing q
wait_exit
echo "ok"
