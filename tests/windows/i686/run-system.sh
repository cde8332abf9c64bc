#!/usr/bin/env bash
# Boots the 32-bit system that make-system.sh made, under qemu-system-i386
# (full emulation: this machine runs no 32-bit code), runs one job in it
# and powers it off. The job is a bash script, SHARE/job, run as root with
# the share at /share, Wine's settings for the tests and the loopback
# address up; nothing else of the network. Its output goes to SHARE/job.log
# and is shown here as it comes; its exit status comes back as this
# script's. A system that does not finish within the time limit, a job
# that never reports, or a guest that crashes fails.
#   run-system.sh --system DIR --share DIR [--timeout SECONDS] [--writable]
# --writable writes into the system's disk (make-system.sh's first boot
# only); otherwise every boot writes into a throw-away overlay, and the
# image stays as it was made.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
timeout=1800
snapshot=on
while [ $# -gt 0 ]; do
    case $1 in
    --system) system=$2; shift 2 ;;
    --share) share=$2; shift 2 ;;
    --timeout) timeout=$2; shift 2 ;;
    --writable) snapshot=off; shift ;;
    *) echo "${0##*/}: unknown argument $1" >&2; exit 2 ;;
    esac
done
[ -n "${system:-}" ] && [ -n "${share:-}" ] || { echo "usage: $0 --system DIR --share DIR" >&2; exit 2; }
for file in vmlinuz initrd.img root.img; do
    [ -f "$system/$file" ] || { echo "${0##*/}: $system has no $file (make-system.sh makes it)" >&2; exit 1; }
done
[ -f "$share/job" ] || { echo "${0##*/}: $share has no job" >&2; exit 2; }

cp "$here/guest-init.sh" "$share/init"
rm -f "$share/status" "$share/job.log" "$share/console.log"
: >"$share/job.log"

# Two processors (the guest's threads run on two of the host's), 2 GiB,
# SMAP off: with it, the guest kernel faults on Wine's system-call return.
# The overlay of a throw-away boot is kept in TMPDIR, beside the run.
tail -n +1 -f "$share/job.log" &
tail_pid=$!
status=0
timeout --kill-after=10 "$timeout" qemu-system-i386 \
    -accel tcg,thread=multi -cpu max,-smap -smp 2 -m 2048 \
    -kernel "$system/vmlinuz" -initrd "$system/initrd.img" \
    -append "console=ttyS0 quiet loglevel=3 panic=-1 oops=panic" \
    -drive "file=$system/root.img,format=raw,if=virtio,cache=unsafe,snapshot=$snapshot" \
    -virtfs "local,path=$share,mount_tag=share,security_model=none,id=share" \
    -nic none -display none -monitor none -serial "file:$share/console.log" \
    -no-reboot </dev/null || status=$?
sleep 0.5
kill "$tail_pid" 2>/dev/null || true
wait "$tail_pid" 2>/dev/null || true

if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
    echo "${0##*/}: the system did not finish within $timeout s; its console:" >&2
    tail -n 40 "$share/console.log" >&2 || true
    exit 1
fi
if [ ! -f "$share/status" ]; then
    echo "${0##*/}: the job ended without a status (qemu: $status); the system's console:" >&2
    tail -n 40 "$share/console.log" >&2 || true
    exit 1
fi
exit "$(cat "$share/status")"
