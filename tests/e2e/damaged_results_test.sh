#!/usr/bin/env bash
# Damaged and hostile results files at start, each followed by a named game:
# the game keeps running in little memory, the file's bytes are kept aside in
# vantrel2.rez.bad (a file the player may not read is left where it is), and
# every report names the file by its full path on one line of stderr.
source "$(dirname "$0")/lib.sh"
start_x

# Starts the game in a folder, as the given user when there is one; its
# window is left in WID.
launch() {
  local dir=$1 user=${2:-}
  local as=()
  if [ -n "$user" ]; then
    as=(setpriv --reuid="$user" --regid="$(id -g "$user")" --clear-groups)
    "${as[@]}" test -x "$GAME" || fail "$user may not run $GAME: install it where every user can"
  fi
  (cd "$dir" && exec "${as[@]}" env XDG_CONFIG_HOME="$dir/config" "$GAME") \
    >"$WORK/game.out" 2>"$WORK/game.err" &
  GAME_PID=$!
  wait_window "$GAME_PID"
  sleep 0.5
}

# A game of no score, then the name confirmed.
named_game() {
  key Return
  key Return
  focus_game
  xdotool type --delay 30 "$1"
  key Return
}

# The most memory the game has held so far, in kB.
peak_kb() { awk '/^VmHWM:/ { print $2 }' "/proc/$GAME_PID/status"; }

# Ends the game in order, as a session's end does.
quit_game() {
  kill -TERM "$GAME_PID"
  wait_exit
  [ "$EXIT_CODE" = 0 ] || { cat "$WORK/game.err" >&2; fail "exit code $EXIT_CODE"; }
}

# A good file of three rows, and the memory a game with it takes.
good="$WORK/good"
mkdir -p "$good"
launch "$good"
named_game Alpha
named_game Beta
named_game Gamma
baseline=$(peak_kb)
quit_game
three="$WORK/three.rez"
cp "$good/vantrel2.rez" "$three"
for name in Alpha Beta Gamma; do grep -q "$name" "$three" || fail "$name was not saved"; done

# Byte offsets in the good file: the row data's property name, its row count.
items=$(($(grep -m1 -obUa 'Items.Data' "$three" | cut -d: -f1) - 1))
count=$((items + 11 + 1 + 4 + 4))
fixture() {  # name, perl program over the good file's bytes in $_
  perl -0777 -ne "$2; print" "$three" >"$WORK/$1.rez"
}
fixture cut "\$_ = substr(\$_, 0, $items + 40)"
fixture flipped "substr(\$_, $count + 3, 1) ^= chr(0x08)"
fixture tall_font 's/\x0bFont\.Height\x02\xf5/"\x0bFont.Height\x04" . pack("l<", 100000)/e or die'
# A font name of 2 MB: kept from the reader by the file's size, and from the
# window by the length of a text.
fixture two_mb 's/\x09Font\.Name\x06\x0fTimes New Roman/"\x09Font.Name\x0c" . pack("l<", 2 << 20) . "F" x (2 << 20)/e or die'
cmp -s "$WORK/cut.rez" "$three" && fail "the fixtures were not made"

# Each case: how the file is made, and what a save must leave behind.
for kind in cut flipped tall_font two_mb fifo zero_link unreadable; do
  dir="$WORK/$kind"
  mkdir -p "$dir"
  name="$dir/vantrel2.rez"
  user=""
  case $kind in
    fifo) mkfifo "$name" ;;
    zero_link) ln -s /dev/zero "$name" ;;
    unreadable)
      cp "$three" "$name"
      chmod 000 "$name"
      # Only a player who is not the superuser is kept from reading it.
      user=nobody
      chmod 711 "$WORK"
      chown "$user" "$dir"
      ;;
    *) cp "$WORK/$kind.rez" "$name" ;;
  esac
  launch "$dir" "$user"
  key Return  # closes the start-up report
  named_game Zed
  kill -0 "$GAME_PID" 2>/dev/null || fail "$kind: the game ended"
  peak=$(peak_kb)
  [ "$peak" -le $((baseline + 8192)) ] ||
    fail "$kind: the game took $peak kB, $baseline kB with a good file"

  case $kind in
    fifo) [ -p "$name.bad" ] || fail "$kind: the FIFO was not moved aside" ;;
    zero_link) [ "$(readlink "$name.bad")" = /dev/zero ] || fail "$kind: the link was not moved aside" ;;
    unreadable)
      cmp -s "$name" "$three" || fail "$kind: the file was replaced"
      [ ! -e "$name.bad" ] || fail "$kind: the file was moved aside"
      grep -q "^vantrel2: Cannot replace $name: " "$WORK/game.err" || fail "$kind: the save was not refused"
      key Return  # closes the save's report
      ;;
    *) cmp -s "$name.bad" "$WORK/$kind.rez" || fail "$kind: the original bytes are not in $name.bad" ;;
  esac
  if [ "$kind" != unreadable ]; then
    [ -f "$name" ] && [ ! -L "$name" ] || fail "$kind: no new results file"
    grep -q Zed "$name" || fail "$kind: the name is not in the new file"
  fi

  # The start-up report, on one line, names the file by its full path; so
  # does every other line that speaks of it.
  grep -q "^vantrel2: .*$name[:. ]" "$WORK/game.err" || { cat "$WORK/game.err" >&2; fail "$kind: no report on stderr"; }
  if grep -v -q '^vantrel2: ' "$WORK/game.err"; then
    cat "$WORK/game.err" >&2
    fail "$kind: a report spans more than one line"
  fi
  if grep 'vantrel2\.rez' "$WORK/game.err" | grep -v -q "$name"; then
    cat "$WORK/game.err" >&2
    fail "$kind: a report does not name the full path"
  fi
  quit_game
  echo "$kind: kept, $peak kB at most (good file: $baseline kB)"
done
echo "ok"
