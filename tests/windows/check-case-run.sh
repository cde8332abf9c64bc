#!/usr/bin/env bash
# The test of one doctest case that ran with others in one start of its
# program (run-cases.sh): passes when the case passed there, and otherwise
# fails, saying whether it failed, crashed, was stopped at its time limit
# or never started. Shows the case's part of the run's output either way.
#   check-case-run.sh DIR CASE
# DIR holds the logs of the program's runs (case-runs/PROGRAM); the case is
# in one of them.
set -euo pipefail

if [ $# -ne 2 ]; then
    echo "usage: $0 DIR CASE" >&2
    exit 2
fi
dir=$1 case=$2

# The log whose run started the case, by its exact line (Wine's C runtime
# ends lines with CR LF).
log=
for candidate in "$dir"/*.log; do
    [ -f "$candidate" ] || continue
    if tr -d '\r' <"$candidate" | grep -qxF -- "--- case started: $case"; then
        log=$candidate
        break
    fi
done
if [ -z "$log" ]; then
    echo "FAIL: the case '$case' did not start in any run of its program; the runs' output:" >&2
    for candidate in "$dir"/*.log; do
        [ -f "$candidate" ] || continue
        echo "$candidate:" >&2
        tr -d '\r' <"$candidate" | sed 's/^/  /' >&2
    done
    exit 1
fi

# The case's part: from its start to the start of the next case or the
# end of the run.
part=$(tr -d '\r' <"$log" | awk -v start="--- case started: $case" '
    $0 == start { inside = 1; print; next }
    inside && /^--- case started: / { exit }
    inside && /^--- case left out: / { next }
    inside { print }
    inside && /^--- run / { exit }')
printf '%s\n' "$part"
if grep -qxF -- "--- case passed: $case" <<<"$part"; then
    exit 0
elif grep -qxF -- "--- case failed: $case" <<<"$part"; then
    echo "FAIL: the case '$case' failed (in $log)" >&2
else
    echo "FAIL: the run ended during the case '$case' (a crash, an exit or its time limit: the last line above; in $log)" >&2
fi
exit 1
