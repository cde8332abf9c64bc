#!/usr/bin/env bash
# Builds the Debian package from a build tree, unpacks it into a throwaway
# folder and checks that it holds what a desktop needs to list and start the
# program, and that its dependencies name the libraries it uses: those it is
# linked with, read off the program, and libcurl4, whose libcurl.so.4 its
# lookup helper loads while it runs.
# Usage: check-deb-package.sh CPACK CPACK_CONFIG
set -euo pipefail
cpack=$1
config=$2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() {
    echo "FAIL $*"
    failed=1
}

"$cpack" --config "$config" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; exit 1; }
debs=("$work"/out/*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
    echo "FAIL expected one package, found: ${debs[*]}"
    exit 1
fi
deb=${debs[0]}
root=$work/root
dpkg-deb -x "$deb" "$root"

entry=$root/usr/share/applications/shop-helper.desktop
if [ ! -f "$entry" ]; then
    echo "FAIL no menu entry at ${entry#"$root"}"
    exit 1
fi

# The entry starts the program and shows the icon by name: both must be in
# the package under those names, where a desktop looks for them.
program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
icon=$(sed -n 's/^Icon=//p' "$entry")
[ -n "$program" ] && [ -x "$root/usr/bin/$program" ] ||
    fail "Exec=$program is no program in /usr/bin"
# The window's lookup runs in a helper, found from the program's folder.
[ -x "$root/usr/libexec/shop-helper/shop-helper-lookup" ] ||
    fail "no lookup helper at /usr/libexec/shop-helper/shop-helper-lookup"
[ -n "$icon" ] && [ -f "$root/usr/share/icons/hicolor/scalable/apps/$icon.svg" ] ||
    fail "Icon=$icon has no scalable picture"
for size in 16 24 32 48 64 128 256; do
    png=$root/usr/share/icons/hicolor/${size}x${size}/apps/$icon.png
    if [ ! -f "$png" ]; then
        fail "Icon=$icon has no ${size}x${size} picture"
        continue
    fi
    # A PNG's width and height are the 4-byte big-endian numbers at byte 16.
    actual=$(od -An -tu1 -j16 -N8 "$png" |
        awk '{ print $1*2^24 + $2*2^16 + $3*2^8 + $4 "x" $5*2^24 + $6*2^16 + $7*2^8 + $8 }')
    [ "$actual" = "${size}x${size}" ] || fail "${png#"$root"} is $actual"
done

depends=$(dpkg-deb --field "$deb" Depends)
[ -n "$depends" ] || fail "Depends is empty"
for package in 'libqt6core6' 'libqt6gui6' 'libqt6widgets6' 'libcurl4'; do
    grep -Eq "(^|, )$package( |,|$)" <<<"$depends" || fail "Depends names no $package: $depends"
done

exit $failed
