#!/usr/bin/env bash
# The Windows program (x86_64, under Wine and an X server of the run's own)
# against three floors built with it (bench/windows/floor.cpp): the same
# window with the same parts, texts and fonts and a clock line changed once
# a second, without and with one plain synchronous WinHTTP GET of the same
# address before it shows, and with that GET on a worker thread the window
# waits for, which a program needs that ends its wait at a deadline (under
# Wine a thread holds about 1.4 MiB). The program is the real shop-helper.exe, built
# (preset bench-windows-x86_64) from a profile whose address service is
# localhost, served on port 80 of a network namespace of the run's own.
# Each is watched from outside by bench-probe (bench/probe.cpp). Rows:
#   start  from the exec of Wine's loader to the X server mapping the
#          window, with a warm wineserver; ROUNDS rounds, the four in
#          turn, the order turning round each round;
#   Pss    a second after the map, in the same runs;
#   idle   CPU time over 20 s of the four shown side by side, after 2 s
#          to settle, IDLE_ROUNDS times;
#   size   the i686 programs (preset bench-windows-i686), as the shops get
#          the program.
#   bench/windows/run.sh [--write-docs] [--quick]
# --write-docs writes the table into docs/performance.md. As root on Debian
# 12; installs what it needs.
set -euo pipefail

script=$(realpath "$0")
here=$(cd "$(dirname "$script")/../.." && pwd)
cd "$here"
. bench/common.sh

write_docs= rounds=10 idle_rounds=3 idle_ms=20000
for argument in "$@"; do
    case $argument in
    --write-docs) write_docs=1 ;;
    --quick) rounds=3 idle_rounds=1 idle_ms=5000 ;;
    *) echo "usage: bench/windows/run.sh [--write-docs] [--quick]" >&2 && exit 2 ;;
    esac
done

if [ -z "${BENCH_PRIVATE_NETWORK:-}" ]; then
    ./scripts/install-missing.sh "${bench_packages[@]}" \
        g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix wine64 fonts-wine
    # The probe and the service run natively.
    cmake --preset bench >/dev/null
    cmake --build --preset bench --target bench-probe bench-service
    for arch in x86_64 i686; do
        cmake --preset "bench-windows-$arch" >/dev/null
        cmake --build --preset "bench-windows-$arch" --target shop-helper floor floor-get floor-worker
    done
fi
bench_enter_private_network "$script" "$@"

probe=build/bench/bench/bench-probe
build=build/bench-windows-x86_64
small=build/bench-windows-i686
. "$here/tests/windows/wine-env.sh"
require_tools Xvfb unshare ip
wine_use_prefix "$here/$build/wine-prefix"
work=$(mktemp -d)
trap 'wine_end; bench_stop; rm -rf "$work"' EXIT

# The prefix as the end-to-end test makes it: no window manager, Wine's
# fonts (tests/windows/wine-env.sh says why).
if [ ! -f "$WINEPREFIX/.bench-ready" ]; then
    wine_make_prefix || true # made already, by a run that stopped half-way
    wine_use_xvfb_display
    wine_wait
    touch "$WINEPREFIX/.bench-ready"
fi

bench_start_x
bench_start_service build/bench/bench/bench-service
wine_keep_server || true
bench_describe_start "Wine $("$wine" --version | sed 's/^wine-//'), MinGW-w64 GCC $(x86_64-w64-mingw32-g++-posix -dumpfullversion), Xvfb $(package_version xvfb) (package version)"

names=(program floor-get floor-worker floor)
exe() {
    case $1 in
    program) echo "$build/app/shop-helper.exe" ;;
    *) echo "$build/bench/windows/$1.exe" ;;
    esac
}

# Start: one run of each not counted (the wineserver is warm after it),
# then the rounds; a second after the map is the Pss.
for name in "${names[@]}"; do "$probe" --no-frame -- "$wine" "$(exe "$name")" >/dev/null; done
for round in $(seq "$rounds"); do
    for i in 0 1 2 3; do
        name=${names[$(((round + i) % 4))]}
        "$probe" --no-frame -- "$wine" "$(exe "$name")" >>"$work/$name.start"
    done
    echo "start: round $round of $rounds" >&2
done

# Idle: the four shown at the same time.
for round in $(seq "$idle_rounds"); do
    idlers=()
    for name in "${names[@]}"; do
        "$probe" --no-frame --settle 2000 --idle "$idle_ms" -- "$wine" "$(exe "$name")" \
            >>"$work/$name.idle" &
        idlers+=($!)
    done
    wait "${idlers[@]}"
    echo "idle: round $round of $idle_rounds" >&2
done
bench_describe_end

row() { printf '| %s | %s | %s | %s | %s | %s | %s | %s | %s | %s |\n' "$@"; }
measure_row() { # NAME COLUMN FILE FORMAT GOAL
    local p g w f r
    p=$(median "$2" "$work/program.$3")
    g=$(median "$2" "$work/floor-get.$3")
    w=$(median "$2" "$work/floor-worker.$3")
    f=$(median "$2" "$work/floor.$3")
    r=$(ratio "$p" "$g")
    row "$1" "$($4 "$p")" "$($4 "$g")" "$($4 "$w")" "$($4 "$f")" "$r" "$(ratio "$p" "$w")" \
        "≤ $5" "$(verdict "$r" "$5")" "$rounds rounds"
}
kb() { awk -v v="$1" 'BEGIN { printf "%.0f KB", v / 1000 }'; }
size() { stat -c %s "$1"; }
{
    echo "$bench_description"
    echo
    echo "| Row | Program | Floor with the GET | Floor with the GET on a worker | Floor | Ratio to the floor with the GET | Ratio to the floor with the GET on a worker | Goal | Result | Runs |"
    echo "| --- | --- | --- | --- | --- | --- | --- | --- | --- | --- |"
    measure_row "Start to window mapped" 1 start ms 1.10
    measure_row "Pss a second after the map" 3 start mib 1.10
    measure_row "CPU time, all threads, to a second after the map" 4 start ms reported |
        sed 's/≤ reported/reported/; s/| holds |/| |/; s/| misses |/| |/'
    measure_row "Idle: CPU time over $((idle_ms / 1000)) s, shown side by side" 5 idle ms 1.10 |
        sed "s/$rounds rounds/$idle_rounds rounds/"
    p=$(size "$small/app/shop-helper.exe") g=$(size "$small/bench/windows/floor-get.exe")
    w=$(size "$small/bench/windows/floor-worker.exe") f=$(size "$small/bench/windows/floor.exe")
    row "Size of the i686 program (stripped)" "$(kb "$p")" "$(kb "$g")" "$(kb "$w")" "$(kb "$f")" \
        "$(ratio "$p" "$g")" "$(ratio "$p" "$w")" "what it does needs" "" ""
} >"$work/table.md"

cat "$work/table.md"
if [ -n "$write_docs" ]; then
    bench_write_section docs/performance.md windows-table "$work/table.md"
    echo "written into docs/performance.md" >&2
fi
