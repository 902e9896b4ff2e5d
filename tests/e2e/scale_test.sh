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

# Checks the window at the factor NUM / DEN: its size, the background and
# the well, at a whole factor each pixel as a square, and a click on the
# language label.
check_scaled() {
  local what=$1 num=$2 den=${3:-1}
  at() { echo $(($1 * num / den)); }
  [ "$(window_size)" = "$(at 800)x$(at 600)" ] || fail "$what: window is $(window_size)"

  before=$(shot "$WORK/before.png")
  expect_pixel "$before" "$(at 20)" "$(at 300)" "127,128,128" "$what: background at picture (20, 300)"
  expect_pixel "$before" "$(at 400)" "$(at 300)" "0,0,0" "$what: the well at picture (400, 300)"
  if [ "$den" = 1 ]; then
    # The left border strip: white, grey, white at picture x 3, 4, 5.
    expect_pixel "$before" $((3 * num + num - 1)) "$(at 300)" "255,255,255" "$what: strip, picture x 3"
    expect_pixel "$before" $((4 * num)) "$(at 300)" "132,130,132" "$what: strip, picture x 4"
    expect_pixel "$before" $((5 * num - 1)) "$(at 300)" "132,130,132" "$what: strip, picture x 4"
    expect_pixel "$before" $((5 * num)) "$(at 300)" "255,255,255" "$what: strip, picture x 5"
  fi

  # The label ENGLISH lies at picture (18..80, 30..47): the middle of its
  # first letters is at picture (30, 38).
  click_at "$(at 30)" "$(at 38)"
  after=$(shot "$WORK/after.png")
  # The score heading (picture 72, 438, 153 x 41) changes language.
  region_differs "$before" "$after" "$(at 153)x$(at 41)+$(at 72)+$(at 438)" ||
    fail "$what: the click did not switch the language"

  key_closing q
  wait_exit
  [ "$EXIT_CODE" = 0 ] || fail "$what: exit code $EXIT_CODE"
}

desktop_dpi() {
  xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "$(printf 'Xft.dpi:\t%s\n' "$1")"
}

GAME_ARGS=(--scale 2)
start_game
check_scaled "--scale 2" 2

GAME_ARGS=()
desktop_dpi 192
start_game
check_scaled "Xft.dpi 192" 2

desktop_dpi 288
start_game
[ "$(window_size)" = 1600x1200 ] || fail "Xft.dpi 288 on 1600 x 1200: window is $(window_size)"
key_closing q
wait_exit

desktop_dpi 144
start_game
check_scaled "Xft.dpi 144" 3 2
echo "ok"
