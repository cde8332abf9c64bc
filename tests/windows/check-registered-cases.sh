#!/usr/bin/env bash
# Fails when a Windows test program's doctest cases and the CTest tests
# registered for them differ. Each case runs as a test of its own, named by
# hand in CMake: a case that no test names would never run, and a test left
# naming a case that was renamed or moved would run nothing.
#   check-registered-cases.sh REGISTERED COMMAND...
#   check-registered-cases.sh --from-run LOG REGISTERED PROGRAM
# REGISTERED holds the names registered, one a line (the build writes it);
# COMMAND runs the test program (under Wine: wine-run.sh PROGRAM.exe), and
# is given the options that list its cases, one a line (doctestmain.cpp).
# With --from-run the names come from a run of the program that has ended
# (run-cases.sh's LOG), whose casemarks lines name every case, started or
# left out, instead of from a start of its own: where a start takes
# seconds (under emulation), the runs that the cases are read from are
# started anyway.
set -euo pipefail

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if [ "${1:-}" = --from-run ] && [ $# -eq 4 ]; then
    log=$2 registered=$3 program=$4
    if [ ! -f "$log" ] || ! tr -d '\r' <"$log" | grep -q '^\[doctest\] test cases:'; then
        echo "FAIL: the run of $program in $log did not end, so it does not name every case;" \
            "its output:" >&2
        [ ! -f "$log" ] || tr -d '\r' <"$log" | sed 's/^/  /' >&2
        exit 1
    fi
    tr -d '\r' <"$log" | sed -n -e 's/^--- case started: //p' -e 's/^--- case left out: //p' |
        LC_ALL=C sort >"$work/listed" || true
elif [ $# -ge 2 ] && [ "$1" != --from-run ]; then
    registered=$1
    shift
    program=${*: -1}
    # Into a file: Wine's session processes could hold a pipe open.
    if ! "$@" --list-test-cases --reporters=casenames >"$work/output" 2>"$work/errors"; then
        echo "FAIL: $program could not list its test cases:" >&2
        cat "$work/errors" >&2
        exit 1
    fi
    tr -d '\r' <"$work/output" | grep -v '^$' | LC_ALL=C sort >"$work/listed" || true
else
    echo "usage: $0 REGISTERED COMMAND... | --from-run LOG REGISTERED PROGRAM" >&2
    exit 2
fi
grep -v '^$' "$registered" | LC_ALL=C sort >"$work/registered" || true

failed=0
report() { # report MESSAGE FILE: MESSAGE, then each line of FILE
    [ -s "$2" ] || return 0
    echo "FAIL: $1" >&2
    sed 's/^/  /' "$2" >&2
    failed=1
}
if [ ! -s "$work/listed" ]; then
    echo "FAIL: $program lists no test case" >&2
    failed=1
fi
uniq -d "$work/listed" >"$work/twice"
report "$program has more than one test case of each of these names:" "$work/twice"
LC_ALL=C comm -23 <(uniq "$work/listed") "$work/registered" >"$work/unregistered"
report "test cases of $program that no test runs (register them in CMake):" "$work/unregistered"
LC_ALL=C comm -13 <(uniq "$work/listed") "$work/registered" >"$work/stale"
report "tests registered for cases that $program does not have (renamed or moved?):" \
    "$work/stale"

if [ "$failed" -eq 0 ]; then
    echo "$program: its $(wc -l <"$work/listed") test cases, each registered once"
fi
exit "$failed"
