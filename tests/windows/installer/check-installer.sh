#!/usr/bin/env bash
# Installs, upgrades and uninstalls the 64-bit Windows package under Wine,
# in a prefix of its own that it makes anew, and checks what each step
# leaves behind:
#   check-installer.sh OLD.msi NEW.msi NEW_VERSION PROBE.exe WINDOW_CLASS PREFIX
# OLD and NEW are the same program packaged with two versions, NEW the
# higher; PROBE waits for a window of WINDOW_CLASS and closes it. Whether
# the program starts with Windows (STARTWITHWINDOWS) is checked for each
# way of choosing it at install and at upgrade.
set -euo pipefail

old=$(realpath "$1") new=$(realpath "$2") new_version=$3 probe=$(realpath "$4") window_class=$5
. "$(dirname "$0")/../wine-env.sh"
# The probe's waits are this machine's; SHOP_HELPER_TIME_LIMIT_SCALE (the
# tests' CMake set-up gives it) stretches them where everything is slower,
# as under emulation.
scale=${SHOP_HELPER_TIME_LIMIT_SCALE:-1}
wine_use_prefix "$6"
# No Linux menu entries for the shortcuts.
export WINEDLLOVERRIDES="$WINEDLLOVERRIDES;winemenubuilder.exe=d"
unset DISPLAY
trap wine_end EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

rm -rf "$WINEPREFIX"
wine_make_prefix
# No X display: Wine's null graphics driver, with which windows are made
# but never shown, as in the window's own tests.
wine_use_null_display
wine_wait
# The session (wineserver, services, desktop process) is started once, with
# no output of ours to inherit, and kept for the rest of the run.
wine_start_session 120

program="$WINEPREFIX/drive_c/Program Files/Shop Helper/shop-helper.exe"
shortcuts() {
    find "$WINEPREFIX/drive_c" -path '*Start Menu*' -not -ipath '*/Startup/*' \
        -name 'Shop Helper.lnk' 2>/dev/null
}
# expect_startup yes|no WHEN: whether the Startup folder (StartUp in Wine)
# opens the installed program at log-on.
expect_startup() {
    local links
    links=$(find "$WINEPREFIX/drive_c" -ipath '*Start Menu*/Startup/*' -name 'Shop Helper.lnk' \
        2>/dev/null)
    case $1 in
    yes)
        [ "$(grep -c . <<<"$links")" = 1 ] || fail "$2: expected one Startup shortcut: $links"
        # The shortcut's target among its printable runs, as strings(1)
        # lists them (coreutils only: the emulated system has no binutils).
        tr -c '[:print:]' '\n' <"$links" | grep -qxF 'C:\Program Files\Shop Helper\shop-helper.exe' ||
            fail "$2: the Startup shortcut does not open the installed program"
        ;;
    no) [ -z "$links" ] || fail "$2: expected no Startup shortcut, found $links" ;;
    esac
}
# The installed programs named "Shop Helper", one line each:
# version|publisher.
entries() {
    "$wine" reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' /s 2>/dev/null |
        tr -d '\r' | awk -F '    +' '
            function emit() { if (name == "Shop Helper") print version "|" publisher }
            /^HKEY/ { emit(); name = version = publisher = ""; next }
            $2 == "DisplayName" { name = $4 }
            $2 == "DisplayVersion" { version = $4 }
            $2 == "Publisher" { publisher = $4 }
            END { emit() }'
}
# The icon that the list of installed programs shows for an installer's
# product, as a path inside the prefix.
product_icon() {
    "$wine" reg query 'HKLM\Software\Classes\Installer\Products' /s 2>/dev/null |
        tr -d '\r' | awk -F '    +' '
            function emit() { if (name == "Shop Helper") print icon }
            /^HKEY/ { emit(); name = icon = ""; next }
            $2 == "ProductName" { name = $4 }
            $2 == "ProductIcon" { icon = $4 }
            END { emit() }' |
        sed -e 's|^C:|drive_c|' -e 's|\\|/|g' -e "s|^|$WINEPREFIX/|"
}

echo "Installing $old"
"$wine" msiexec /i "$old" /qn || fail "msiexec /i returned $?"
[ -f "$program" ] || fail "the program is not in Program Files"
[ -n "$(shortcuts)" ] || fail "no Start-menu shortcut \"Shop Helper\""
expect_startup yes "a first install, not told"
[ "$(entries | wc -l)" = 1 ] || fail "expected one installed-programs entry, found: $(entries)"
IFS='|' read -r version publisher <<<"$(entries)"
[ -n "$version" ] && [ -n "$publisher" ] ||
    fail "the installed-programs entry lacks a version or publisher: $(entries)"
icon=$(product_icon)
[ -n "$icon" ] && [ -s "$icon" ] || fail "the installed program has no icon in the list ($icon)"
echo "Entry: version $version, publisher \"$publisher\", icon $(basename "$icon")"

echo "Starting the installed program"
"$wine" "C:\\Program Files\\Shop Helper\\shop-helper.exe" &
"$wine" "$probe" "$window_class" $((30 * scale)) || fail "the installed program showed no window (probe said $?)"
wait

# The program runs all day, so an upgrade finds it running. Wine's installer
# has no Restart Manager: it neither closes the program nor starts it again
# after, but leaves the new file to replace the one in use at the next
# restart (PendingFileRenameOperations) and says so with
# ERROR_SUCCESS_REBOOT_REQUIRED, 3010, of which the exit status keeps the
# low byte, 194. Windows' installer closes the program through the Restart
# Manager, replaces the file at once and starts the program again, which
# only a real Windows PC shows (docs/windows.md).
echo "Upgrading with $new while the installed program runs"
"$wine" "C:\\Program Files\\Shop Helper\\shop-helper.exe" &
running=$!
"$wine" "$probe" "$window_class" $((30 * scale)) --leave-open ||
    fail "the installed program showed no window (probe said $?)"
before=$(md5sum <"$program")
status=0
"$wine" msiexec /i "$new" /qn || status=$?
[ "$status" = 194 ] || fail "msiexec /i of the newer package over the running program returned $status"
kill -0 "$running" 2>/dev/null || fail "Wine's installer ended the running program"
"$wine" reg query 'HKLM\System\CurrentControlSet\Control\Session Manager' \
    /v PendingFileRenameOperations 2>/dev/null | tr -d '\r' | grep -qF 'Shop Helper\shop-helper.exe' ||
    fail "the program's new file does not wait for the next restart"
[ "$(md5sum <"$program")" = "$before" ] || fail "the running program's file changed under it"
"$wine" "$probe" "$window_class" $((30 * scale)) || fail "the running program did not close (probe said $?)"
wait "$running" || fail "the running program ended with code $?"
# Wine's restart: the session ended and started again, which puts the new
# file in place, and the log-on that follows opens the program from the
# Startup folder.
wine_end
wine_start_session 120
[ "$(md5sum <"$program")" != "$before" ] || fail "the newer package's file is not in place after a restart"
"$wine" "$probe" "$window_class" $((60 * scale)) ||
    fail "the Startup folder did not open the program after the restart (probe said $?)"
[ "$(find "$(dirname "$program")" -type f | wc -l)" = 1 ] ||
    fail "more than the program in its folder: $(ls "$(dirname "$program")")"
[ "$(entries | cut -d'|' -f1)" = "$new_version" ] ||
    fail "expected only version $new_version installed, found: $(entries | tr '\n' ' ')"
[ -f "$program" ] || fail "the program is gone after the upgrade"
[ "$(shortcuts | wc -l)" = 1 ] || fail "expected one shortcut after the upgrade"
expect_startup yes "an upgrade, not told"

echo "Uninstalling"
"$wine" msiexec /x "$new" /qn || fail "msiexec /x returned $?"
[ ! -e "$program" ] || fail "the program is still there"
[ ! -e "$(dirname "$program")" ] || fail "the program's folder is still there"
[ -z "$(shortcuts)" ] || fail "the shortcut is still there"
expect_startup no "uninstalled"
[ -z "$(entries)" ] || fail "the installed-programs entry is still there"
echo "Installed, upgraded and removed cleanly"

# STARTWITHWINDOWS given at install, then at the upgrade ("-": not given),
# and whether the program starts with Windows after each step.
while read -r -u 3 at_install after_install at_upgrade after_upgrade; do
    choice=()
    [ "$at_upgrade" = - ] || choice=("STARTWITHWINDOWS=$at_upgrade")
    upgrade="then upgraded with ${choice[*]:-no STARTWITHWINDOWS}"
    echo "STARTWITHWINDOWS=$at_install at install, $upgrade"
    "$wine" msiexec /i "$old" /qn "STARTWITHWINDOWS=$at_install" || fail "msiexec /i returned $?"
    expect_startup "$after_install" "installed with STARTWITHWINDOWS=$at_install"
    "$wine" msiexec /i "$new" /qn "${choice[@]}" || fail "msiexec /i of the newer package returned $?"
    expect_startup "$after_upgrade" "$upgrade"
    "$wine" msiexec /x "$new" /qn || fail "msiexec /x returned $?"
    expect_startup no "then uninstalled"
    [ -z "$(entries)" ] || fail "the installed-programs entry is still there"
    ! "$wine" reg query 'HKLM\Software\Shop Helper' >/dev/null 2>&1 ||
        fail "the recorded choice outlives the program"
done 3<<'ROWS'
0 no - no
1 yes - yes
0 no 1 yes
1 yes 0 no
ROWS
echo "Started with Windows as chosen, the choice kept at an upgrade and removed with the program"
