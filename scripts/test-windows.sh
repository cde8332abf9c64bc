#!/usr/bin/env bash
# Builds the Windows program with MinGW-w64 for both architectures and runs
# its tests under Wine, in process and end to end (under Xvfb): the 64-bit
# build's here, the 32-bit build's, which the shops use, in a 32-bit Debian
# system under emulation (this machine runs no 32-bit code), made once and
# kept in a cache (tests/windows/i686/). Safe to run again: the builds are
# incremental and the Wine prefixes are kept in the build trees.
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"

./scripts/install-missing.sh \
    cmake ninja-build libxml2-utils doctest-dev nlohmann-json3-dev \
    g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix \
    wine64 fonts-wine xvfb xdotool xclip imagemagick wixl msitools \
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

# A compiler cache that the caller set up (setup.sh test) keeps the
# Windows builds' paths as they are: the programs map the tree's folder to
# "." themselves, and a path made relative by the cache would escape that
# map and change what the program holds.
unset CCACHE_BASEDIR
for arch in i686 x86_64; do
    cmake --preset "windows-$arch" >/dev/null
    stage "Windows $arch: build" cmake --build --preset "windows-$arch"
done

# Both programs import only what is on the reviewed list of what Windows
# Vista has.
stage "Windows: imports" tests/windows/check-imports.sh x86_64-w64-mingw32-objdump \
    --list tests/windows/shop-helper.imports \
    build/windows-i686/app/shop-helper.exe build/windows-x86_64/app/shop-helper.exe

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
trap 'stop_wine; print_stage_times' EXIT

# The same source builds the same bytes, in whatever folder.
for arch in i686 x86_64; do
    stage "Windows $arch: reproducible" tests/windows/check-reproducible.sh "$arch" "build/windows-$arch"
done

# What reads the 32-bit build's files runs here: the import and manifest
# checks, the installer's tables.
stage "Windows i686: checks" ctest --test-dir build/windows-i686 -LE wine --output-on-failure

# Two at a time: tests of one Wine prefix take turns.
stage "Windows x86_64: tests under Wine" ctest --preset windows-x86_64 -j2

# The same tests of the 32-bit build, under 32-bit Wine in the emulated
# 32-bit system.
stage "Windows i686: system" tests/windows/i686/make-system.sh >build/windows-i686/system-path
system=$(tail -n 1 build/windows-i686/system-path)
stage "Windows i686: tests under Wine, emulated" tests/windows/i686/run-tests.sh \
    --system "$system" --build build/windows-i686
