#!/usr/bin/env bash
# Renders app/icons/shop-helper.svg into the icon files that the builds
# embed and install. The builds do not run this: run it after changing the
# drawing and commit the files it writes.
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"
./scripts/install-missing.sh librsvg2-bin icoutils

svg=app/icons/shop-helper.svg
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# render SIZE FILE: the drawing as a square PNG of SIZE pixels.
render() {
    rsvg-convert --width "$1" --height "$1" --output "$2" "$svg"
}

# Windows: one .ico with the sizes that the title bar, the taskbar and
# Explorer's views pick from. The 256-pixel image is stored PNG-compressed,
# as Windows expects at that size; the smaller ones as plain bitmaps, which
# every version reads.
ico_args=()
for size in 16 24 32 48 256; do
    render "$size" "$tmp/$size.png"
    if ((size >= 256)); then
        ico_args+=(--raw="$tmp/$size.png")
    else
        ico_args+=("$tmp/$size.png")
    fi
done
icotool --create --output=app/icons/shop-helper.ico "${ico_args[@]}"

# Linux desktops and the window itself: one PNG per size of the hicolor
# theme's usual folders. The window embeds them rather than the SVG, so the
# program needs no SVG renderer at run time.
for size in 16 24 32 48 64 128 256; do
    render "$size" "app/icons/shop-helper-$size.png"
done
