#!/usr/bin/env bash
# Builds the Windows program with MinGW-w64 for both architectures and runs
# its tests under Wine, in process and end to end (under Xvfb): the 64-bit
# build's here, the 32-bit build's, which the shops use, in a 32-bit Debian
# system under emulation (this machine runs no 32-bit code), made once and
# kept in a cache (tests/windows/i686/). Safe to run again: the builds are
# incremental and the Wine prefixes are kept in the build trees.
#   test-windows.sh [builds|x86_64|i686]
#   builds  both builds, their imports and reproducibility, the 32-bit
#           build's file checks, the emulated system
#   x86_64  the 64-bit build's tests under Wine (after builds)
#   i686    the 32-bit build's tests in the emulated system (after builds)
# With none, all of them, the 32-bit build's tests beside the 64-bit
# build's (they share nothing: the emulated system has its own network,
# display and Wine).
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"

./scripts/install-missing.sh \
    cmake ninja-build libxml2-utils doctest-dev nlohmann-json3-dev \
    g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix \
    wine64 fonts-wine xvfb xdotool xclip imagemagick wixl msitools iproute2 \
    debootstrap qemu-user-static qemu-system-x86 e2fsprogs cpio kmod

. tests/windows/wine-env.sh
. scripts/stages.sh

# The scripts run as programs, here and by the tests (wine-run.sh runs
# every Windows test program), need their run bits.
for script in tests/windows/check-imports.sh tests/windows/check-reproducible.sh \
    tests/windows/wine-run.sh tests/windows/i686/make-system.sh tests/windows/i686/run-system.sh \
    tests/windows/i686/run-tests.sh; do
    [ -x "$script" ] || { echo "$script has lost its run bit (chmod +x $script)" >&2; exit 1; }
done

# A compiler cache that the caller set up (setup.sh test) serves these
# builds too, from whatever folder the tree is in: the paths it makes
# relative leave the program's bytes as a build without it makes them,
# which the reproducibility check below shows (its second build compiles
# without the cache).

builds() {
    local arch
    for arch in i686 x86_64; do
        cmake --preset "windows-$arch" >/dev/null
        stage "Windows $arch: build" cmake --build --preset "windows-$arch"
    done

    # Both programs import only what is on the reviewed list of what
    # Windows Vista has.
    stage "Windows: imports" tests/windows/check-imports.sh x86_64-w64-mingw32-objdump \
        --list tests/windows/shop-helper.imports \
        build/windows-i686/app/shop-helper.exe build/windows-x86_64/app/shop-helper.exe

    # The same source builds the same bytes, in whatever folder.
    for arch in i686 x86_64; do
        stage "Windows $arch: reproducible" tests/windows/check-reproducible.sh "$arch" "build/windows-$arch"
    done

    # What reads the 32-bit build's files runs here: the import and
    # manifest checks, the installer's tables.
    stage "Windows i686: checks" ctest --test-dir build/windows-i686 -LE wine --output-on-failure

    # The system that the 32-bit build's tests run in.
    stage "Windows i686: system" tests/windows/i686/make-system.sh >build/windows-i686/system-path
}

# Whatever way the script ends, the Wine processes of the build tree's
# prefixes end with it (the tests keep each prefix's wineserver running
# between cases).
stop_wine() {
    local prefix
    for prefix in build/windows-x86_64/wine-prefix*/; do
        if [ -f "$prefix/system.reg" ]; then
            wine_use_prefix "$here/$prefix"
            wine_end
        fi
    done
}

# Four at a time (the preset's): tests of one Wine prefix take turns.
x86_64_tests() {
    stage "Windows x86_64: tests under Wine" ctest --preset windows-x86_64
}

# The same tests of the 32-bit build, under 32-bit Wine in the emulated
# 32-bit system.
i686_tests() {
    [ -s build/windows-i686/system-path ] ||
        { echo "${0##*/}: no emulated system yet: run ${0##*/} builds first" >&2; exit 1; }
    tests/windows/i686/run-tests.sh --system "$(tail -n 1 build/windows-i686/system-path)" \
        --build build/windows-i686
}

trap print_stage_times EXIT
case ${1:-} in
builds) builds ;;
x86_64)
    trap 'stop_wine; print_stage_times' EXIT
    x86_64_tests
    ;;
i686) stage "Windows i686: tests under Wine, emulated" i686_tests ;;
"")
    trap 'stop_wine; print_stage_times' EXIT
    builds
    stage_beside "Windows i686: tests under Wine, emulated" 10 "$here/scripts/test-windows.sh" i686
    x86_64_tests
    stage_wait_beside
    ;;
*)
    echo "usage: $0 [builds|x86_64|i686]" >&2
    exit 2
    ;;
esac
