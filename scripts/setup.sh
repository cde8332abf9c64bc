#!/usr/bin/env bash
# Installs what the project needs on Debian 12 (as root), builds it, then
#   run   starts the window (only the program is built for it, not the
#         tests and benchmarks);
#   dist  makes a shop's release from its profile (scripts/dist.sh);
#   test  runs every test headless (offscreen Qt, and Xvfb where a real X
#         server matters), in the ordinary build and again in a build with
#         AddressSanitizer and UndefinedBehaviorSanitizer; fuzzes the answer
#         reduction for a minute; cross-builds the Windows program with
#         MinGW-w64 and runs its tests under Wine (the 32-bit build's in
#         an emulated 32-bit system, beside the other tests, once every
#         build is done); checks the sources' format and lint (beside the
#         rest, at the lowest priority, as soon as the first build is
#         there). Prints each stage's time and processor time at the end.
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
    libxcb1-dev libxcb-damage0-dev # the benchmarks' probe, built with the tests
)
test_packages=(
    xvfb xauth xclip x11-utils xdotool
    desktop-file-utils dpkg-dev file # the menu entry and the .deb
    locales                          # a decimal-comma locale for the number tests
    clang libclang-rt-14-dev         # the fuzzer
    clang-format clang-tidy
    ccache                           # compilers' output kept between runs
    # The Windows program: cross-built, tested with doctest under Wine,
    # its manifest checked and its installer built.
    g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix doctest-dev
    wine64 fonts-wine libxml2-utils wixl msitools imagemagick
    iproute2 # the end-to-end test's loopback of its own
    # The 32-bit build's tests: a 32-bit Debian system made from Debian's
    # packages and run under emulation.
    debootstrap qemu-user-static qemu-system-x86 e2fsprogs cpio kmod
)

install_missing() {
    ./scripts/install-missing.sh "$@"
}

# build [TARGET]: the default preset's TARGET, or all of it.
build() {
    cmake --preset default >/dev/null
    cmake --build --preset default ${1:+--target "$1"}
}

case "${1:-}" in
run)
    install_missing "${build_packages[@]}"
    build shop-helper
    exec ./build/default/app/shop-helper
    ;;
test)
    . scripts/stages.sh
    trap print_stage_times EXIT
    stage "packages" install_missing "${build_packages[@]}" "${test_packages[@]}"
    # What the compilers made is kept between runs, outside the tree, so
    # that a run after a small change compiles again only what the change
    # touched. The builds' paths are taken relative to the tree, so
    # that a clone in another folder finds them too; their debug
    # information may then name the folder of the run that made them.
    export CCACHE_DIR=${SHOP_HELPER_CCACHE_DIR:-/var/cache/shop-helper/ccache}
    export CCACHE_BASEDIR=$here CCACHE_NOHASHDIR=1 CCACHE_MAXSIZE=4G
    export CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache
    # Qt Test gives each test the absolute path of its source folder
    # (QT_TESTCASE_SOURCEDIR), which only QFINDTESTDATA reads and no test
    # uses: left out of the cache's key, so that a clone elsewhere finds
    # the Qt tests by their command (its direct mode) instead of
    # preprocessing each again.
    export CCACHE_IGNOREOPTIONS='-DQT_TESTCASE_SOURCEDIR=*'
    # Qt's resource compiler writes each file's time into what it makes,
    # which a fresh clone's files would change every time: the last
    # commit's time instead, as reproducible builds set it.
    if [ -z "${SOURCE_DATE_EPOCH:-}" ] && commit_time=$(git log -1 --format=%ct 2>/dev/null); then
        export SOURCE_DATE_EPOCH=$commit_time
    fi
    stage "Linux: build" build
    # The sources' layout and lint need only that build's compile commands:
    # they run beside everything below, at the lowest priority.
    stage_beside "format and lint" 19 ./scripts/check-style.sh
    # The Windows program, cross-built with MinGW-w64 for both architectures,
    # its imports and reproducibility checked, and the emulated 32-bit system
    # for the tests of the shops' build.
    stage "Windows: builds and checks" ./scripts/test-windows.sh builds
    cmake --preset asan >/dev/null
    stage "Linux, sanitizers: build" cmake --build --preset asan
    # The builds done, the 32-bit build's tests under emulation, the longest
    # stage, run beside the rest, at a lower priority than the tests below,
    # whose time limits are this machine's: the emulated system shares
    # nothing with them (it has its own network, display and Wine).
    stage_beside "Windows i686: tests under Wine, emulated" 10 ./scripts/test-windows.sh i686
    # Tests that need an X server start one of their own
    # (tests/support/own-x-server.sh); the others run on Qt's offscreen
    # platform. Most of them wait out the lookup's time limits: the presets
    # run six at a time.
    stage "Linux: tests" ctest --preset default
    # The same suite under the sanitizers; a leak fails a test as well.
    stage "Linux, sanitizers: tests" ctest --preset asan
    stage "fuzzing" ./scripts/fuzz.sh 60
    # The 64-bit build's tests under Wine here.
    stage "Windows x86_64: tests under Wine" ./scripts/test-windows.sh x86_64
    stage_wait_beside
    ;;
dist)
    shift
    exec ./scripts/dist.sh "$@"
    ;;
*)
    echo "usage: $0 run|test|dist [PROFILE]" >&2
    exit 2
    ;;
esac
