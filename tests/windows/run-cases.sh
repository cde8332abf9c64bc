#!/usr/bin/env bash
# Runs several doctest cases of a Windows test program in one start of it
# (SHOP_HELPER_WINDOWS_CASES_IN_ONE_RUN in tests/windows/CMakeLists.txt),
# with doctest's casemarks reporter, whose lines say where each case starts
# and how it ended. The output goes to LOG, where each case's own test
# (check-case-run.sh) reads its part, and is shown here once the run ends.
#   run-cases.sh LOG LIMIT COMMAND...
# A case still running LIMIT seconds after it started ends the run, as its
# own test's time limit would have ended it; the log says so. The run
# itself fails only when it could not be started: how the cases went is
# for their tests to say, and a failed run would leave them not run.
set -euo pipefail

if [ $# -lt 3 ]; then
    echo "usage: $0 LOG LIMIT COMMAND..." >&2
    exit 2
fi
log=$1 limit=$2
shift 2

mkdir -p "$(dirname "$log")"
rm -f "$log"
# Into a file, not a pipe: Wine's processes could hold a pipe open.
"$@" >"$log" 2>&1 </dev/null &
pid=$!

# The watch: once a second, the number of cases started so far. The case
# started last (or the start itself, before the first case) has its
# LIMIT from the moment it began. It starts no process of its own: under
# emulation each start of one costs tens of milliseconds, once a second
# for as long as the run lasts. The second's wait is a read from a pipe
# that nothing writes; the log is read on from where the last look ended,
# a line still being written kept until it is whole.
pipe=$(mktemp -u)
mkfifo "$pipe"
exec 7<>"$pipe"
rm -f "$pipe"
exec 8<"$log"
started=0
since=$SECONDS
stopped=
partial=
while kill -0 "$pid" 2>/dev/null; do
    read -r -t 1 -u 7 _ || true
    now=$started
    while IFS= read -r -u 8 piece; do
        line=$partial$piece
        partial=
        [[ $line != '--- case started: '* ]] || now=$((now + 1))
    done
    partial=$partial$piece
    if [ "$now" != "$started" ]; then
        started=$now
        since=$SECONDS
    elif [ $((SECONDS - since)) -ge "$limit" ]; then
        stopped=1
        kill "$pid" 2>/dev/null || true
        break
    fi
done
exec 7<&- 8<&-
status=0
wait "$pid" || status=$?
if [ -n "$stopped" ]; then
    echo "--- run stopped: its case ran longer than the limit of $limit s" >>"$log"
else
    echo "--- run ended with status $status" >>"$log"
fi
tr -d '\r' <"$log"
