#!/usr/bin/env bash
# Builds the Windows program a second time, in another folder, and checks
# that the two files are the same byte for byte: the same commit and
# profile must give the same program, whatever folder it was built in.
#   check-reproducible.sh ARCH FIRST_BUILD_DIR
# FIRST_BUILD_DIR is an optimised build of the program for ARCH (i686 or
# x86_64) with the repository's profile.
set -euo pipefail

arch=$1 first=$(realpath "$2")
here=$(cd "$(dirname "$0")/../.." && pwd)
second="$here/build/reproduced/$arch/elsewhere"

cmake -S "$here" -B "$second" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$here/cmake/mingw-w64-$arch.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DSHOP_HELPER_BUILD_TESTS=OFF >/dev/null
# Compiled anew, not taken from a compiler cache that the first build
# filled.
CCACHE_DISABLE=1 cmake --build "$second" --target shop-helper >/dev/null
if cmp "$first/app/shop-helper.exe" "$second/app/shop-helper.exe"; then
    echo "$arch: the program built in $first and in $second is the same, byte for byte"
else
    echo "$arch: two builds of the same source differ" >&2
    exit 1
fi
