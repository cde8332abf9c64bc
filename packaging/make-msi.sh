#!/usr/bin/env bash
# Builds one Windows installer package with wixl.
#   make-msi.sh ARCH VERSION PUBLISHER PROGRAM ICON OUTPUT
# ARCH is x86 or x64. wixl takes only file names relative to where it runs,
# and cannot write characters outside Latin-1 into a package (it crashes),
# so the files are staged in a folder of their own and the publisher's
# name is written in plain Latin letters ("Tiệm" becomes "Tiem"). wixl
# accepts no Condition on a Component, so msibuild (msitools) writes the
# Startup shortcut's condition into the package afterwards, and adds
# STARTWITHWINDOWS to the properties that reach the elevated part of an
# install (wixl knows no Secure attribute either).
set -euo pipefail

if [ $# -ne 6 ]; then
    echo "usage: $0 ARCH VERSION PUBLISHER PROGRAM ICON OUTPUT" >&2
    exit 2
fi
arch=$1 version=$2 publisher=$3 program=$4 icon=$5 output=$6
# wixl takes an empty version or publisher, and the package would carry it.
[ -n "$version" ] || { echo "$0: the version is empty" >&2; exit 2; }
[ -n "$publisher" ] || { echo "$0: the publisher is empty" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
cp "$here/shop-helper.wxs" "$stage/"
cp "$program" "$stage/shop-helper.exe"
cp "$icon" "$stage/shop-helper.ico"
plain=$(printf '%s' "$publisher" | LC_ALL=C.UTF-8 iconv -f UTF-8 -t ASCII//TRANSLIT)

(cd "$stage" && wixl -a "$arch" -D Arch="$arch" -D Version="$version" -D Publisher="$plain" \
    -D ExePath=shop-helper.exe -D IconPath=shop-helper.ico -o package.msi shop-helper.wxs)
secure=$(msiinfo export "$stage/package.msi" Property |
    awk -F '\t' '$1 == "SecureCustomProperties" { sub(/\r$/, "", $2); print $2 }')
msibuild "$stage/package.msi" -q "UPDATE \`Component\` SET \`Condition\` = 'STARTWITHWINDOWS = \"1\"'
    WHERE \`Component\` = 'StartupShortcut'" \
    -q "UPDATE \`Property\` SET \`Value\` = '${secure:+$secure;}STARTWITHWINDOWS'
    WHERE \`Property\` = 'SecureCustomProperties'"
mv "$stage/package.msi" "$output"
