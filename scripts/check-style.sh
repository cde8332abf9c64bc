#!/usr/bin/env bash
# Checks the C++ sources against .clang-format and .clang-tidy. clang-tidy
# reads the default build's compile_commands.json, so build that first
# (scripts/setup.sh test does). Installs clang-format and clang-tidy if
# missing (as root). To bring every file into the format:
#   git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format -i
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"
./scripts/install-missing.sh clang-format clang-tidy

build=build/default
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
        for folder in app core ui tests bench; do
            [ -d "$folder" ] && folders+=("$folder")
        done
        find "${folders[@]}" -type f \( -name '*.cpp' -o -name '*.h' \) -print0
    fi
}

echo "clang-format: checking the layout of every C++ file"
if ! list_sources | xargs -0 clang-format --dry-run --Werror 2>"$log"; then
    echo "Not in the format of .clang-format:"
    grep -o '^[^:]*\.\(cpp\|h\):' "$log" | sort -u | sed 's/:$//; s/^/  /' || cat "$log"
    echo "Reformat with: git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format -i"
    failed=1
fi

echo "clang-tidy: checking every C++ file of $build"
if [ ! -f "$build/compile_commands.json" ]; then
    echo "No $build/compile_commands.json: build the default preset first." >&2
    exit 1
fi
# The project's own sources; moc and rcc output in the build tree is not ours.
if ! run-clang-tidy -p "$build" -j "$(nproc)" -quiet "^$here/(app|core|ui|tests|bench)/" \
    >"$log" 2>&1; then
    # Without its colours, the command lines and the counts of warnings in
    # Qt's headers, which run-clang-tidy prints for every file.
    sed 's/\x1b\[[0-9;]*m//g' "$log" |
        grep -Ev '^[^ ]*clang-tidy(-[0-9]+)? |^[0-9]+ warnings?( and [0-9]+ errors?)? generated\.$' ||
        true
    failed=1
fi

exit $failed
