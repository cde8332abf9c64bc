#!/usr/bin/env bash
# Runs the i686 build's Windows tests under 32-bit Wine, in the 32-bit
# system that make-system.sh made, booted by run-system.sh: the same CTest
# tests as the x86_64 build's (the cases, their fixtures and set-ups, the
# end-to-end test and the installer's install and upgrade), registered by
# the same CMake lists; only those labelled wine, as the others (the import
# and manifest checks, the installer's tables) read files and run here.
# The source tree and the build tree's programs and CTest files go into the
# system at the paths they have here, so that every path the tests were
# registered with holds there; CTest's output comes back as it runs.
#   run-tests.sh --system DIR --build DIR [CTEST ARGUMENTS...]
# e.g. run-tests.sh --system "$(make-system.sh)" --build build/windows-i686 -R tst_form:
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../../.." && pwd)
while [ $# -gt 0 ]; do
    case $1 in
    --system) system=$2; shift 2 ;;
    --build) build=$(cd "$2" && pwd); shift 2 ;;
    *) break ;;
    esac
done
[ -n "${system:-}" ] && [ -n "${build:-}" ] ||
    { echo "usage: $0 --system DIR --build DIR [CTEST ARGUMENTS...]" >&2; exit 2; }
[ -f "$build/CTestTestfile.cmake" ] || { echo "${0##*/}: $build has no tests" >&2; exit 1; }

share=$build/i686-system
rm -rf "$share"
mkdir -p "$share"

# What the tests read: the source tree's files (no build trees, no
# history), and of the build tree what CTest and the tests run, not the
# objects and libraries they were linked from, nor the prefixes of an
# earlier run.
tar -C / -cf "$share/tree.tar" \
    --exclude="${source_dir#/}/build" --exclude="${source_dir#/}/.git" "${source_dir#/}"
(cd / && find "${build#/}" \
    \( -name 'wine-prefix*' -o -name i686-system -o -name case-runs -o -name CMakeFiles -o -name reproduced \) -prune -o \
    -type f ! -name '*.obj' ! -name '*.a' ! -name '*.o' ! -name '*.d' ! -name '.ninja_*' -print0 |
    tar -cf "$share/build.tar" --null -T -)

ctest_arguments=("$@")
{
    echo 'set -euo pipefail'
    echo 'tar -C / -xf /share/tree.tar'
    echo 'tar -C / -xf /share/build.tar'
    printf 'cd %q\n' "$build"
    # Two at a time, on the system's two processors; tests of one Wine
    # prefix take turns (tests/windows/CMakeLists.txt).
    printf 'exec ctest --test-dir %q -L wine -j2 --output-on-failure --no-tests=error --timeout 600' "$build"
    printf ' %q' "${ctest_arguments[@]}" --output-junit /share/results.xml
    echo
} >"$share/job"

exec "$here/run-system.sh" --system "$system" --share "$share" --timeout "${SHOP_HELPER_I686_TIMEOUT:-3600}"
