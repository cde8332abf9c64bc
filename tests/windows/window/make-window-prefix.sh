#!/bin/sh
# Makes (once) a Wine prefix for the window's tests: Wine's null display
# driver, so that windows are made, shown, focused and painted with no X
# server; and a screen of the given DPI.
#   make-window-prefix.sh PREFIX DPI
# Both are written with the prefix at rest (wine_set_at_rest), as Wine
# reads them when its processes start.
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
if ! grep -qxF '"Graphics"="null"' "$WINEPREFIX/user.reg" 2>/dev/null ||
    ! grep -qxF "$logpixels" "$WINEPREFIX/user.reg"; then
    wine_use_null_display
    wine_set_at_rest 'Control Panel\\Desktop' LogPixels "$logpixels"
fi
