#!/usr/bin/env bash
# The Windows program against a floor under the same Wine and Xvfb: the
# floor (bench/windows/floor.cpp) has the same window and parts, built the
# same way, and nothing else. Runs alternate, program then floor, after one
# warm-up run of each. Per run:
#   start   from starting the process to its window being mapped (ms);
#   private the process's private memory (Private_Clean + Private_Dirty,
#           KiB), a second after the window appeared;
#   idle    CPU time of the process over the next IDLE_SECONDS (ms).
# Prints each measure's median for both and the ratio program / floor, and
# the size of both i686 programs. The program is the end-to-end test's copy
# (its address service is localhost), served on 127.0.0.1:80 as there.
#   bench/windows/run.sh [RUNS]        (default 7; as root, for port 80)
# Needs the windows-x86_64 and windows-i686 builds (scripts/test-windows.sh).
set -euo pipefail

here=$(cd "$(dirname "$0")/../.." && pwd)
cd "$here"
runs=${1:-7}
idle_seconds=${IDLE_SECONDS:-5}

build=build/windows-x86_64
program=$build/tests/windows/e2e/program/app/shop-helper.exe
service=$build/tests/windows/e2e/e2e-addressservice.exe
profile=tests/windows/e2e/e2e.profile
for arch in x86_64 i686; do
    cmake -S bench/windows -B build/bench-windows-$arch -G Ninja \
        --toolchain "$here/cmake/mingw-w64-$arch.cmake" >/dev/null
    cmake --build build/bench-windows-$arch -- -j2 >/dev/null
done
floor=build/bench-windows-x86_64/floor.exe
for f in "$program" "$service" build/windows-i686/app/shop-helper.exe; do
    [ -f "$f" ] || { echo "missing $f: build with scripts/test-windows.sh first" >&2; exit 1; }
done

. "$here/tests/windows/wine-env.sh"
require_tools Xvfb xdotool xev
wine_use_prefix "$here/build/bench-windows-x86_64/wine-prefix"

work=$(mktemp -d)
xvfb_pid=
cleanup() {
    wine_end
    jobs -p | xargs -r kill 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# The prefix as the end-to-end test makes it: for an X server with no
# window manager.
if [ ! -f "$WINEPREFIX/.bench-ready" ]; then
    wine_make_prefix || true # made already, by a run that stopped half-way
    wine_use_xvfb_display
    wine_wait
    touch "$WINEPREFIX/.bench-ready"
fi
wine_end

Xvfb -displayfd 3 -screen 0 1280x1024x24 -dpi 96 -nolisten tcp 3>"$work/display" \
    >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 200); do [ -s "$work/display" ] && break; sleep 0.05; done
if [ ! -s "$work/display" ]; then
    echo "Xvfb did not start: $(cat "$work/xvfb.log")" >&2
    exit 1
fi
export DISPLAY=":$(cat "$work/display")"
wine_keep_server || { echo "a wineserver of $WINEPREFIX still runs" >&2; exit 1; }

"$wine" "$service" 80 '{"ip":"198.51.100.42"}' >/dev/null 2>&1 &
service_up() { (exec 3<>/dev/tcp/127.0.0.1/80) 2>/dev/null; }
for _ in $(seq 600); do service_up && break; sleep 0.05; done
service_up || { echo "the address service did not listen on 127.0.0.1:80" >&2; exit 1; }

profile_value() {
    sed -n "s/^$1[[:space:]]*=[[:space:]]*//p" "$profile" | sed 's/[[:space:]]*$//'
}
program_caption="$(profile_value OwnerName) - $(profile_value HotlineNumber)"
floor_caption="Floor - shop-helper"
ticks=$(getconf CLK_TCK)

cpu_ms() { # utime + stime of a process, in ms
    awk -v t="$ticks" '{ print int(($14 + $15) * 1000 / t) }' "/proc/$1/stat"
}

# Every top-level window the X server maps, with the time it was mapped:
# xdotool finds the window by its caption only some hundred milliseconds
# later, so the time comes from this log instead.
xev -root -event substructure 2>/dev/null | while IFS= read -r line; do
    case $line in
    MapNotify*) read -r line && echo "${EPOCHREALTIME/./} ${line##*window }" ;;
    esac
done >"$work/maps" &

# measure EXE CAPTION: prints "start private idle".
measure() {
    local exe=$1 caption=$2 started mapped pid window= private before after
    started=${EPOCHREALTIME/./}
    "$wine" "$exe" >/dev/null 2>&1 &
    pid=$!
    for _ in $(seq 3000); do
        window=$(xdotool search --maxdepth 1 --onlyvisible --name "^${caption//./\\.}\$" 2>/dev/null |
            head -n 1) || true
        [ -n "$window" ] && break
        sleep 0.01
    done
    [ -n "$window" ] || { echo "no window for $exe" >&2; exit 1; }
    # X reuses window numbers from run to run: the map after this start.
    mapped=$(awk -v w="$(printf '0x%x,' "$window")" -v s="$started" \
        '$2 == w && $1 >= s { print $1; exit }' "$work/maps")
    [ -n "$mapped" ] || { echo "no map of window $window seen" >&2; exit 1; }
    sleep 1
    private=$(awk '/^Private_(Clean|Dirty):/ { sum += $2 } END { print sum }' \
        "/proc/$pid/smaps_rollup")
    before=$(cpu_ms "$pid")
    sleep "$idle_seconds"
    after=$(cpu_ms "$pid")
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    for _ in $(seq 500); do
        xdotool search --maxdepth 1 --name "^${caption//./\\.}\$" >/dev/null 2>&1 || break
        sleep 0.01
    done
    echo "$(((mapped - started) / 1000)) $private $((after - before))"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

measure "$program" "$program_caption" >/dev/null # warm-up
measure "$floor" "$floor_caption" >/dev/null
: >"$work/program"
: >"$work/floor"
for run in $(seq "$runs"); do
    measure "$program" "$program_caption" >>"$work/program"
    measure "$floor" "$floor_caption" >>"$work/floor"
    echo "run $run of $runs done" >&2
done

printf '%-34s %12s %12s %8s\n' "measure (median of $runs)" program floor ratio
column=1
for name in "start to window shown (ms)" "private memory (KiB)" \
    "idle CPU over ${idle_seconds} s (ms)"; do
    p=$(awk -v c=$column '{ print $c }' "$work/program" | median)
    f=$(awk -v c=$column '{ print $c }' "$work/floor" | median)
    ratio=$(awk -v p="$p" -v f="$f" 'BEGIN { if (f > 0) printf "%.2f", p / f; else print "-" }')
    printf '%-34s %12s %12s %8s\n' "$name" "$p" "$f" "$ratio"
    column=$((column + 1))
done
p=$(stat -c %s build/windows-i686/app/shop-helper.exe)
f=$(stat -c %s build/bench-windows-i686/floor.exe)
printf '%-34s %12s %12s %8s\n' "i686 program size (bytes)" "$p" "$f" \
    "$(awk -v p="$p" -v f="$f" 'BEGIN { printf "%.2f", p / f }')"
