#!/usr/bin/env bash
# Runs a test on an X server of its own, as a user's desktop has it
# (1280×1024, 24 bit, 96 DPI; no TCP), which ends with the test. Tests on
# X move the pointer, the focus and the stacking of windows and own the
# clipboard: each with a server to itself, they run beside each other
# instead of taking turns on one.
#   own-x-server.sh COMMAND [ARGUMENT...]
# The test's exit status is this script's; an X server that does not
# start within 60 s fails it (times SHOP_HELPER_TIME_LIMIT_SCALE, which
# stretches the tests' limits where everything is slower: under
# emulation, on a busy machine, its start has taken more than 10 s).
set -euo pipefail

command -v Xvfb >/dev/null || { echo "${0##*/}: missing Xvfb (scripts/setup.sh installs it)" >&2; exit 1; }
work=$(mktemp -d)
xvfb_pid=
stop_x() {
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap stop_x EXIT
trap 'exit 143' TERM INT

# Xvfb picks a display nobody uses and writes its number once it listens.
# It stays as it is when its last client goes (-noreset): a server that
# resets itself then, as by default, refuses the program that connects
# while it does, which the test's own X clients (each a short connection)
# would make likely.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -dpi 96 -nolisten tcp -noreset 3>"$work/display" \
    >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq $((1200 * ${SHOP_HELPER_TIME_LIMIT_SCALE:-1}))); do
    [ -s "$work/display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.05
done
if [ ! -s "$work/display" ]; then
    echo "${0##*/}: Xvfb did not start: $(cat "$work/xvfb.log")" >&2
    exit 1
fi
export DISPLAY=":$(head -n 1 "$work/display")"
unset XAUTHORITY

status=0
"$@" || status=$?
exit "$status"
