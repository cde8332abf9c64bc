#!/usr/bin/env bash
# Runs a Windows program under Wine for the tests: the 64-bit loader
# directly, a prefix of the build tree's own (made once, on first use), no
# X display unless the caller keeps one (SHOP_HELPER_WINE_DISPLAY), and one
# Wine session (wineserver, services, desktop process) kept running between
# tests so that each start is quick.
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

# Wine's session processes live on after the program that started them and
# keep its standard output and error open: started by a test, they would
# hold CTest's pipes open and CTest would wait for them until the test's
# timeout. So the session is started here, with no output to inherit, under
# a lock so that tests started together start it once and none runs before
# it is up (the desktop process starting late fails a window's creation).
# The wineserver ends itself once no test has run for a while. What is
# started under the lock must not inherit the lock's descriptor (9>&-):
# a session process holding it would keep the lock taken for good.
mkdir -p "$(dirname "$WINEPREFIX")"
(
    flock 9
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        "$wine" wineboot --init </dev/null >"$WINEPREFIX.wineboot.log" 2>&1 9>&- ||
            { cat "$WINEPREFIX.wineboot.log" >&2; exit 1; }
        "$wineserver" -w 9>&-
    fi
    # Exit status 0: a new wineserver, whose session is not started yet;
    # 2: one is running already.
    if "$wineserver" -p120 </dev/null >/dev/null 2>&1 9>&-; then
        "$wine" wineboot </dev/null >/dev/null 2>&1 9>&- || true
    fi
) 9>"$WINEPREFIX.lock"

exec "$wine" "$@"
