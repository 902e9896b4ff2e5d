#!/usr/bin/env bash
# The about panel's links hand the desktop opener exactly one argument each:
# the mail link with its subject, and the web address.
source "$(dirname "$0")/lib.sh"

# A stand-in opener first on PATH records each call: its argument count,
# then each argument on a line of its own.
mkdir -p "$WORK/bin"
cat >"$WORK/bin/xdg-open" <<STUB
#!/bin/sh
{ echo "\$#"; printf '%s\n' "\$@"; } >>"$WORK/opened"
STUB
chmod +x "$WORK/bin/xdg-open"
export PATH="$WORK/bin:$PATH"

# Waits until the opener has been called the given number of times.
wait_opened() {
  local n=0
  while [ "$(grep -c '^[0-9]*$' "$WORK/opened" 2>/dev/null || true)" -lt "$1" ] && [ $n -lt 50 ]; do
    sleep 0.1
    n=$((n + 1))
  done
}

start_x
start_game
key F1
click_at 437 272   # the e-mail address
wait_opened 1
click_at 512 288   # the web address
wait_opened 2

expected=$(printf '%s\n' 1 "mailto:author@example.org?subject=VANTREL2" 1 \
  "http://www.example.org/vantrel2")
[ -f "$WORK/opened" ] || fail "the opener was not called"
[ "$(cat "$WORK/opened")" = "$expected" ] ||
  fail "the opener got: $(cat "$WORK/opened")"

key space   # closes the panel
key_closing q
wait_exit
echo "ok"
