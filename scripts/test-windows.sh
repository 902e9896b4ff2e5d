#!/usr/bin/env bash
# The Windows build's tests, run under Wine: builds it (scripts/build-windows.sh),
# runs its unit, window and file-access tests, then the portable zip's
# program end to end beside the Linux build's LINUX_VANTREL2, and the
# installer's silent install, start and uninstall.
#   usage: scripts/test-windows.sh LINUX_VANTREL2
set -uo pipefail
cd "$(dirname "$0")/.."
linux=${1:?usage: $0 LINUX_VANTREL2}
scripts/build-windows.sh || exit 1
. scripts/windows/wine-env.sh
version=$(sed -nE 's/^CMAKE_PROJECT_VERSION:STATIC=(.*)$/\1/p' build-windows/CMakeCache.txt)
status=0
ctest --test-dir build-windows --output-on-failure -j "$(nproc)" --timeout 600 || status=1
# Wine's desktop process comes up with the first window on a display; on a
# loaded machine the game's window has been seen to come first and fail. A
# test that fails twice in a row fails.
for t in "tests/windows/zip_test.sh build-windows/vantrel2-$version-windows-x86_64.zip $linux" \
  "tests/windows/installer_test.sh build-windows/vantrel2-$version-setup.exe"; do
  for try in 1 2; do
    echo "-- ${t%% *}, try $try"
    # shellcheck disable=SC2086  # the test and its arguments
    $t && continue 2
  done
  echo "FAILED: ${t%% *}"
  status=1
done
exit $status
