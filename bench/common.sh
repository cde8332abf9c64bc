# What bench/run.sh and bench/windows/run.sh share: a private network and X
# server for the run, the address service, medians and ratios, the run's
# description and the writing of docs/performance.md. Sourced, not run.

# What both runs build and run with: the compiler and the Linux build's
# libraries (the probe and the service are built with them), the X server,
# and the tools that set up the run's network and read its processes.
bench_packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-base-dev-tools libgl-dev
    libcurl4-openssl-dev nlohmann-json3-dev
    libxcb1-dev libxcb-damage0-dev xvfb iproute2 procps
)

# bench_enter_private_network SCRIPT [ARG...]: runs the script again inside
# a network namespace of its own, with only its loopback: the address
# service takes port 80 there without meeting anyone else's, and no traffic
# can leave the machine. As root.
#
# The run, and so the X server and every program it starts, runs at nice
# -10: on a machine shared with other people's builds, their work then
# weighs less on both the program and its anchor, which share the priority.
bench_enter_private_network() {
    if [ -z "${BENCH_PRIVATE_NETWORK:-}" ]; then
        BENCH_PRIVATE_NETWORK=1 exec nice -n -10 unshare --net -- bash "$@"
    fi
    ip link set lo up
}

# An X server of the run's own, as a user has it: 1280×1024, 24 bit, 96 DPI.
bench_start_x() {
    local display_file
    display_file=$(mktemp)
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -dpi 96 -nolisten tcp 3>"$display_file" \
        >/dev/null 2>&1 &
    bench_x_pid=$!
    for _ in $(seq 200); do [ -s "$display_file" ] && break; sleep 0.05; done
    export DISPLAY=":$(cat "$display_file")"
    rm -f "$display_file"
}

# bench_start_service SERVICE: the address service on port 80 of loopback,
# answering what the shop's service answers.
bench_start_service() {
    "$1" 80 '{"ip":"198.51.100.42"}' &
    bench_service_pid=$!
    for _ in $(seq 200); do (exec 3<>/dev/tcp/127.0.0.1/80) 2>/dev/null && return; sleep 0.05; done
    echo "the address service did not start" >&2
    exit 1
}

bench_stop() {
    [ -n "${bench_service_pid:-}" ] && kill "$bench_service_pid" 2>/dev/null
    [ -n "${bench_x_pid:-}" ] && kill "$bench_x_pid" 2>/dev/null
    true
}

# median COLUMN FILE: the median of a column of numbers.
median() {
    awk -v c="$1" '$c != "-" { print $c }' "$2" | sort -g |
        awk '{ v[NR] = $1 } END { if (NR == 0) print "-"; else print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }'; }

# verdict RATIO LIMIT
verdict() { awk -v r="$1" -v l="$2" 'BEGIN { print (r != "-" && r <= l) ? "holds" : "misses" }'; }

ms() { awk -v v="$1" 'BEGIN { printf "%.1f ms", v }'; }
mib() { awk -v v="$1" 'BEGIN { printf "%.1f MiB", v / 1024 }'; }

# What a run ran on, in one paragraph: the commit, the machine, the versions
# given as arguments, and the load before the run (the load after it is
# added by bench_describe_end).
bench_describe_start() {
    bench_load_before=$(cut -d' ' -f1-3 /proc/loadavg)
    # The commit, "-dirty" when anything but the figures' own page differs.
    local commit
    commit=$(git rev-parse --short HEAD)
    if [ -n "$(git status --porcelain -- . ':!docs/performance.md')" ]; then
        commit="$commit-dirty"
    fi
    bench_description="Run of $(date -u '+%Y-%m-%d %H:%M UTC') on commit \`$commit\`: $(nproc) cores, $(lscpu | sed -n 's/^Model name: *//p' | head -n 1), $(free -g | awk '/^Mem:/ { print $2 }') GiB memory; $(. /etc/os-release && echo "$PRETTY_NAME"); $*."
}

bench_describe_end() {
    bench_description="$bench_description Load average (1, 5, 15 minutes) $bench_load_before before the run and $(cut -d' ' -f1-3 /proc/loadavg) after it."
}

package_version() { dpkg-query -W -f '${Version}' "$1" 2>/dev/null || echo unknown; }

# bench_write_section FILE NAME TEXT_FILE: puts the text between the lines
# "<!-- NAME begin -->" and "<!-- NAME end -->" of FILE.
bench_write_section() {
    local file=$1 name=$2 text=$3
    awk -v begin="<!-- $name begin -->" -v end="<!-- $name end -->" -v text="$text" '
        $0 == begin { print; while ((getline line < text) > 0) print line; skip = 1; next }
        $0 == end { skip = 0 }
        !skip { print }' "$file" >"$file.new"
    mv "$file.new" "$file"
}
