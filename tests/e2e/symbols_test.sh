#!/usr/bin/env bash
# Symbols on the cells: off at first, on after the C key, still on after a
# restart (the settings file keeps them), and a first start says once, on
# standard error, that it had no settings file; --symbols starts with them
# on and keeps that too.
source "$(dirname "$0")/lib.sh"
start_x

# Prints "plain", "marked" or "none" for the coloured cells of the well in a
# screenshot: plain when each is one colour, marked when each carries a
# second colour (its symbol).
cells() {
  local img=$1 row col x y corner n plain=0 marked=0
  for row in $(seq 0 17); do
    for col in $(seq 0 6); do
      x=$((290 + 31 * col + 1)); y=$((19 + 31 * row + 1))
      corner=$(pixel "$img" "$x" "$y")
      [ "$corner" = "0,0,0" ] && continue
      n=$(convert "$img" -crop "30x30+$x+$y" +repage -unique-colors -format "%w" info:)
      if [ "$n" = 1 ]; then plain=$((plain + 1)); else marked=$((marked + 1)); fi
    done
  done
  if [ $plain -gt 0 ] && [ $marked -eq 0 ]; then echo plain
  elif [ $marked -gt 0 ] && [ $plain -eq 0 ]; then echo marked
  else echo "none ($plain plain, $marked marked)"; fi
}

# Starts a game, pauses it and tells what its cells show.
paused_game_cells() {
  key Return
  key p
  cells "$(shot "$WORK/shot$1.png")"
}

start_game
[ "$(grep -c . "$WORK/game.err")" = 1 ] && grep -q "settings" "$WORK/game.err" ||
  { cat "$WORK/game.err" >&2; fail "the first start did not warn once about the settings file"; }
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
