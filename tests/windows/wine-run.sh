#!/usr/bin/env bash
# Runs a Windows program under Wine for the tests: the 64-bit loader
# directly, a prefix of the build tree's own (made once, on first use, under
# a lock so that tests started together do not race to make it), no X
# display unless the caller keeps one (SHOP_HELPER_WINE_DISPLAY), and the
# wineserver kept running between tests so that each start is quick.
#   wine-run.sh PROGRAM.exe [ARGUMENTS...]
# WINEPREFIX may name another prefix; by default it is wine-prefix beside the
# program's build folder's top (CMAKE binary dir) or ./wine-prefix.
set -euo pipefail

wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver

: "${WINEPREFIX:=${SHOP_HELPER_WINE_PREFIX:-$PWD/wine-prefix}}"
export WINEPREFIX
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
if [ -z "${SHOP_HELPER_WINE_DISPLAY:-}" ]; then
    unset DISPLAY
else
    export DISPLAY="$SHOP_HELPER_WINE_DISPLAY"
fi

mkdir -p "$(dirname "$WINEPREFIX")"
(
    flock 9
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        "$wine" wineboot --init >"$WINEPREFIX.wineboot.log" 2>&1 ||
            { cat "$WINEPREFIX.wineboot.log" >&2; exit 1; }
        "$wineserver" -w
    fi
) 9>"$WINEPREFIX.lock"

# A persistent wineserver: later starts skip its start-up. It ends itself
# when the last test is long gone (scripts/test-windows.sh also ends it).
"$wineserver" -p 2>/dev/null || true
exec "$wine" "$@"
