#!/usr/bin/env bash
# A 1600 x 1200 screen, with --scale 2 and then with the desktop at 200 %
# (Xft.dpi 192): the window opens at twice its size, each pixel of the
# picture shows as a 2 x 2 square, and a click on the language label lands
# on the label. At 300 % the window is reduced to fit the screen. At 150 %
# (Xft.dpi 144) the window is 1200 x 900, the picture smoothed with its flat
# areas exact, and a click still lands on the label.
source "$(dirname "$0")/lib.sh"
start_x 1600x1200x24
keep_x

window_size() {
  xwininfo -id "$WID" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w "x" h}'
}

check_twice() {
  [ "$(window_size)" = 1600x1200 ] || fail "$1: window is $(window_size)"

  before=$(shot "$WORK/before.png")
  expect_pixel "$before" 40 600 "127,128,128" "$1: background at picture (20, 300)"
  expect_pixel "$before" 800 600 "0,0,0" "$1: the well at picture (400, 300)"
  # The left border strip: white, grey, white at picture x 3, 4, 5.
  expect_pixel "$before" 7 600 "255,255,255" "$1: strip, picture x 3"
  expect_pixel "$before" 8 600 "132,130,132" "$1: strip, picture x 4"
  expect_pixel "$before" 9 600 "132,130,132" "$1: strip, picture x 4"
  expect_pixel "$before" 10 600 "255,255,255" "$1: strip, picture x 5"

  # The label ENGLISH lies at picture (18..80, 30..47): the middle of its
  # first letters is at picture (30, 38), the screen's (60, 76).
  click_at 60 76
  after=$(shot "$WORK/after.png")
  # The score heading (picture 72, 438, 153 x 41) changes language.
  region_differs "$before" "$after" 306x82+144+876 || fail "$1: the click did not switch the language"

  key_closing q
  wait_exit
  [ "$EXIT_CODE" = 0 ] || fail "$1: exit code $EXIT_CODE"
}

GAME_ARGS=(--scale 2)
start_game
check_twice "--scale 2"

GAME_ARGS=()
xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "$(printf 'Xft.dpi:\t192\n')"
start_game
check_twice "Xft.dpi 192"

xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "$(printf 'Xft.dpi:\t288\n')"
start_game
[ "$(window_size)" = 1600x1200 ] || fail "Xft.dpi 288 on 1600 x 1200: window is $(window_size)"
key_closing q
wait_exit

xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "$(printf 'Xft.dpi:\t144\n')"
start_game
[ "$(window_size)" = 1200x900 ] || fail "Xft.dpi 144: window is $(window_size)"
before=$(shot "$WORK/before.png")
expect_pixel "$before" 30 450 "127,128,128" "Xft.dpi 144: background at picture (20, 300)"
expect_pixel "$before" 600 450 "0,0,0" "Xft.dpi 144: the well at picture (400, 300)"
# ENGLISH at picture (30, 38); the score heading at picture (72, 438), 153 x 41.
click_at 45 57
after=$(shot "$WORK/after.png")
region_differs "$before" "$after" 230x62+108+657 || fail "Xft.dpi 144: the click did not switch the language"
key_closing q
wait_exit
[ "$EXIT_CODE" = 0 ] || fail "Xft.dpi 144: exit code $EXIT_CODE"
echo "ok"
