#!/usr/bin/env bash
# The player's own files, attacked: a settings file that is a loop of links
# or a FIFO gives a window with the defaults and an orderly exit; a font file
# cut short while the game runs does not stop it; a name typed into the
# results table is kept nowhere in the cache folder; and a first start with
# empty folders says nothing.
source "$(dirname "$0")/lib.sh"
start_x
keep_x

# Starts the game, checks that it lives, quits it and checks the exit.
start_and_quit() {
  start_game
  kill -0 "$GAME_PID" || fail "$1: the game is gone"
  key_closing q
  wait_exit
  [ "$EXIT_CODE" = 0 ] || fail "$1: exit code $EXIT_CODE"
}

start_and_quit "a first start"
[ ! -s "$WORK/game.err" ] || fail "a first start with empty folders said something"

settings="$XDG_CONFIG_HOME/vantrel2/settings"
mkdir -p "$(dirname "$settings")"
ln -s settings "$settings"
start_and_quit "a settings file that is a loop of links"
grep -q "loop of links" "$WORK/game.err" || fail "the link loop was not reported"
rm "$settings"
mkfifo "$settings"
start_and_quit "a settings file that is a FIFO"
grep -q "FIFO" "$WORK/game.err" || fail "the FIFO was not reported"
rm "$settings"

# A name in the results table, and a start after it.
start_game
key Return   # start
key Return   # stop: the name entry opens
xdotool type --window "$WID" --delay 50 "Quaggazork"
key Return
grep -q "Quaggazork" "$WORK/run/vantrel2.rez" || fail "the name is not in the results file"
key_closing q
wait_exit
start_and_quit "a start after naming a result"
if [ -d "$XDG_CACHE_HOME" ] && grep -rqa "Quaggazork" "$XDG_CACHE_HOME"; then
  fail "the name is kept in the cache folder: $(grep -rla Quaggazork "$XDG_CACHE_HOME")"
fi

# The game's fonts from a folder of the test's own, cut short once the game
# has opened them; new texts (the score, the level) are then drawn from them.
mkdir -p "$WORK/fonts"
cp /usr/share/fonts/truetype/liberation2/Liberation{Sans,Serif}-*.ttf "$WORK/fonts/"
cat >"$WORK/fonts.conf" <<CONF
<?xml version="1.0"?>
<fontconfig>
  <dir>$WORK/fonts</dir>
  <cachedir>$WORK/fontconfig-cache</cachedir>
</fontconfig>
CONF
export FONTCONFIG_FILE="$WORK/fonts.conf"
start_game
for f in "$WORK"/fonts/*.ttf; do truncate -s 1000 "$f"; done
key Return   # a game starts: new texts are measured and drawn
sleep 2
kill -0 "$GAME_PID" || fail "the game ended after its fonts were cut short"
key_closing q
wait_exit
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE after the fonts were cut short"
echo "ok"
