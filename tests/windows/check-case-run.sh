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

logs=()
for candidate in "$dir"/*.log; do
    [ -f "$candidate" ] || continue
    logs+=("$candidate")
done
# One awk reads the logs and says all: this runs once for every case, and
# under emulation each program started costs about a second. The case's
# part is found by its exact start line (Wine's C runtime ends lines with
# CR LF) and runs to the start of the next case or the end of the run.
CASE=$case exec awk '
    BEGIN {
        started = "--- case started: " ENVIRON["CASE"]
        passed = "--- case passed: " ENVIRON["CASE"]
        failed = "--- case failed: " ENVIRON["CASE"]
    }
    found && FNR == 1 { exit }
    { sub(/\r$/, "") }
    !found { if ($0 == started) { found = 1; log_file = FILENAME; print }; next }
    /^--- case started: / { exit }
    /^--- case left out: / { next }
    {
        print
        if ($0 == passed) verdict = "passed"
        else if ($0 == failed) verdict = "failed"
    }
    /^--- run / { exit }
    END {
        if (!found) {
            print "FAIL: the case \047" ENVIRON["CASE"] "\047 did not start in any run of its program; the runs\047 output:" > "/dev/stderr"
            for (i = 1; i < ARGC - 1; i++) {
                print ARGV[i] ":" > "/dev/stderr"
                while ((getline line < ARGV[i]) > 0) {
                    sub(/\r$/, "", line)
                    print "  " line > "/dev/stderr"
                }
            }
            exit 1
        }
        if (verdict == "passed") exit 0
        if (verdict == "failed")
            print "FAIL: the case \047" ENVIRON["CASE"] "\047 failed (in " log_file ")" > "/dev/stderr"
        else
            print "FAIL: the run ended during the case \047" ENVIRON["CASE"] "\047 (a crash, an exit or its time limit: the last line above; in " log_file ")" > "/dev/stderr"
        exit 1
    }' "${logs[@]}" /dev/null # never stdin, with no logs
