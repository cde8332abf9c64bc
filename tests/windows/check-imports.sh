#!/usr/bin/env bash
# Fails when a Windows program imports a function that is not on a reviewed
# list of imports, each checked against the oldest Windows it is documented
# for, or when the list itself admits a function newer than Windows Vista,
# the oldest system the program starts on. A function newer than Vista must
# be looked up at run time (GetProcAddress) instead, or the loader refuses
# to start the program on the older system; an import nobody has reviewed
# could be one.
#   check-imports.sh OBJDUMP --list FILE [--list FILE...] PROGRAM.exe...
# Each line of a list names a DLL, a function, the first Windows that has
# it (2000, XP or Vista), and optionally the one architecture (i686 or
# x86_64) whose programs import it; '#' starts a comment.
set -euo pipefail

usage() {
    echo "usage: $0 OBJDUMP --list FILE [--list FILE...] PROGRAM.exe..." >&2
    exit 2
}
[ $# -ge 1 ] || usage
objdump=$1
shift
lists=()
while [ $# -gt 0 ] && [ "$1" = --list ]; do
    [ $# -ge 2 ] || usage
    lists+=("$2")
    shift 2
done
[ ${#lists[@]} -gt 0 ] && [ $# -gt 0 ] || usage
# Without it every program would read as having no import table.
command -v "$objdump" >/dev/null || { echo "$0: no $objdump" >&2; exit 2; }
for list in "${lists[@]}"; do
    [ -f "$list" ] || { echo "$0: no list $list" >&2; exit 2; }
done

# The lists as one, comments and blank lines left out: "FILE:LINE DLL
# FUNCTION SINCE [ARCH]".
reviewed=$(for list in "${lists[@]}"; do
    awk -v file="$list" '{ sub(/#.*/, "") } NF { print file ":" FNR, $0 }' "$list"
done)

status=0
# Every entry as a Vista program may import it.
awk '
    {
        where = $1
        if (NF < 4 || NF > 5) { print where ": expected DLL FUNCTION SINCE [ARCH]"; bad = 1; next }
        if ($4 != "2000" && $4 != "XP" && $4 != "Vista") {
            print where ": " $2 "!" $3 " is listed as from Windows " $4 ", newer than Windows Vista"
            bad = 1
        }
        if (NF == 5 && $5 != "i686" && $5 != "x86_64") {
            print where ": unknown architecture " $5; bad = 1
        }
    }
    END { exit bad }' <<<"$reviewed" || status=1

for program in "$@"; do
    if [ ! -f "$program" ]; then
        echo "$program: no such file" >&2
        status=1
        continue
    fi
    case $("$objdump" -f "$program") in
    *pei-i386*) arch=i686 ;;
    *pei-x86-64*) arch=x86_64 ;;
    *) echo "$program: not a Windows program of a known architecture" >&2; status=1; continue ;;
    esac
    "$objdump" -p "$program" | REVIEWED=$reviewed awk -v program="$program" -v arch="$arch" '
        BEGIN {
            n = split(ENVIRON["REVIEWED"], lines, "\n")
            for (i = 1; i <= n; i++) {
                split(lines[i], field, " ")
                if (field[5] == "" || field[5] == arch)
                    listed[tolower(field[2]) "!" field[3]] = 1
            }
        }
        /^[ \t]*DLL Name:/ { dll = tolower($3); dlls++; next }
        dll != "" && /^[ \t]*[0-9a-f]+[ \t]+[0-9]+[ \t]+[A-Za-z_]/ {
            if (!((dll "!" $3) in listed)) {
                print program ": imports " dll "!" $3 ", which no list of reviewed imports has for " arch
                bad = 1
            }
            next
        }
        /^[ \t]*$/ { next }
        /^[^ \t]/ { dll = "" }
        END {
            if (!dlls) {
                print program ": no import table found"
                bad = 1
            }
            exit bad
        }' || status=1
done
exit $status
