#!/usr/bin/env bash
# The command line: --help and --version answer without a display, mistakes
# exit 2 with one line of usage, an unreachable display is named, and
# --directory plays in a folder made for it. Nothing is written by an answer.
source "$(dirname "$0")/lib.sh"

run() {  # run DIR ARGS...: the game in DIR; leaves OUT, ERR, CODE
  local dir=$1; shift
  CODE=0
  (cd "$dir" && exec "$GAME" "$@") >"$WORK/out" 2>"$WORK/err" </dev/null || CODE=$?
  OUT=$(cat "$WORK/out")
  ERR=$(cat "$WORK/err")
}

expect() {  # expect CODE what
  [ "$CODE" = "$1" ] || fail "$2: exit $CODE, expected $1 (stderr: $ERR)"
}

mkdir "$WORK/cwd"
(
  unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER
  run "$WORK/cwd" --help
  expect 0 "--help"
  [[ "$OUT" == "Usage: vantrel2 [OPTION]..."* ]] || fail "--help printed: $OUT"
  [ -z "$ERR" ] || fail "--help wrote to stderr: $ERR"

  run "$WORK/cwd" --version --directory "$WORK/cwd/made"
  expect 0 "--version"
  [[ "$OUT" =~ ^vantrel2\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "--version printed: $OUT"

  for args in "--bogus" "--help --bogus" "extra" "--directory"; do
    # shellcheck disable=SC2086
    run "$WORK/cwd" $args
    expect 2 "$args"
    [ -z "$OUT" ] || fail "$args wrote to stdout: $OUT"
    [ "$(wc -l <"$WORK/err")" = 1 ] || fail "$args: stderr is not one line: $ERR"
    [[ "$ERR" == *"usage: vantrel2 "* ]] || fail "$args: no usage: $ERR"
  done
  [[ "$ERR" == *"--directory needs DIR"* ]] || fail "the missing value is not named: $ERR"

  run "$WORK/cwd"
  expect 1 "no display"
  [[ "$ERR" == *"neither DISPLAY nor WAYLAND_DISPLAY is set"* ]] || fail "unset DISPLAY not reported: $ERR"

  # A display number nobody serves.
  n=4000
  while [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
  DISPLAY=":$n" run "$WORK/cwd" --directory "$WORK/cwd/made"
  expect 1 "an unreachable display"
  [[ "$ERR" == *"DISPLAY=\":$n\""* ]] || fail "the display tried is not named: $ERR"

  [ -z "$(ls -A "$WORK/cwd")" ] || fail "files left by answers: $(ls -A "$WORK/cwd")"
) || exit 1

start_x
touch "$WORK/cwd/file"
run "$WORK/cwd" --directory "$WORK/cwd/file/sub"
expect 1 "a folder that cannot be made"
[[ "$ERR" == *"$WORK/cwd/file/sub"* ]] || fail "the folder is not named: $ERR"

GAME_ARGS=(--directory "$WORK/deep/er")
start_game "$WORK/cwd"
[ -f "$WORK/deep/er/vantrel2.rez" ] || fail "no results file in the --directory folder"
[ ! -e "$WORK/cwd/vantrel2.rez" ] || fail "a results file in the starting folder"
key_closing q
wait_exit
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE"
echo "ok"
