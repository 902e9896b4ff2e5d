#!/usr/bin/env bash
# Mouse and focus: the language label switches the key-help list and back,
# F1 opens the about panel, another window's focus disguises the title, and
# full-screen mode on and off leaves the window where it was.
source "$(dirname "$0")/lib.sh"
start_x
start_wm
start_game

english=$(shot "$WORK/english.png")
click_at 40 38   # the language label
russian=$(shot "$WORK/russian.png")
region_differs "$english" "$russian" 209x198+45+216 || fail "the key-help list did not change"
click_at 40 38
back=$(shot "$WORK/back.png")
region_differs "$english" "$back" 209x198+45+216 && fail "the second click did not switch back"

key F1
about=$(shot "$WORK/about.png")
n=$(count_colour "$about" 100x10+300+370 "0,0,128")
[ "$n" -gt 500 ] || fail "no about panel after F1"
key space   # any key closes it

xmessage -name other "another window" &
other_pid=$!
other=""
for _ in $(seq 1 50); do
  other=$(xdotool search --name '^other$' 2>/dev/null | head -1 || true)
  [ -n "$other" ] && break
  sleep 0.1
done
[ -n "$other" ] || fail "no second window"
xdotool windowactivate --sync "$other" 2>/dev/null || xdotool windowfocus "$other"
sleep 0.5
[ "$(xdotool getwindowname "$WID")" = "Reports" ] || fail "inactive title is '$(xdotool getwindowname "$WID")'"
xdotool windowactivate --sync "$WID" 2>/dev/null || xdotool windowfocus "$WID"
sleep 0.5
[ "$(xdotool getwindowname "$WID")" = "Vantrel II" ] || fail "active title is '$(xdotool getwindowname "$WID")'"
kill "$other_pid" 2>/dev/null || true

pos() { xwininfo -id "$WID" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} END{print x, y}'; }
before=$(pos)
key f
sleep 0.5
kill -0 "$GAME_PID" || fail "the program ended in full-screen mode"
key f
sleep 0.5
kill -0 "$GAME_PID" || fail "the program ended leaving full-screen mode"
after=$(pos)
[ "$before" = "$after" ] || fail "window moved from $before to $after"

key_closing q
wait_exit
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE"
echo "ok"
