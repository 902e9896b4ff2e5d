#!/usr/bin/env bash
# Full screen on a 1920 x 1080 display, which has no 800 x 600 mode: the
# picture fills the height (1440 x 1080 at x 240), centred on black; F again
# gives the 800 x 600 window back.
source "$(dirname "$0")/lib.sh"
start_x 1920x1080x24
start_game

key f
sleep 0.5
read -r W H < <(xwininfo -id "$WID" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w, h}')
[ "$W" = 1920 ] && [ "$H" = 1080 ] || fail "full screen window is ${W}x${H}"
s=$(shot "$WORK/full.png")
expect_pixel "$s" 239 540 "0,0,0" "black frame left of the picture"
expect_pixel "$s" 1680 540 "0,0,0" "black frame right of the picture"
# Background at picture (20, 300), (400, 2) and (400, 598), times 1.8.
expect_pixel "$s" 276 540 "127,128,128" "background, left"
expect_pixel "$s" 960 3 "127,128,128" "background at the top row"
expect_pixel "$s" 960 1077 "127,128,128" "background at the bottom row"

key f
sleep 0.5
read -r W H < <(xwininfo -id "$WID" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w, h}')
[ "$W" = 800 ] && [ "$H" = 600 ] || fail "window back at ${W}x${H}"

key_closing q
wait_exit
echo "ok"
