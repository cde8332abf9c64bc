# Sourced by the test scripts: runs their steps as named stages and prints
# how long each took when the script ends, whether it passed or not, and
# how much processor time its processes used (user and system, of every
# core: more than the stage's time where it kept several cores busy).
#   stage NAME COMMAND [ARGUMENT...]

stage_lines=()
stage_current=""
stage_started=0
stage_cpu_started=0

# stage_cpu: the processor time, in seconds, of the processes this shell
# has started and waited for, so far, as the shell's own "times" writes it
# (read from a file: in a command substitution it would be a subshell's).
stage_cpu=0
stage_read_cpu() {
    local file
    file=$(mktemp)
    times >"$file"
    stage_cpu=$(stage_times_seconds "$file")
    rm -f "$file"
}

# The children's line of what "times" wrote to FILE, in seconds; 0 if none.
stage_times_seconds() {
    [ -s "$1" ] || { echo 0; return; }
    awk 'NR == 2 {
            total = 0
            for (i = 1; i <= 2; i++) {
                split($i, part, "m")
                total += part[1] * 60 + part[2]
            }
            printf "%d\n", total
        }' "$1"
}

stage() {
    stage_current=$1
    stage_started=$SECONDS
    stage_read_cpu
    stage_cpu_started=$stage_cpu
    shift
    echo "=== $stage_current"
    "$@"
    stage_read_cpu
    stage_lines+=("$(printf '%6d s  %-44s  (processor %d s)' $((SECONDS - stage_started)) \
        "$stage_current" $((stage_cpu - stage_cpu_started)))")
    stage_current=""
}

print_stage_times() {
    local status=$?
    stage_stop_beside
    [ "${#stage_lines[@]}" -gt 0 ] || [ -n "$stage_current" ] || return "$status"
    echo
    echo "Time by stage:"
    local line
    for line in "${stage_lines[@]}"; do
        echo "$line"
    done
    if [ -n "$stage_current" ]; then
        printf '%6d s  %s (failed)\n' $((SECONDS - stage_started)) "$stage_current"
    fi
    printf '%6d s  in all\n' "$SECONDS"
    return "$status"
}

# Stages may run beside the others, at a lower priority, so that they take
# the cores only while the foreground stages leave them idle (tests
# waiting for time limits, one-core steps). Their output is held back and
# shown when they are waited for.
#   stage_beside NAME NICE COMMAND [ARGUMENT...]   NICE: 1 to 19
#   stage_wait_beside    # their output, in the order they were started;
#                        # fails if one failed
# Each runs in a session of its own, so that all it starts can be ended
# together, and not as this shell's child: its processor time is its own,
# not added to the foreground stage that happens to be running when it
# ends.
stage_beside_names=()
stage_beside_dirs=()

stage_beside() {
    local name=$1 nice=$2 dir
    shift 2
    dir=$(mktemp -d)
    stage_beside_names+=("$name")
    stage_beside_dirs+=("$dir")
    echo "=== $name: runs beside the stages below"
    # Where the kernel groups each session's processes for the scheduler
    # (autogroup), a nice value weighs only within the group: the group
    # itself is given the same nice value.
    (setsid bash -c 'echo $$ >"$0/pid.new"; mv "$0/pid.new" "$0/pid"
                     nice=$1; shift; started=$(date +%s)
                     { [ -w /proc/self/autogroup ] && echo "$nice" >/proc/self/autogroup; } 2>/dev/null || true
                     nice -n "$nice" "$@" >"$0/log" 2>&1; echo $? >"$0/status.new"
                     echo $(($(date +%s) - started)) >"$0/seconds"; times >"$0/times"
                     mv "$0/status.new" "$0/status"' \
        "$dir" "$nice" "$@" </dev/null &)
    until [ -f "$dir/pid" ]; do sleep 0.1; done
}

stage_wait_beside() {
    local i failed=0
    for i in "${!stage_beside_dirs[@]}"; do
        local dir=${stage_beside_dirs[$i]} name=${stage_beside_names[$i]}
        local started=$SECONDS pid
        pid=$(cat "$dir/pid")
        while [ ! -f "$dir/status" ] && kill -0 "$pid" 2>/dev/null; do
            sleep 1
        done
        echo "=== $name"
        cat "$dir/log"
        local status seconds processor outcome=""
        status=$(cat "$dir/status" 2>/dev/null || echo 1)
        seconds=$(cat "$dir/seconds" 2>/dev/null || echo 0)
        processor=$(stage_times_seconds "$dir/times")
        [ "$status" -eq 0 ] || { outcome=" (failed)"; failed=1; }
        stage_lines+=("$(printf '%6d s  %s%s, beside the others; waited for it %d s at the end  (processor %d s)' \
            "$seconds" "$name" "$outcome" $((SECONDS - started)) "$processor")")
        rm -rf "$dir"
    done
    stage_beside_names=()
    stage_beside_dirs=()
    return "$failed"
}

# Ends the stages still running beside the others (the script stopped
# early).
stage_stop_beside() {
    local dir pid
    for dir in "${stage_beside_dirs[@]}"; do
        if [ -f "$dir/pid" ] && [ ! -f "$dir/status" ]; then
            pid=$(cat "$dir/pid")
            kill -- -"$pid" 2>/dev/null || true
            local tries=0
            while kill -0 "$pid" 2>/dev/null; do
                tries=$((tries + 1))
                [ "$tries" -lt 100 ] || kill -KILL -- -"$pid" 2>/dev/null || true
                sleep 0.1
            done
        fi
        rm -rf "$dir"
    done
    stage_beside_names=()
    stage_beside_dirs=()
}
