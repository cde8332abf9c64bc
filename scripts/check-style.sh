#!/usr/bin/env bash
# Checks the C++ sources against .clang-format and .clang-tidy. clang-tidy
# reads the default build's compile_commands.json for the Linux program, so
# build that first (scripts/setup.sh test does); for the Windows program it
# configures (without building) a MinGW-w64 tree of its own in
# build/lint-windows. Installs what it needs if missing (as root). To bring
# every file into the format:
#   git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format -i
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"
./scripts/install-missing.sh clang-format clang-tidy g++-mingw-w64-x86-64-posix

build=build/default
lint_windows=build/lint-windows
log=$(mktemp)
trap 'rm -f "$log"' EXIT
failed=0

# Tracked files only, so build trees and scratch files are never looked at;
# outside a Git checkout, the source folders.
list_sources() {
    if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        git ls-files -z -- '*.cpp' '*.h'
    else
        local folders=()
        for folder in app core platform qt win32 tests bench fuzz; do
            [ -d "$folder" ] && folders+=("$folder")
        done
        find "${folders[@]}" -type f \( -name '*.cpp' -o -name '*.h' \) -print0
    fi
}

# run_tidy BUILD REGEX [OPTION...]: run-clang-tidy over the files of BUILD's
# compile commands that REGEX matches, with OPTIONs. Only the files whose
# key (lint-keys.py: the file with every header it includes, clang-tidy's
# version, configuration and options) is not that of an earlier clean
# check are checked; after a clean check their keys are kept, outside the
# tree, so that a run after a small change checks only what it touched.
tidy_cache=${SHOP_HELPER_TIDY_CACHE:-/var/cache/shop-helper/clang-tidy}
run_tidy() {
    local build=$1 regex=$2
    shift 2
    local keys stale=() total=0 key file
    keys=$(mktemp)
    python3 scripts/lint-keys.py "$build" "$regex" "$here" \
        "$(clang-tidy --version)" "$(cat .clang-tidy)" "$@" >"$keys"
    while read -r key file; do
        total=$((total + 1))
        if [ "$key" != - ] && [ -e "$tidy_cache/$key" ]; then
            touch "$tidy_cache/$key"
        else
            stale+=("$file")
        fi
    done <"$keys"
    echo "  $((total - ${#stale[@]})) of $total files as at an earlier clean check"
    if [ ${#stale[@]} -gt 0 ]; then
        local only
        only=$(printf '%s\n' "${stale[@]}" | python3 -c \
            'import re, sys; print("^(" + "|".join(re.escape(l.rstrip("\n")) for l in sys.stdin) + ")$")')
        if ! run-clang-tidy -p "$build" -j "$(nproc)" -quiet "$@" "$only" >"$log" 2>&1; then
            rm -f "$keys"
            return 1
        fi
    fi
    mkdir -p "$tidy_cache"
    while read -r key file; do
        [ "$key" = - ] || : >"$tidy_cache/$key"
    done <"$keys"
    rm -f "$keys"
    # Keys of files long gone or changed.
    find "$tidy_cache" -type f -mtime +30 -delete
}

# Without its colours, the command lines and the counts of warnings in
# system and toolkit headers, which run-clang-tidy prints for every file.
show_findings() {
    sed 's/\x1b\[[0-9;]*m//g' "$1" |
        grep -Ev '^[^ ]*clang-tidy(-[0-9]+)? |^[0-9]+ warnings?( and [0-9]+ errors?)? generated\.$' ||
        true
}

echo "clang-format: checking the layout of every C++ file"
if ! list_sources | xargs -0 clang-format --dry-run --Werror 2>"$log"; then
    echo "Not in the format of .clang-format:"
    grep -o '^[^:]*\.\(cpp\|h\):' "$log" | sort -u | sed 's/:$//; s/^/  /' || cat "$log"
    echo "Reformat with: git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format -i"
    failed=1
fi

echo "clang-tidy: checking the Linux program's C++ files in $build"
if [ ! -f "$build/compile_commands.json" ]; then
    echo "No $build/compile_commands.json: build the default preset first." >&2
    exit 1
fi
# The project's own sources; moc and rcc output in the build tree is not ours.
if ! run_tidy "$build" "^$here/(app|core|platform|qt|tests|bench|fuzz)/"; then
    show_findings "$log"
    failed=1
fi

# The Windows program's own files (the core was checked above). clang-tidy
# is Clang, which does not take MinGW's C++ library from the compile
# commands of its GCC: the target and those headers are given here.
echo "clang-tidy: checking the Windows program's C++ files in $lint_windows"
cmake -S . -B "$lint_windows" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$here/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >"$log" 2>&1 || { cat "$log"; exit 1; }
# -dumpversion gives Debian's folder name, as "12-posix".
mingw_cxx=/usr/lib/gcc/x86_64-w64-mingw32/$(x86_64-w64-mingw32-g++-posix -dumpversion)/include/c++
windows_args=(
    -extra-arg=--target=x86_64-w64-mingw32 -extra-arg=-nostdinc++
    -extra-arg=-isystem"$mingw_cxx"
    -extra-arg=-isystem"$mingw_cxx/x86_64-w64-mingw32"
    -extra-arg=-isystem"$mingw_cxx/backward"
)
if ! run_tidy "$lint_windows" "^$here/(app|platform/windows|win32|tests/windows|tests/loopback)/.*\.cpp$" \
    "${windows_args[@]}"; then
    show_findings "$log"
    failed=1
fi

exit $failed
