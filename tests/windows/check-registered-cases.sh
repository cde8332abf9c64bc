#!/usr/bin/env bash
# Fails when a Windows test program's doctest cases and the CTest tests
# registered for them differ. Each case runs as a test of its own, named by
# hand in CMake: a case that no test names would never run, and a test left
# naming a case that was renamed or moved would run nothing.
#   check-registered-cases.sh REGISTERED COMMAND...
# REGISTERED holds the names registered, one a line (the build writes it);
# COMMAND runs the test program (under Wine: wine-run.sh PROGRAM.exe), and
# is given the options that list its cases, one a line (doctestmain.cpp).
set -euo pipefail

if [ $# -lt 2 ]; then
    echo "usage: $0 REGISTERED COMMAND..." >&2
    exit 2
fi
registered=$1
shift
program=${*: -1}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Into a file: Wine's session processes could hold a pipe open.
if ! "$@" --list-test-cases --reporters=casenames >"$work/output" 2>"$work/errors"; then
    echo "FAIL: $program could not list its test cases:" >&2
    cat "$work/errors" >&2
    exit 1
fi
tr -d '\r' <"$work/output" | grep -v '^$' | LC_ALL=C sort >"$work/listed" || true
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
