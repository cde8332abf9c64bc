#!/usr/bin/env bash
# Installs what the project needs on Debian 12 (as root), builds it, then
#   run   starts the window;
#   test  runs every test headless (offscreen Qt, and Xvfb where a real X
#         server matters), in the ordinary build and again in a build with
#         AddressSanitizer and UndefinedBehaviorSanitizer; fuzzes the answer
#         reduction for a minute; tests the Windows layer under Wine; checks
#         the sources' format and lint.
# Safe to run again: packages already present are not fetched twice and the
# build is incremental.
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"

build_packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-base-dev-tools libgl-dev
    libcurl4-openssl-dev nlohmann-json3-dev
    fonts-dejavu-core
)
test_packages=(
    xvfb xauth xclip x11-utils
    desktop-file-utils dpkg-dev file # the menu entry and the .deb
    clang libclang-rt-14-dev
)

install_missing() {
    ./scripts/install-missing.sh "$@"
}

build() {
    cmake --preset default >/dev/null
    cmake --build --preset default
}

case "${1:-}" in
run)
    install_missing "${build_packages[@]}"
    build
    exec ./build/default/app/shop-helper
    ;;
test)
    install_missing "${build_packages[@]}" "${test_packages[@]}"
    build
    # One X server for each run; tests that do not need it pick Qt's
    # offscreen platform themselves.
    xvfb=(xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96 -nolisten tcp")
    "${xvfb[@]}" ctest --preset default
    # The same suite under the sanitizers; a leak fails a test as well.
    cmake --preset asan >/dev/null
    cmake --build --preset asan
    "${xvfb[@]}" ctest --preset asan
    ./scripts/fuzz.sh 60
    # The Windows layer, cross-built with MinGW-w64 and run under Wine.
    ./scripts/test-windows.sh
    # The sources' layout and lint, against the build above.
    ./scripts/check-style.sh
    ;;
*)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac
