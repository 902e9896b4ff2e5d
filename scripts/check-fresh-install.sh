#!/usr/bin/env bash
# Installs the package on fresh, minimal Debian 12 and Debian 13 roots, as a
# new player's machine would get it: apt-get pulls only the package's own
# dependencies from the Debian archive this machine uses. Then a player
# starts the game through the menu entry, on an X server of this machine;
# the window must appear and the results file must land in the player's
# data folder. Last, apt-get purge must leave no file of the package behind.
#
# Each root is made once with mmdebstrap and kept, with the packages apt
# fetched, in $VANTREL_ROOT_CACHE (default /var/cache/vantrel2-test); each
# run unpacks a clean copy. Making a root and entering it need root's
# privileges: without them the check is skipped, saying so.
#
# usage: scripts/check-fresh-install.sh path/to/vantrel2_*.deb [RELEASE...]
# (RELEASE: bookworm, trixie; both by default)
set -euo pipefail
deb=$(readlink -f "${1:?usage: $0 path/to/vantrel2_VERSION_ARCH.deb [RELEASE...]}")
shift
releases=("$@")
[ ${#releases[@]} -gt 0 ] || releases=(bookworm trixie)
cache=${VANTREL_ROOT_CACHE:-/var/cache/vantrel2-test}
started=$(date +%s)

say() { echo "fresh root${release:+ ($release)}: $*"; }
fail() { say "FAIL: $*" >&2; exit 1; }
skip() { say "SKIPPED: $* (the package was not tried on a fresh root)"; exit 0; }

[ "$(id -u)" = 0 ] || skip "making a Debian root and entering it need root's privileges"

# The Debian archive this machine uses (and its security archive).
archive_uri() {  # archive_uri debian|debian-security
  local uri
  uri=$(grep -hoE "https?://[^[:space:]]+/$1/?([[:space:]]|$)" /etc/apt/sources.list \
    /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources 2>/dev/null | head -1 | tr -d '[:space:]')
  echo "${uri:-http://deb.debian.org/$1}"
}

work=""
root=""
mounts=()
xvfb=""
game=""
cleanup() {
  [ -n "$work" ] || return 0
  local i
  [ -n "$game" ] && kill "$game" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do umount -l "${mounts[i]}" 2>/dev/null || true; done
  # Only once nothing of the host is mounted inside any more.
  if ! grep -q " $work/" /proc/mounts; then rm -rf "$work"; fi
  mounts=()
  xvfb=""
  game=""
  work=""
}
trap cleanup EXIT

check_release() {
  release=$1
  tarball=$cache/$release-minbase.tar
  work=$(mktemp -d /var/tmp/vantrel2-fresh.XXXXXX)
  root=$work/root

  # The root lives in memory: unpacking and removing it is then quick.
  mkdir -p "$root"
  mount -t tmpfs -o size=4g,mode=755 vantrel2-root "$root" 2>/dev/null ||
    skip "this machine does not let us mount file systems (no privileges)"
  mounts+=("$root")

  if [ ! -s "$tarball" ]; then
    say "making a minimal root (once; kept in $cache)"
    mkdir -p "$cache"
    debian=$(archive_uri debian)
    security=$(archive_uri debian-security)
    aptopts=()
    eval "$(apt-config shell valid Acquire::Check-Valid-Until date Acquire::Check-Date)"
    [ -n "${valid:-}" ] && aptopts+=(--aptopt="Acquire::Check-Valid-Until \"$valid\"")
    [ -n "${date:-}" ] && aptopts+=(--aptopt="Acquire::Check-Date \"$date\"")
    mmdebstrap --quiet --format=tar --variant=minbase --skip=cleanup/apt/lists "${aptopts[@]}" \
      "$release" "$tarball.part" "deb $debian $release main" "deb $debian $release-updates main" \
      "deb $security $release-security main" </dev/null || fail "mmdebstrap could not make the root"
    mv "$tarball.part" "$tarball"
  else
    say "using the root kept in $tarball"
  fi
  tar -C "$root" -xf "$tarball"

  bind() {  # bind HOST_PATH PATH_IN_ROOT
    mkdir -p "$root$2"
    mount --bind "$1" "$root$2"
    mounts+=("$root$2")
  }
  mount -t proc proc "$root/proc" && mounts+=("$root/proc")
  bind /dev /dev
  mkdir -p "$cache/archives-$release/partial"
  bind "$cache/archives-$release" /var/cache/apt/archives
  mkdir -p /tmp/.X11-unix
  bind /tmp/.X11-unix /tmp/.X11-unix
  cp "$deb" "$root/tmp/"
  in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive "$@"; }

  say "installing $(basename "$deb")"
  in_root apt-get update -qq || fail "apt-get update in the root"
  in_root sh -c "cd /tmp && apt-get install -y ./$(basename "$deb")" >"$work/install.log" 2>&1 ||
    { cat "$work/install.log" >&2; fail "apt-get install ./$(basename "$deb")"; }
  say "$(grep -c '^Setting up' "$work/install.log") packages set up"
  in_root dpkg -L vantrel2 >"$work/files"
  in_root useradd --create-home --shell /bin/sh player

  # An X server of this machine; the root reaches its socket through the shared folder.
  exec 3<>"$work/displayfd"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
  xvfb=$!
  for _ in $(seq 100); do [ -s "$work/displayfd" ] && break; sleep 0.05; done
  display=":$(head -1 "$work/displayfd")"
  [ "$display" != ":" ] || fail "Xvfb did not start"

  # What the menu entry runs, as the menu runs it: the player's own login, in
  # the home folder.
  exec_line=$(sed -n 's/^Exec=//p' "$root/usr/share/applications/vantrel2.desktop")
  chroot --userspec=player:player "$root" env -i HOME=/home/player USER=player \
    PATH=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games DISPLAY="$display" \
    sh -c "cd && exec $exec_line" >"$work/game.log" 2>&1 &
  game=$!

  wid=""
  for _ in $(seq 200); do
    wid=$(DISPLAY=$display xdotool search --name '^Vantrel II$' 2>/dev/null | head -1 || true)
    [ -n "$wid" ] && break
    kill -0 "$game" 2>/dev/null || break
    sleep 0.1
  done
  [ -n "$wid" ] || { cat "$work/game.log" >&2; fail "no window titled Vantrel II"; }
  results=$root/home/player/.local/share/vantrel2/vantrel2.rez
  [ -f "$results" ] || fail "no results file in the player's data folder"
  [ "$(in_root stat -c %U "${results#"$root"}")" = player ] || fail "the results file does not belong to the player"
  say "the window appeared and the results file is in ~/.local/share/vantrel2"

  DISPLAY=$display xdotool windowfocus --sync "$wid" key q 2>/dev/null || true
  code=0
  for _ in $(seq 100); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$game" 2>/dev/null && fail "the game did not quit on Q"
  wait "$game" || code=$?
  game=""
  [ "$code" = 0 ] || { cat "$work/game.log" >&2; fail "the game exited with $code"; }

  in_root apt-get purge -y -qq vantrel2 >"$work/purge.log" 2>&1 ||
    { cat "$work/purge.log" >&2; fail "apt-get purge vantrel2"; }
  left=()
  while IFS= read -r path; do
    if [ -d "$root$path" ] && [ ! -L "$root$path" ]; then
      # A folder may stay only when another package owns it too, or it holds more.
      [ -n "$(ls -A "$root$path")" ] || in_root dpkg-query -S "$path" >/dev/null 2>&1 ||
        left+=("$path/")
    elif [ -e "$root$path" ] || [ -L "$root$path" ]; then
      left+=("$path")
    fi
  done <"$work/files"
  [ ${#left[@]} -eq 0 ] || fail "purge left ${left[*]}"
  [ -f "$results" ] || fail "purge took the player's results file"

  say "ok: installed, played and purged without a trace"
  cleanup
}

for release in "${releases[@]}"; do check_release "$release"; done
release=""
say "ok on ${releases[*]} in $(($(date +%s) - started)) s"
