#!/usr/bin/env bash
# A desktop at 200 % (Xft.dpi 192) on a 1600 x 1200 screen: the window opens
# at twice its size, each pixel of the picture shows as a 2 x 2 square, and a
# click on the language label lands on the label.
source "$(dirname "$0")/lib.sh"
start_x 1600x1200x24
keep_x
xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "$(printf 'Xft.dpi:\t192\n')"
start_game

read -r W H < <(xwininfo -id "$WID" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w, h}')
[ "$W" = 1600 ] && [ "$H" = 1200 ] || fail "window is ${W}x${H}"

before=$(shot "$WORK/before.png")
expect_pixel "$before" 40 600 "127,128,128" "background at picture (20, 300)"
expect_pixel "$before" 800 600 "0,0,0" "the well at picture (400, 300)"
# The left border strip: white, grey, white at picture x 3, 4, 5.
expect_pixel "$before" 7 600 "255,255,255" "strip, picture x 3"
expect_pixel "$before" 8 600 "132,130,132" "strip, picture x 4"
expect_pixel "$before" 9 600 "132,130,132" "strip, picture x 4"
expect_pixel "$before" 10 600 "255,255,255" "strip, picture x 5"

# The label ENGLISH lies at picture (18..80, 30..47): the middle of its
# first letters is at picture (30, 38), the screen's (60, 76).
click_at 60 76
after=$(shot "$WORK/after.png")
# The score heading (picture 72, 438, 153 x 41) changes language.
region_differs "$before" "$after" 306x82+144+876 || fail "the click did not switch the language"

key_closing q
wait_exit
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE"
echo "ok"
