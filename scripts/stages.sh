# Sourced by the test scripts: runs their steps as named stages and prints
# how long each took when the script ends, whether it passed or not.
#   stage NAME COMMAND [ARGUMENT...]

stage_lines=()
stage_current=""
stage_started=0

stage() {
    stage_current=$1
    stage_started=$SECONDS
    shift
    echo "=== $stage_current"
    "$@"
    stage_lines+=("$(printf '%6d s  %s' $((SECONDS - stage_started)) "$stage_current")")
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

# One stage may run beside the others, at the lowest priority, so that it
# takes the cores only while the foreground stages leave them idle (tests
# waiting for time limits, one-core steps). Its output is held back and
# shown when it is waited for.
#   stage_beside NAME COMMAND [ARGUMENT...]
#   stage_wait_beside    # its output; fails as it failed
stage_beside_name=""
stage_beside_pid=""
stage_beside_files=""

stage_beside() {
    stage_beside_name=$1
    shift
    stage_beside_files=$(mktemp -d)
    echo "=== $stage_beside_name: runs beside the stages below"
    # A session of its own, so that all it starts can be ended together.
    # Where the kernel groups each session's processes for the scheduler
    # (autogroup), a nice value weighs only within the group: the group
    # itself is then given the lowest priority.
    setsid bash -c 'started=$(date +%s)
                    { [ -w /proc/self/autogroup ] && echo 19 >/proc/self/autogroup; } 2>/dev/null || true
                    nice -n 19 "$@" >"$0/log" 2>&1; echo $? >"$0/status"
                    echo $(($(date +%s) - started)) >"$0/seconds"' \
        "$stage_beside_files" "$@" &
    stage_beside_pid=$!
}

stage_wait_beside() {
    [ -n "$stage_beside_pid" ] || return 0
    local started=$SECONDS
    wait "$stage_beside_pid" || true
    stage_beside_pid=""
    echo "=== $stage_beside_name"
    cat "$stage_beside_files/log"
    local status seconds
    status=$(cat "$stage_beside_files/status" 2>/dev/null || echo 1)
    seconds=$(cat "$stage_beside_files/seconds" 2>/dev/null || echo 0)
    rm -rf "$stage_beside_files"
    local outcome=""
    [ "$status" -eq 0 ] || outcome=" (failed)"
    stage_lines+=("$(printf '%6d s  %s%s, beside the others; waited for it %d s at the end' \
        "$seconds" "$stage_beside_name" "$outcome" $((SECONDS - started)))")
    return "$status"
}

# Ends a stage still running beside the others (the script stopped early).
stage_stop_beside() {
    if [ -n "$stage_beside_pid" ]; then
        kill -- -"$stage_beside_pid" 2>/dev/null || true
        wait "$stage_beside_pid" 2>/dev/null || true
        rm -rf "$stage_beside_files"
        stage_beside_pid=""
    fi
}
