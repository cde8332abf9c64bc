#!/usr/bin/env bash
# Runs a Windows program under Wine for the tests (wine-env.sh): a prefix
# of the build tree's own (made once, on first use), no X display unless
# the caller keeps one (SHOP_HELPER_WINE_DISPLAY), and one Wine session
# (wineserver, services, desktop process) kept running between tests so
# that each start is quick.
#   wine-run.sh PROGRAM.exe [ARGUMENTS...]
# WINEPREFIX may name another prefix; by default it is wine-prefix beside the
# program's build folder's top (CMAKE binary dir) or ./wine-prefix.
set -euo pipefail
. "$(dirname "$0")/wine-env.sh"

wine_use_prefix "${WINEPREFIX:-${SHOP_HELPER_WINE_PREFIX:-$PWD/wine-prefix}}"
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
# The wineserver ends itself once no test has run for a while: 120 s, or
# SHOP_HELPER_WINE_SESSION_SECONDS; 0 keeps it until the system ends, as
# the emulated system does after its run, where a session's start takes
# half a minute and the tests of a prefix may be minutes apart.
seconds=${SHOP_HELPER_WINE_SESSION_SECONDS:-120}
[ "$seconds" != 0 ] || seconds=
wine_lock
wine_make_prefix || true # made already
wine_start_session $seconds
wine_unlock

exec "$wine" "$@"
