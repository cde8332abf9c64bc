#!/bin/sh
# Makes (once) a Wine prefix for the window's tests: Wine's null display
# driver, so that windows are made, shown, focused and painted with no X
# server (without it, and without a display, Wine refuses every window that
# is not message-only); and a screen of the given DPI.
#   make-window-prefix.sh PREFIX DPI
# Wine reads both when its processes start, so the prefix's wineserver is
# ended after they are set.
set -eu
export WINEPREFIX="$1"
dpi=$2
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver

mkdir -p "$(dirname "$WINEPREFIX")"
# The same lock as wine-run.sh, which would otherwise make a plain prefix here.
exec 9>"$WINEPREFIX.lock"
flock 9
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    "$wine" wineboot --init >"$WINEPREFIX.wineboot.log" 2>&1 ||
        { cat "$WINEPREFIX.wineboot.log" >&2; exit 1; }
fi
logpixels=$(printf '"LogPixels"=dword:%08x' "$dpi")
if ! grep -q '^"Graphics"="null"' "$WINEPREFIX/user.reg" 2>/dev/null ||
    ! grep -q "^$logpixels" "$WINEPREFIX/user.reg"; then
    "$wine" reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >/dev/null
    "$wine" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null
    "$wineserver" -k 2>/dev/null || true
    "$wineserver" -w
fi
grep -q "^$logpixels" "$WINEPREFIX/user.reg"
