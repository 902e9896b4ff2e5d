#!/usr/bin/env bash
# The portable zip's vantrel2.exe under Wine, in a private X server and an
# empty folder: an 800 x 600 "Vantrel II" window whose first frame is the
# Linux build's pixel for pixel (both draw with the Liberation fonts here),
# the first start's results file byte for byte the Linux build's, Enter shows
# the first figure, dropped figures reach GAME OVER, the result is saved
# byte-exact, and Q exits with 0.
#   usage: zip_test.sh ZIP LINUX_VANTREL2
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
ZIP=$(readlink -f "${1:?usage: $0 ZIP LINUX_VANTREL2}")
LINUX_GAME=$(readlink -f "${2:?usage: $0 ZIP LINUX_VANTREL2}")
UNPACKED=$(mktemp -d)
unzip -q "$ZIP" -d "$UNPACKED"
cat >"$UNPACKED/run" <<EOF
#!/bin/sh
exec wine "$UNPACKED/vantrel2.exe" "\$@"
EOF
chmod +x "$UNPACKED/run"
source "$here/../e2e/lib.sh" "$UNPACKED/run"
trap 'cleanup; rm -rf "$UNPACKED"' EXIT
export SDL_AUDIODRIVER=dummy
# Wine's first window on a display starts its desktop process too, which on
# a loaded machine takes a while.
WINDOW_WAIT=60

start_x
keep_x
. "$here/../../scripts/windows/wine-env.sh" --display
start_game "$WORK/windows"
geometry=$(xwininfo -id "$WID" | sed -nE 's/^ *(Width|Height): ([0-9]+)$/\2/p' | tr '\n' x)
[ "$geometry" = 800x600x ] || fail "the window is ${geometry%x}, not 800x600"
windows_shot=$(shot "$WORK/windows.png")
WINDOWS_WID=$WID WINDOWS_PID=$GAME_PID

# The Linux build beside it, on the same server, in a folder of its own.
GAME=$LINUX_GAME
start_game "$WORK/linux"
linux_shot=$(shot "$WORK/linux.png")
key_closing q
wait_exit
differing=$(compare -metric AE "$windows_shot" "$linux_shot" null: 2>&1 || true)
[ "${differing%% *}" = 0 ] || fail "$differing pixels of the first frame differ from the Linux build's"
[ "$(wc -c <"$WORK/windows/vantrel2.rez")" = 479 ] || fail "the first start's file is not 479 bytes"
cmp "$WORK/windows/vantrel2.rez" "$WORK/linux/vantrel2.rez" ||
  fail "the first start's results file differs from the Linux build's"

WID=$WINDOWS_WID GAME_PID=$WINDOWS_PID
key Return
sleep 1
figure=$(shot "$WORK/figure.png")
region_differs "$windows_shot" "$figure" 225x566+290+19 || fail "Enter showed no figure"

# Each Space drops the figure; the well fills in the middle.
over=""
for _ in $(seq 1 80); do
  key space
  n=$(count_colour "$(shot "$WORK/now.png")" 169x145+316+112 "127,128,128")
  if [ "$n" -gt 200 ]; then over=1; break; fi
done
[ -n "$over" ] || fail "no GAME OVER after 80 drops"

# The result is the table's first row: Enter confirms the offered name.
key Return
sleep 1
rows=$(python3 - "$WORK/windows/vantrel2.rez" <<'EOF'
import sys
data = open(sys.argv[1], "rb").read()
at = data.find(b"\x0aItems.Data\x0a") + 16 + 8 + 20  # the first row's caption
fields = []
for _ in range(3):
    n = data[at]
    fields.append(data[at + 1:at + 1 + n].decode("cp1251"))
    at += 1 + n
print(" ".join(fields))
EOF
)
# shellcheck disable=SC2086  # three words: caption, name, score
python3 "$here/results_file.py" "$WORK/expected.rez" $rows
cmp "$WORK/windows/vantrel2.rez" "$WORK/expected.rez" || fail "the saved results file ($rows) is not as encoded"
[ "${rows%% *}" = 1 ] || fail "the saved row is \"$rows\", not the first"

key_closing q
wait_exit
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE"
echo "ok"
