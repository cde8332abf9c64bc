#!/usr/bin/env bash
# Builds the optimised benchmarks (preset "bench", build/bench) and prints
# the performance table: every row runs ours and its anchor in turn on a
# private X server, against address services on 127.0.0.1 only.
#   bench/run.sh                 the full run, about four minutes
#   bench/run.sh --write-readme  the same, then writes the table into
#                                README.md and the results into
#                                docs/performance.md, between their markers
#   bench/run.sh --breakdown     where the start-up's time and memory go,
#                                against the floor, about three minutes
#   bench/run.sh --breakdown --write-docs
#                                the same, written into docs/performance.md
#   --quick                      a few runs of each, to try it out
# Run as root on Debian 12; installs what it needs if missing.
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"

./scripts/install-missing.sh \
    cmake ninja-build g++ pkg-config \
    qt6-base-dev qt6-base-dev-tools libgl-dev \
    libcurl4-openssl-dev nlohmann-json3-dev \
    fonts-dejavu-core \
    xvfb xauth curl

cmake --preset bench >/dev/null
cmake --build --preset bench

# The X server a user has: xcb on a 96 DPI screen.
exec xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96 -nolisten tcp" \
    ./build/bench/bench/bench-runner "$@"
