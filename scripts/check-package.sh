#!/usr/bin/env bash
# Builds the Debian package from a configured build directory and checks it
# as a distribution would: its files, its dependencies, lintian with no error
# and no warning, the desktop entry and the software-centre metadata, and the
# manual page against the program's own --help.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
(cd "$dir" && cpack -G DEB >/dev/null)
deb=$(ls -t "$dir"/vantrel2_*.deb | head -1)
fail() { echo "package: $*" >&2; exit 1; }

contents=$(dpkg-deb -c "$deb")
expected=(
  ./usr/games/vantrel2 ./usr/games/vantrel2-menu
  ./usr/share/applications/vantrel2.desktop
  ./usr/share/metainfo/org.example.vantrel2.metainfo.xml
  ./usr/share/icons/hicolor/scalable/apps/vantrel2.svg
  ./usr/share/man/man6/vantrel2.6.gz ./usr/share/man/man6/vantrel2-menu.6.gz
  ./usr/share/doc/vantrel2/copyright ./usr/share/doc/vantrel2/changelog.Debian.gz
)
for size in 16 24 32 48 64 128 256; do
  expected+=("./usr/share/icons/hicolor/${size}x${size}/apps/vantrel2.png")
done
for f in "${expected[@]}"; do
  grep -q " $f\$" <<<"$contents" || fail "$f missing from $deb"
done

# Computed from the binary, plus the fonts it looks up by name.
depends=$(dpkg-deb -f "$deb" Depends)
for p in 'libc6 (>=' 'libgcc-s1 (>=' 'libstdc++6 (>=' 'libsdl2-2.0-0 (>=' \
         'libsdl2-ttf-2.0-0 (>=' 'libfontconfig1 (>=' fonts-liberation2; do
  grep -qF "$p" <<<"$depends" || fail "Depends lacks $p: $depends"
done

version=$(dpkg-deb -f "$deb" Version)
logged=$(dpkg-parsechangelog -l packaging/changelog -S Version)
[ "$version" = "$logged" ] || fail "version $version, but the changelog's latest is $logged"

echo "-- lintian"
lintian --display-info --fail-on error,warning "$deb" || fail "lintian found errors or warnings"

tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
dpkg-deb -x "$deb" "$tree"
desktop-file-validate "$tree/usr/share/applications/vantrel2.desktop" ||
  fail "desktop-file-validate"
appstreamcli validate --no-net --pedantic "$tree"/usr/share/metainfo/*.metainfo.xml ||
  fail "appstreamcli validate"

# Hardened as Debian builds its packages: PIE, relro with bindnow, stack
# protector, fortified calls.
game=$tree/usr/games/vantrel2
elf=$(readelf -hldW --dyn-syms "$game")
grep -q 'Type: *DYN' <<<"$elf" || fail "the program is not position-independent"
grep -q GNU_RELRO <<<"$elf" || fail "the program has no relro segment"
grep -q 'FLAGS.*BIND_NOW' <<<"$elf" || fail "the program is not linked with bindnow"
grep -q __stack_chk_fail <<<"$elf" || fail "the program has no stack protector"
grep -q '__[a-z]*_chk@' <<<"$elf" || fail "the program has no fortified calls"
# The text libraries are linked as usual, so that Depends can name them.
for lib in libSDL2_ttf libfontconfig; do
  grep -q "NEEDED.*\[$lib" <<<"$elf" || fail "the program does not link $lib"
done

# Every option the program lists is in both manual pages: the menu launcher
# takes the same options.
for page in vantrel2 vantrel2-menu; do
  zcat "$tree/usr/share/man/man6/$page.6.gz" | sed 's/\\-/-/g' >"$tree/page"
  for option in $("$game" --help | sed -n 's/^  \(--[a-z-]*\).*/\1/p'); do
    grep -q -- "$option" "$tree/page" || fail "the manual page $page(6) does not describe $option"
  done
done

echo "package: $(basename "$deb"), $(du -k "$deb" | cut -f1) KiB, passes lintian and the validators"
