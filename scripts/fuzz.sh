#!/usr/bin/env bash
# Builds the answer-reduction fuzzer (Clang, libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) and runs it for SECONDS (default 60), starting
# from the seed answers in fuzz/corpus. What it learns is kept in
# build/fuzz/corpus for the next run; an input that fails is written to
# build/fuzz/artifacts/ and the script fails. The fuzzer's own output goes
# to build/fuzz/fuzz.log (follow it with tail -f). Further arguments go to
# libFuzzer as they are, e.g. -jobs=2 -workers=2 for a long run.
#
#   ./scripts/fuzz.sh              # one minute, as the test command runs it
#   ./scripts/fuzz.sh 28800 -jobs=2 -workers=2
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"

seconds=${1:-60}
shift || true

./scripts/install-missing.sh cmake ninja-build clang libclang-rt-14-dev \
    qt6-base-dev libcurl4-openssl-dev nlohmann-json3-dev

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

# Run from the build folder, where parallel jobs leave their logs. New
# inputs go to the first corpus folder, so the seeds in the repository stay
# as they are. -rss_limit_mb and -timeout bound each input: the memory the
# process may reach, and seconds.
cd build/fuzz
mkdir -p corpus artifacts
echo "Fuzzing the answer reduction for $seconds s (log: build/fuzz/fuzz.log)"
if ! ./fuzz/answerreduction_fuzzer \
    -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 \
    -dict="$here/fuzz/answerreduction.dict" \
    -artifact_prefix=artifacts/ \
    -print_final_stats=1 \
    "$@" corpus "$here/fuzz/corpus" >fuzz.log 2>&1; then
    tail -n 60 fuzz.log
    echo "The fuzzer failed; the input is in build/fuzz/artifacts/." >&2
    exit 1
fi
grep -E '^(Done|stat::)' fuzz.log || tail -n 5 fuzz.log
