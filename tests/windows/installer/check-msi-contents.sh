#!/usr/bin/env bash
# Reads a Windows installer package back with msiinfo and checks what it
# holds: the product's name, version, publisher and upgrade code, the
# Windows Installer version it asks for, the program under the Program
# Files folder of its architecture, the Start-menu shortcut, the Startup
# shortcut that only STARTWITHWINDOWS=1 installs, the icon of the list of
# installed programs, and that it shares no component with the package of
# the other architecture.
#   check-msi-contents.sh PACKAGE.msi ARCH VERSION UPGRADE_CODE OTHER.msi
# ARCH is x86 or x64; OTHER.msi is a package of the other architecture.
set -euo pipefail

msi=$1 arch=$2 version=$3 upgrade=$4 other=$5
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
table() { msiinfo export "${2:-$msi}" "$1" | tr -d '\r' | tail -n +4; }
property() { table Property | awk -F '\t' -v p="$1" '$1 == p { print $2 }'; }

[ "$(property ProductName)" = "Shop Helper" ] || fail "product name: $(property ProductName)"
[ "$(property ProductVersion)" = "$version" ] || fail "version: $(property ProductVersion)"
[ -n "$(property Manufacturer)" ] || fail "no publisher"
[ "$(property UpgradeCode | tr a-z A-Z)" = "{$(echo "$upgrade" | tr a-z A-Z)}" ] ||
    fail "upgrade code: $(property UpgradeCode)"
[ -n "$(property ARPPRODUCTICON)" ] || fail "no icon for the list of installed programs"

case $arch in
x86) folder=ProgramFilesFolder template="Intel;1033" ;;
x64) folder=ProgramFiles64Folder template="x64;1033" ;;
*) fail "unknown architecture $arch" ;;
esac
table Directory | grep -q "^INSTALLDIR	$folder	Shop Helper$" ||
    fail "the program's folder is not \"Shop Helper\" under $folder"
table File | awk -F '\t' '{ print $3 }' | grep -qx 'shop-helper.exe' ||
    fail "shop-helper.exe is not among the files"
table Shortcut | awk -F '\t' '$2 == "ProgramMenuFolder" && $3 == "Shop Helper"' | grep -q . ||
    fail "no Start-menu shortcut \"Shop Helper\""
startup=$(table Shortcut | awk -F '\t' '$2 == "StartupFolder" && $3 == "Shop Helper" { print $4 "|" $5 }')
[ "${startup#*|}" = '[INSTALLDIR]shop-helper.exe' ] ||
    fail "no Startup shortcut \"Shop Helper\" to the program: $startup"
condition=$(table Component | awk -F '\t' -v c="${startup%%|*}" '$1 == c { print $5 }')
[ "$condition" = 'STARTWITHWINDOWS = "1"' ] ||
    fail "the Startup shortcut's condition is \"$condition\""
tr ';' '\n' <<<"$(property SecureCustomProperties)" | grep -qx STARTWITHWINDOWS ||
    fail "STARTWITHWINDOWS does not reach the install's elevated part"
msiinfo suminfo "$msi" | grep -q "^Template: $template$" ||
    fail "the package is not for $template: $(msiinfo suminfo "$msi" | grep Template)"
# The Windows Installer that every table of the package needs, 2.0, which a
# 64-bit package needs too; Vista has 4.0, and 4.5 or 5.0 would shut it out.
msiinfo suminfo "$msi" | grep -q "^Version: 200 " ||
    fail "the package asks for another Windows Installer than 2.0: $(msiinfo suminfo "$msi" | grep Version)"

# With both architectures' products on one PC, a component identifier they
# shared would be counted once for the two: removing one product could
# leave its shortcuts behind, or take the other's away.
components() { table Component "$1" | awk -F '\t' '{ print toupper($2) }' | sort; }
[ "$(components "$msi" | wc -l)" -ge 4 ] || fail "fewer components than expected: $(components "$msi")"
shared=$(comm -12 <(components "$msi") <(components "$other"))
[ -z "$shared" ] || fail "components shared with the other architecture's package: $shared"
echo "$msi: Shop Helper $version for $arch, as expected"
