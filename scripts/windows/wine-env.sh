# Sourced: a Wine prefix for the build and the tests, made once (15 to 40 s)
# and kept in the cache, and a Wine server that stays a minute after its
# last program, so that each start under it takes a fraction of a second.
# VANTREL_WINE_PREFIX names another prefix (a fresh one for a clean check).
# Sourced with --display, it first ends a server already running for the
# prefix: Wine's desktop stays on the display (or none) that the server's
# first program had, and windows on another display then cannot be made.
export WINEPREFIX=${VANTREL_WINE_PREFIX:-/var/cache/vantrel2-windows/wine}
export WINEDEBUG=-all
# No .NET or web engine: nothing here needs them, and Wine would offer to
# download them.
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEARCH=win64
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  mkdir -p "$(dirname "$WINEPREFIX")"
  (
    flock 8
    [ -f "$WINEPREFIX/system.reg" ] || DISPLAY= wineboot -i >/dev/null 2>&1
    wineserver -w
  ) 8>"$WINEPREFIX.lock"
fi
if [ "${1:-}" = --display ]; then
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
fi
# Already running for this prefix: it stays as it was told.
wineserver -p60 2>/dev/null || true
# The first program starts Wine's own services; programs started together
# before that have been seen to wait a minute for them.
wine cmd /c exit >/dev/null 2>&1 || true
