#!/bin/sh
# Makes (once) a Wine prefix for the window's tests: Wine's null display
# driver, so that windows are made, shown, focused and painted with no X
# server; and a screen of the given DPI.
#   make-window-prefix.sh PREFIX DPI
# Wine reads both when its processes start, so the prefix's wineserver is
# ended after they are set.
set -eu
# A step that fails stops the script; it says so even when the step did not.
say_if_stopped() {
    status=$?
    [ "$status" -eq 0 ] || echo "${0##*/}: stopped with status $status" >&2
}
trap say_if_stopped EXIT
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
for setting in '"Graphics"="null"' "$logpixels"; do
    if ! grep -q "^$setting" "$WINEPREFIX/user.reg"; then
        echo "FAIL: $WINEPREFIX/user.reg has no $setting after setting it" >&2
        exit 1
    fi
done
