#!/bin/sh
# Makes (once) a Wine prefix for the window's tests: Wine's null display
# driver, so that windows are made, shown, focused and painted with no X
# server; and a screen of the given DPI.
#   make-window-prefix.sh PREFIX DPI
# Both are written into the prefix's user.reg, with none of its processes
# running, rather than through Wine's reg: that would start the prefix's
# whole session only to end it again (a minute under emulation), as Wine
# reads both when its processes start.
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
# set_user_value SECTION NAME LINE: LINE (NAME's value, as user.reg writes
# it) in SECTION of user.reg (its key as user.reg names it), in place of
# NAME's value there, or added with its section.
set_user_value() {
    SECTION=$1 NAME=$2 LINE=$3 STAMP=$(date +%s) awk '
        BEGIN { header = "[" ENVIRON["SECTION"] "]"; name = "\"" ENVIRON["NAME"] "\"=" }
        $0 == header || index($0, header " ") == 1 { inside = 1; print; next }
        inside && /^\[/ { if (!done) print ENVIRON["LINE"]; done = 1; inside = 0 }
        inside && index($0, name) == 1 { if (!done) print ENVIRON["LINE"]; done = 1; next }
        { print }
        END {
            if (!done) {
                if (!inside) printf "\n%s %s\n", header, ENVIRON["STAMP"]
                print ENVIRON["LINE"]
            }
        }' "$WINEPREFIX/user.reg" >"$WINEPREFIX/user.reg.new"
    mv "$WINEPREFIX/user.reg.new" "$WINEPREFIX/user.reg"
}
if ! grep -q '^"Graphics"="null"' "$WINEPREFIX/user.reg" 2>/dev/null ||
    ! grep -q "^$logpixels" "$WINEPREFIX/user.reg"; then
    # A wineserver would write its own registry over the file when it ends.
    wine_end
    wine_wait
    set_user_value 'Software\\Wine\\Drivers' Graphics '"Graphics"="null"'
    set_user_value 'Control Panel\\Desktop' LogPixels "$logpixels"
fi
for setting in '"Graphics"="null"' "$logpixels"; do
    if ! grep -q "^$setting" "$WINEPREFIX/user.reg"; then
        echo "FAIL: $WINEPREFIX/user.reg has no $setting after setting it" >&2
        exit 1
    fi
done
