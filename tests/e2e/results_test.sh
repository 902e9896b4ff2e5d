#!/usr/bin/env bash
# The results file: created at the first start, a named result stored in it,
# and shown again after a restart.
source "$(dirname "$0")/lib.sh"
start_x
dir="$WORK/results"
start_game "$dir"

[ -f "$dir/vantrel2.rez" ] || fail "no results file after the first start"
size=$(stat -c %s "$dir/vantrel2.rez")
[ "$size" = 479 ] || fail "first results file is $size bytes, expected 479"
empty=$(shot "$WORK/empty.png")

key Return   # start
key Return   # stop: the result is in the table, the name entry opens
s=$(shot "$WORK/entry.png")
region_differs "$empty" "$s" 193x30+552+24 || fail "the name entry did not open"

xdotool type --window "$WID" --delay 50 "Tester"
key Return
grep -q "Tester" "$dir/vantrel2.rez" || fail "the name is not in the results file"

key_closing q
wait_exit
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE"

start_game "$dir"
again=$(shot "$WORK/again.png")
region_differs "$empty" "$again" 201x60+552+88 || fail "the stored row is not shown after a restart"
key_closing q
wait_exit
echo "ok"
