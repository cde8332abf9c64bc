# shellcheck shell=sh
# The Wine set-up that every script running Windows programs here shares
# (the tests' runner, their prefixes, the end-to-end and installer tests,
# the benchmark). Sourced, by bash or sh:
#   . tests/windows/wine-env.sh
# It stops the script at once if Wine is not installed. Then:
#   wine_use_prefix DIR        the prefix that Wine and the functions use
#   wine_lock / wine_unlock    hold DIR.lock, for scripts that may make or
#                              change one prefix at the same time
#   wine_make_prefix           makes the prefix, unless it is made already,
#                              and waits for the processes it started to
#                              end; fails (returns 1) when it was made
#   wine_set_at_rest KEY NAME LINE  a value of the user's registry,
#                              written with the prefix at rest (the script
#                              stops if it is not there after)
#   wine_use_null_display      windows made and shown with no X server
#   wine_use_xvfb_display      windows for an X server with no window manager
#   wine_keep_server [SECONDS] a wineserver that outlives the programs
#   wine_start_session [SECONDS]  that, and Wine's services and desktop
#   wine_wait                  waits until the prefix's processes have ended
#   wine_end                   ends every process of the prefix
#   require_tools TOOL...      stops the script if a tool is missing
# and $wine and $wineserver to run.
#
# The 64-bit loader is called directly: this machine runs no 32-bit code,
# and the 32-bit loader, which /usr/bin/wine picks once wine32 is
# installed, fails for everything. The 32-bit system that runs the i686
# build (tests/windows/i686/) names its own loader and server in
# SHOP_HELPER_WINE and SHOP_HELPER_WINESERVER, and a prefix made once that
# new prefixes start from (SHOP_HELPER_WINE_PREFIX_TEMPLATE): making one
# takes a minute there. No debug output, no Mono or Gecko (their
# installers would ask), and no debugger: a program that crashes ends at
# once, with its status, instead of waiting in winedbg until the test's
# time limit.
#
# The lock is descriptor 9. Wine's processes must not inherit it: a
# wineserver or session process holding it would keep the lock taken for
# as long as it lives. The functions here close it for what they start;
# a script that runs "$wine" itself while it holds the lock closes it too
# (9>&-).

wine=${SHOP_HELPER_WINE:-/usr/lib/wine/wine64}
wineserver=${SHOP_HELPER_WINESERVER:-/usr/lib/wine/wineserver}

# require_tools TOOL...: each TOOL must be a command; otherwise the script
# stops here, naming the missing ones, instead of failing later at a step
# whose message would blame something else (an X clipboard read with no
# xclip reads as empty, a window search with no xdotool finds no window).
require_tools() {
    _missing=
    for _tool in "$@"; do
        command -v "$_tool" >/dev/null 2>&1 || _missing="$_missing $_tool"
    done
    if [ -n "$_missing" ]; then
        echo "${0##*/}: missing tools:$_missing (scripts/setup.sh installs them)" >&2
        exit 1
    fi
}

require_tools "$wine" "$wineserver" flock

export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d"

wine_use_prefix() {
    WINEPREFIX=$1
    export WINEPREFIX
    mkdir -p "$(dirname "$WINEPREFIX")"
}

wine_lock() {
    exec 9>"$WINEPREFIX.lock"
    flock 9
}

wine_unlock() {
    exec 9>&-
}

# Laid over the template where there is one; otherwise made with no X
# display, its output in PREFIX.wineboot.log, shown when making the
# prefix fails, which stops the script. wineboot returns while
# the services it started are still coming up; what comes next (a registry
# write, a session of the script's own) waits until they have ended.
wine_make_prefix() {
    [ ! -f "$WINEPREFIX/system.reg" ] || return 1
    _template=${SHOP_HELPER_WINE_PREFIX_TEMPLATE:-}
    if [ -n "$_template" ] && [ -f "$_template/system.reg" ]; then
        # An overlay of the template, not a copy (copying a prefix takes
        # half a minute under emulation) nor links to its files (Wine
        # writes the registry's files in place, and every prefix would
        # share one registry).
        mkdir -p "$WINEPREFIX" "$WINEPREFIX.upper" "$WINEPREFIX.work"
        mount -t overlay overlay \
            -o "lowerdir=$_template,upperdir=$WINEPREFIX.upper,workdir=$WINEPREFIX.work" \
            "$WINEPREFIX"
        return 0
    fi
    if ! env -u DISPLAY "$wine" wineboot --init </dev/null >"$WINEPREFIX.wineboot.log" 2>&1 9>&-; then
        echo "${0##*/}: making the Wine prefix $WINEPREFIX failed:" >&2
        cat "$WINEPREFIX.wineboot.log" >&2
        exit 1
    fi
    wine_wait
}

# wine_set_at_rest KEY NAME LINE: NAME's value under KEY (as user.reg
# names it, e.g. 'Software\\Wine\\Drivers') becomes LINE (as user.reg
# writes it, e.g. '"Graphics"="null"'), in place of the value there or
# added with its key. Written into the prefix's user.reg with none of its
# processes running, rather than through Wine's reg: that would start the
# prefix's whole session (its services and desktop process) only to end it
# again, seconds here and half a minute under emulation, and Wine reads the
# file anew when its server next starts. A wineserver of the prefix is
# ended first, as it would write its own registry over the file when it
# ends.
wine_set_at_rest() {
    wine_end
    wine_wait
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
    if ! grep -qxF "$3" "$WINEPREFIX/user.reg"; then
        echo "${0##*/}: $WINEPREFIX/user.reg has no $3 after writing it" >&2
        exit 1
    fi
}

# Wine's null graphics driver: windows are made, shown, focused and painted
# without a display (with no display and no such driver, Wine refuses every
# window that is not message-only).
wine_use_null_display() {
    wine_set_at_rest 'Software\\Wine\\Drivers' Graphics '"Graphics"="null"'
}

# With no window manager, Wine manages and decorates its windows itself
# (otherwise closing a window waits for a manager that is not there, and no
# caption is drawn); Wine's own fonts, Tahoma among them, stand where the
# program asks for Windows' fonts.
wine_use_xvfb_display() {
    wine_set_at_rest 'Software\\Wine\\X11 Driver' Managed '"Managed"="N"'
    wine_set_at_rest 'Software\\Wine\\X11 Driver' Decorated '"Decorated"="N"'
    if ! ls /usr/share/wine/fonts/*.ttf >/dev/null 2>&1; then
        echo "${0##*/}: Wine's fonts are missing from /usr/share/wine/fonts (package fonts-wine)" >&2
        exit 1
    fi
    cp /usr/share/wine/fonts/*.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
}

# Succeeds when it started a new wineserver, fails when one runs already.
# With SECONDS it ends itself once no program has run for that long;
# without, when wine_end ends it.
wine_keep_server() {
    "$wineserver" -p"${1:-}" </dev/null >/dev/null 2>&1 9>&-
}

# The session's processes are started here with no output to inherit:
# started by a program of a test, they would keep the test's output open
# after it ended. A new wineserver's session is started at once, so that a
# program started next finds Wine's desktop up.
wine_start_session() {
    if wine_keep_server "${1:-}"; then
        "$wine" wineboot </dev/null >/dev/null 2>&1 9>&- || true
    fi
}

wine_wait() {
    "$wineserver" -w 9>&-
}

# Ends them even if none runs (then wineserver says so, and fails).
wine_end() {
    "$wineserver" -k >/dev/null 2>&1 9>&- || true
}
