#!/bin/sh
# Makes (once) a Wine prefix for the window's tests: Wine's null display
# driver, so that windows are made, shown, focused and painted with no X
# server; and a screen of the given DPI.
#   make-window-prefix.sh PREFIX DPI
# Wine reads both when its processes start, so the prefix's wineserver is
# ended after they are set.
set -eu
. "$(dirname "$0")/../wine-env.sh"
wine_use_prefix "$1"
dpi=$2
unset DISPLAY

# The same lock as wine-run.sh, which would otherwise make a plain prefix here.
wine_lock
wine_make_prefix || true # made already
logpixels=$(printf '"LogPixels"=dword:%08x' "$dpi")
if ! grep -q '^"Graphics"="null"' "$WINEPREFIX/user.reg" 2>/dev/null ||
    ! grep -q "^$logpixels" "$WINEPREFIX/user.reg"; then
    wine_use_null_display
    wine_set 'HKCU\Control Panel\Desktop' LogPixels "$dpi" REG_DWORD
    wine_end
    wine_wait
fi
if ! grep -q "^$logpixels" "$WINEPREFIX/user.reg"; then
    echo "FAIL: $WINEPREFIX/user.reg has no $logpixels after setting it" >&2
    exit 1
fi
