#!/usr/bin/env bash
# The installer under Wine: a silent install puts the program into Program
# Files with its Start-menu shortcut and an entry in the installed programs;
# the shortcut starts the game in the player's %APPDATA%\Vantrel2, made at
# that first start; the silent uninstall removes the program, the shortcut
# and the entry, and leaves the player's results.
#   usage: installer_test.sh SETUP_EXE
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
SETUP=$(readlink -f "${1:?usage: $0 SETUP_EXE}")
# lib.sh wants a program; the installed one is started through its shortcut.
source "$here/../e2e/lib.sh" /bin/true
export SDL_AUDIODRIVER=dummy

# Every Wine program of the test sees the display, the desktop process that
# the first one starts too.
start_x
keep_x
. "$here/../../scripts/windows/wine-env.sh" --display

c="$WINEPREFIX/drive_c"
program="$c/Program Files/Vantrel II"
link="$c/ProgramData/Microsoft/Windows/Start Menu/Programs/Vantrel II.lnk"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Vantrel2'
appdata=$(wine cmd /c echo %APPDATA% 2>/dev/null | tr -d '\r')
results="$(winepath -u "$appdata\\Vantrel2")/vantrel2.rez"
rm -f "$results"

wine "$SETUP" /S
[ -f "$program/vantrel2.exe" ] || fail "no vantrel2.exe in Program Files"
[ -f "$program/fonts/LiberationSerif-Regular.ttf" ] || fail "no fonts beside the program"
[ -f "$program/uninstall.exe" ] || fail "no uninstaller"
[ -f "$link" ] || fail "no Start-menu shortcut"
wine reg query "$key" /v UninstallString 2>/dev/null | grep -q 'uninstall.exe' ||
  fail "no entry in the installed programs"

(wine start /wait "C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\Vantrel II.lnk") \
  >"$WORK/game.out" 2>"$WORK/game.err" &
GAME_PID=$!
for _ in $(seq 1 200); do
  WID=$(xdotool search --name '^Vantrel II$' 2>/dev/null | head -1 || true)
  [ -n "$WID" ] && break
  sleep 0.1
done
[ -n "$WID" ] || fail "the shortcut opened no window"
sleep 1
[ "$(wc -c <"$results" 2>/dev/null)" = 479 ] || fail "no first-start results file in $appdata\\Vantrel2"
key_closing q
wait_exit
# Wine lets the program's files go a moment after the process has ended.
for _ in $(seq 1 100); do
  pgrep -f 'Vantrel II.vantrel2\.exe' >/dev/null || break
  sleep 0.1
done

# The uninstaller returns at once and goes on from a copy of itself.
wine "$program/uninstall.exe" /S
for _ in $(seq 1 300); do
  [ -e "$program" ] || break
  sleep 0.2
done
[ ! -e "$program/vantrel2.exe" ] || fail "the uninstaller left the program"
[ ! -e "$program" ] || fail "the uninstaller left $(ls "$program")"
[ ! -e "$link" ] || fail "the uninstaller left the shortcut"
! wine reg query "$key" >/dev/null 2>&1 || fail "the uninstaller left the entry"
[ "$(wc -c <"$results")" = 479 ] || fail "the uninstaller took the player's results"
echo "ok"
