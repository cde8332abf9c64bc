#!/usr/bin/env bash
# Builds the program's Windows layer (ui/win32 and the resource script) with
# MinGW-w64 and runs its tests under Wine. The 64-bit build is run; the
# 32-bit one, which the shops use, is built but not run, as that would need
# a 32-bit Wine. Installs what it needs on Debian 12 (as root) and is safe to
# run again: the builds are incremental and the Wine prefix is kept.
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"

./scripts/install-missing.sh \
    cmake ninja-build pkg-config qt6-base-dev libxml2-utils \
    g++-mingw-w64-x86-64-win32 g++-mingw-w64-i686-win32 wine64

wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver

# build ARCH DIR [CMAKE-ARGUMENTS...]
build() {
    local arch=$1 dir=$2
    shift 2
    cmake -S tests/win32 -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
        -DCMAKE_TOOLCHAIN_FILE="$here/cmake/mingw-w64-$arch.cmake" "$@" >/dev/null
    cmake --build "$dir"
}
# The host's Qt headers let the build compile the Qt adapters as well.
qt_headers=$(pkg-config --variable=includedir Qt6Core)
build x86_64 build/win32 -DCMAKE_CROSSCOMPILING_EMULATOR="$wine" -DHOST_QT_INCLUDE_DIR="$qt_headers"
build i686 build/win32-i686 -DHOST_QT_INCLUDE_DIR="$qt_headers"

# A Wine prefix of its own, made on the first run and kept in the build
# tree. No X display: Wine then keeps the clipboard to itself, so the tests
# neither depend on an X server nor touch the desktop's clipboard. No Mono
# or Gecko either, which Wine would otherwise offer to install.
export WINEPREFIX="$here/build/win32/wine-prefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY
# Ends this prefix's Wine processes, whatever way the script ends.
trap '"$wineserver" -k 2>/dev/null || true' EXIT
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "Making the Wine prefix $WINEPREFIX"
    "$wine" wineboot --init >build/win32/wineboot.log 2>&1 ||
        { cat build/win32/wineboot.log; exit 1; }
    "$wineserver" -w
fi

# Wine starts its desktop process on the first window a test creates, and on
# a loaded machine that start can outlast Wine's own wait, failing the test
# before any of our code ran; a case that fails for a real reason fails on
# every try.
ctest --test-dir build/win32 --output-on-failure --repeat until-pass:3
