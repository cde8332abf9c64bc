#!/usr/bin/env bash
# Where a program's memory and CPU time over its anchor go, from outside:
# each of the two is started RUNS times in turn under bench-probe, and a
# second after its window is mapped its /proc/PID/smaps is copied; the Pss
# of each mapping (a library, a font, the heap, thread stacks, other
# anonymous memory) is added up by name, and the medians over the runs of
# both are printed side by side, largest difference first, with the
# probe's own figures. Run bench/run.sh or bench/windows/run.sh once first:
# this uses their builds and prefix.
#   bench/breakdown.sh linux [RUNS] [--write-docs]
#                      the program against bench-floor
#   bench/breakdown.sh windows [RUNS] [--write-docs]
#                      shop-helper.exe against floor-get.exe
# --write-docs writes the output into docs/performance.md, which reads it.
set -euo pipefail

script=$(realpath "$0")
here=$(cd "$(dirname "$script")/.." && pwd)
cd "$here"
. bench/common.sh
bench_enter_private_network "$script" "$@"

kind=${1:-linux} runs=${2:-5} write_docs=${3:-}
probe=build/bench/bench/bench-probe
work=$(mktemp -d)
trap 'bench_stop; rm -rf "$work"' EXIT
bench_start_x
bench_start_service build/bench/bench/bench-service
case $kind in
linux)
    mkdir -m 700 "$work/runtime"
    export LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$work/runtime
    ours=(build/bench/app/shop-helper) anchor=(build/bench/bench/bench-floor)
    ;;
windows)
    wine=/usr/lib/wine/wine64
    export WINEPREFIX=$here/build/bench-windows-x86_64/wine-prefix WINEDEBUG=-all
    export WINEDLLOVERRIDES="mscoree,mshtml="
    trap '/usr/lib/wine/wineserver -k 2>/dev/null; bench_stop; rm -rf "$work"' EXIT
    /usr/lib/wine/wineserver -p
    ours=("$wine" build/bench-windows-x86_64/app/shop-helper.exe)
    anchor=("$wine" build/bench-windows-x86_64/bench/windows/floor-get.exe)
    "$probe" --no-frame -- "${ours[@]}" >/dev/null # warms the wineserver
    ;;
*) echo "usage: bench/breakdown.sh linux|windows [RUNS]" >&2 && exit 2 ;;
esac

# Pss by mapping name: a file's base name, or the kernel's name for the
# rest ([heap], [stack]). Nameless memory is [anon], but a nameless mapping
# with 256 KiB of Pss or more is named by its size, to the nearest 256 KiB:
# under Wine, each thread's stacks make one of about 3 MiB, and the
# program's own sections are copied into a few of their own.
by_mapping() {
    awk '/^[0-9a-f]+-[0-9a-f]+ / { name = (NF >= 6) ? $6 : "[anon]"; sub(/.*\//, "", name) }
         /^Size:/ { size = $2 }
         /^Pss:/ {
             key = name
             if (name == "[anon]" && $2 >= 256)
                 key = sprintf("[anon-of-%d-KiB]", int((size + 128) / 256) * 256)
             pss[key] += $2
         }
         END { for (n in pss) print n, pss[n] }' "$1"
}

bench_describe_start "$(case $kind in linux) echo "Qt $(package_version libqt6core6), libcurl $(package_version libcurl4)" ;; *) echo "Wine $(package_version wine64)" ;; esac), Xvfb $(package_version xvfb) (package versions)"
for run in $(seq "$runs"); do
    "$probe" --no-frame --smaps "$work/ours.$run.smaps" -- "${ours[@]}" >>"$work/ours.probe"
    "$probe" --no-frame --smaps "$work/anchor.$run.smaps" -- "${anchor[@]}" >>"$work/anchor.probe"
    by_mapping "$work/ours.$run.smaps" >>"$work/ours.mappings"
    by_mapping "$work/anchor.$run.smaps" >>"$work/anchor.mappings"
done

bench_describe_end
{
    echo "Medians of $runs runs each, a second after the map: ${ours[*]##*/} against ${anchor[*]##*/}"
    printf '%-34s %10s %10s %10s\n' "" ours anchor "ours − anchor"
    for column in 1:"start to map (ms)" 3:"Pss (KiB)" 4:"CPU time to then (ms)"; do
        o=$(median "${column%%:*}" "$work/ours.probe") a=$(median "${column%%:*}" "$work/anchor.probe")
        printf '%-34s %10s %10s %10s\n' "${column#*:}" "$o" "$a" "$(awk -v o="$o" -v a="$a" 'BEGIN { printf "%+.1f", o - a }')"
    done
    echo
    printf '%-34s %10s %10s %10s\n' "Pss by mapping, mean (KiB)" ours anchor "ours − anchor"
    cat "$work/ours.mappings" "$work/anchor.mappings" | awk '{ print $1 }' | sort -u | while read -r name; do
        o=$(awk -v n="$name" -v runs="$runs" '$1 == n { s += $2 } END { printf "%.0f", s / runs }' "$work/ours.mappings")
        a=$(awk -v n="$name" -v runs="$runs" '$1 == n { s += $2 } END { printf "%.0f", s / runs }' "$work/anchor.mappings")
        echo "$name $o $a $((o - a))"
    done | sort -k4,4gr | awk '$4 >= 16 || $4 <= -16 { printf "%-34s %10s %10s %+10d\n", $1, $2, $3, $4 }'
} >"$work/out.txt"
cat "$work/out.txt"
if [ "$write_docs" = --write-docs ]; then
    { echo "$bench_description"; echo; echo '```'; cat "$work/out.txt"; echo '```'; } >"$work/section.md"
    bench_write_section docs/performance.md "$kind-breakdown" "$work/section.md"
    echo "written into docs/performance.md" >&2
fi
