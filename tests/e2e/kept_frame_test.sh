#!/usr/bin/env bash
# The texts of the first frame are kept, and the next start, which shows them
# as kept, shows the very picture the fonts drew; a damaged record is drawn
# anew, to the same picture.
source "$(dirname "$0")/lib.sh"
start_x
keep_x

# Starts the game, takes the picture it shows and closes it.
first_frame() {
  start_game
  shot "$1" >/dev/null
  key_closing q
  wait_exit
  [ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE"
}

kept="$XDG_CACHE_HOME/vantrel2/texts"
first_frame "$WORK/drawn.png"
grep -aq "^stamp	/" "$kept" || fail "the first start kept no texts"
first_frame "$WORK/kept.png"
if region_differs "$WORK/drawn.png" "$WORK/kept.png" 800x600+0+0; then
  fail "the start that took the kept texts shows another picture"
fi

head -c 2000 "$kept" >"$kept.cut"
mv "$kept.cut" "$kept"
first_frame "$WORK/redrawn.png"
if region_differs "$WORK/drawn.png" "$WORK/redrawn.png" 800x600+0+0; then
  fail "the start after a damaged record shows another picture"
fi
grep -aq "^stamp	/" "$kept" || fail "the damaged record was not replaced"
echo "ok"
