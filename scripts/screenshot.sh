#!/usr/bin/env bash
# Starts the real program on a private X server, clicks "Flash" so the
# message panel has something to show, and saves a PNG of the window.
#   scripts/screenshot.sh [OUTPUT.png]      (default: docs/screenshot.png)
# Run as root on Debian 12; installs what it needs if missing.
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "${1:-$here/docs/screenshot.png}")
cd "$here"

./scripts/install-missing.sh xvfb xauth xdotool imagemagick

cmake --preset default >/dev/null
cmake --build --preset default --target shop-helper

tmp=$(mktemp -d)
trap 'kill "${app:-}" "${xvfb:-}" 2>/dev/null || true; rm -rf "$tmp"' EXIT

Xvfb -displayfd 3 -screen 0 640x480x24 -dpi 96 -nolisten tcp 3>"$tmp/display" 2>"$tmp/xvfb.log" &
xvfb=$!
for _ in $(seq 50); do [ -s "$tmp/display" ] && break; sleep 0.1; done
if [ ! -s "$tmp/display" ]; then
    echo "Xvfb did not start within 5 s: $(cat "$tmp/xvfb.log")" >&2
    exit 1
fi
export DISPLAY=":$(cat "$tmp/display")"

# The window appears once the address lookup has ended. The program runs
# without a network (a namespace of its own, the X server reached through
# its socket file), so the lookup ends at once and the picture never shows
# the address of whoever takes it.
unshare --net ./build/default/app/shop-helper &
app=$!
win=$(timeout 20 xdotool search --sync --onlyvisible --class shop-helper | head -n 1) || true
if [ -z "$win" ]; then
    if kill -0 "$app" 2>/dev/null; then
        echo "no shop-helper window appeared within 20 s" >&2
    else
        echo "shop-helper ended before its window appeared" >&2
    fi
    exit 1
fi
sleep 0.5

eval "$(xdotool getwindowgeometry --shell "$win")"
# "Flash" sits in the button row, 43 px in and 106 px down at design size.
xdotool mousemove --window "$win" 43 106 click 1
sleep 1

mkdir -p "$(dirname "$out")"
import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$out"
echo "saved $out"
