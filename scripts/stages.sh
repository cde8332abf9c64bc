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
