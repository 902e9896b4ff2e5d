#!/usr/bin/env bash
# Builds the Debian package from a configured build directory and checks that
# it holds the program, the desktop entry and the icons and names the
# runtime packages it needs.
set -euo pipefail
dir=${1:-build}
(cd "$dir" && cpack -G DEB >/dev/null)
deb=$(ls -t "$dir"/vantrel2_*.deb | head -1)
contents=$(dpkg-deb -c "$deb")
for f in ./usr/bin/vantrel2 ./usr/share/applications/vantrel2.desktop \
         ./usr/share/icons/hicolor/32x32/apps/vantrel2.png \
         ./usr/share/icons/hicolor/256x256/apps/vantrel2.png \
         ./usr/bin/vantrel2-menu; do
  grep -q " $f\$" <<<"$contents" || { echo "package: $f missing from $deb"; exit 1; }
done
depends=$(dpkg-deb -f "$deb" Depends)
for p in libsdl2-2.0-0 libsdl2-ttf-2.0-0 libfontconfig1 fonts-liberation2; do
  grep -q "$p" <<<"$depends" || { echo "package: does not depend on $p"; exit 1; }
done
echo "package: $(basename "$deb") holds the program, the desktop entry and the icons"
