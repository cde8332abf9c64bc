#!/usr/bin/env bash
# The Linux program against the floor, the plainest Qt window with the same
# parts, texts, fonts and a clock line changed once a second (bench/floor.cpp),
# both watched from outside by bench/bench-probe on an X server of the run's
# own. The program is the real shop-helper, built (preset "bench") from a
# profile whose address service is localhost, served on port 80 of a
# network namespace of the run's own, so it looks the name up as it would
# at a shop. Rows:
#   map, first frame  from the exec to the X server mapping the window and
#                     to the first drawing in it; ROUNDS rounds, ours and the
#                     floor in turn, the order turning round each round;
#   Pss               a second after the first frame, in the same runs;
#   idle              CPU time over 20 s of both shown side by side, after
#                     2 s to settle, IDLE_ROUNDS times;
#   lookup            one lookup in a process of its own (bench-lookup)
#                     against curl's one GET of the same URL (hyperfine).
#   bench/run.sh [--write-docs] [--quick]
# --write-docs writes the table into docs/performance.md; --quick makes a
# few runs to try it out. As root on Debian 12; installs what it needs.
set -euo pipefail

script=$(realpath "$0")
here=$(cd "$(dirname "$script")/.." && pwd)
cd "$here"
. bench/common.sh

write_docs= rounds=10 idle_rounds=3 idle_ms=20000 lookups=50
for argument in "$@"; do
    case $argument in
    --write-docs) write_docs=1 ;;
    --quick) rounds=3 idle_rounds=1 idle_ms=5000 lookups=10 ;;
    *) echo "usage: bench/run.sh [--write-docs] [--quick]" >&2 && exit 2 ;;
    esac
done

if [ -z "${BENCH_PRIVATE_NETWORK:-}" ]; then
    ./scripts/install-missing.sh "${bench_packages[@]}" fonts-dejavu-core curl hyperfine
    cmake --preset bench >/dev/null
    cmake --build --preset bench --target shop-helper bench-probe bench-service bench-floor \
        bench-lookup
fi
bench_enter_private_network "$script" "$@"

build=build/bench
probe=$build/bench/bench-probe
ours=$build/app/shop-helper
floor=$build/bench/bench-floor
url=http://localhost/json
work=$(mktemp -d)
trap 'bench_stop; rm -rf "$work"' EXIT

mkdir -m 700 "$work/runtime"
export LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$work/runtime
bench_start_x
bench_start_service "$build/bench/bench-service"
bench_describe_start "Qt $(package_version libqt6core6), libcurl $(package_version libcurl4), Xvfb $(package_version xvfb), curl $(package_version curl), hyperfine $(package_version hyperfine) (package versions)"

# Start: one run of each not counted, then the rounds.
"$probe" -- "$ours" >/dev/null
"$probe" -- "$floor" >/dev/null
for round in $(seq "$rounds"); do
    if ((round % 2)); then order=(ours floor); else order=(floor ours); fi
    for which in "${order[@]}"; do
        [ "$which" = ours ] && program=$ours || program=$floor
        "$probe" -- "$program" >>"$work/$which.start"
    done
    echo "start: round $round of $rounds" >&2
done

# Idle: both shown at the same time, so that other work falls on both.
for round in $(seq "$idle_rounds"); do
    "$probe" --no-frame --settle 2000 --idle "$idle_ms" -- "$ours" >>"$work/ours.idle" &
    idlers=($!)
    "$probe" --no-frame --settle 2000 --idle "$idle_ms" -- "$floor" >>"$work/floor.idle" &
    idlers+=($!)
    wait "${idlers[@]}"
    echo "idle: round $round of $idle_rounds" >&2
done

# The lookup in a process of its own against curl's GET, each process
# loading its libcurl, resolving localhost and making one exchange.
hyperfine -N --style none --warmup 5 --runs "$lookups" --export-csv "$work/lookup.csv" \
    "$build/bench/bench-lookup $url" "curl -s -o /dev/null $url" >/dev/null
lookup_ours=$(awk -F, 'NR == 2 { print $4 * 1000 }' "$work/lookup.csv")
lookup_curl=$(awk -F, 'NR == 3 { print $4 * 1000 }' "$work/lookup.csv")
bench_describe_end

row() { # NAME OURS ANCHOR RATIO GOAL RESULT RUNS
    printf '| %s | %s | %s | %s | %s | %s | %s |\n' "$@"
}
start_row() { # NAME COLUMN GOAL
    local o f r
    o=$(median "$2" "$work/ours.start")
    f=$(median "$2" "$work/floor.start")
    r=$(ratio "$o" "$f")
    row "$1" "$(ms "$o")" "$(ms "$f")" "$r" "≤ $3" "$(verdict "$r" "$3")" "$rounds rounds"
}
{
    echo "$bench_description"
    echo
    echo "| Row | Ours | Floor | Ratio | Goal | Result | Runs |"
    echo "| --- | --- | --- | --- | --- | --- | --- |"
    start_row "Exec to window mapped (MapNotify)" 1 1.20
    start_row "Exec to first frame (first damage after the map)" 2 1.20
    o=$(median 3 "$work/ours.start") f=$(median 3 "$work/floor.start")
    r=$(ratio "$o" "$f")
    row "Pss a second after the first frame" "$(mib "$o")" "$(mib "$f")" "$r" "≤ 1.30" \
        "$(verdict "$r" 1.30)" "$rounds rounds"
    o=$(median 4 "$work/ours.start") f=$(median 4 "$work/floor.start")
    row "CPU time, all threads, to a second after the first frame" "$(ms "$o")" "$(ms "$f")" \
        "$(ratio "$o" "$f")" "reported" "" "$rounds rounds"
    o=$(median 5 "$work/ours.idle") f=$(median 5 "$work/floor.idle")
    r=$(ratio "$o" "$f")
    row "Idle: CPU time over $((idle_ms / 1000)) s, shown side by side" "$(ms "$o")" "$(ms "$f")" \
        "$r" "≤ 1.10" "$(verdict "$r" 1.10)" "$idle_rounds rounds"
    r=$(ratio "$lookup_ours" "$lookup_curl")
    row "Lookup of localhost: bench-lookup against curl, one process each" \
        "$(ms "$lookup_ours")" "$(ms "$lookup_curl") (curl)" "$r" "reported" "" \
        "$lookups each (hyperfine)"
} >"$work/table.md"

cat "$work/table.md"
if [ -n "$write_docs" ]; then
    bench_write_section docs/performance.md linux-table "$work/table.md"
    echo "written into docs/performance.md" >&2
fi
