#!/bin/bash
# The first process of the 32-bit system that run-system.sh boots: mounts
# what the job needs, runs /share/job with its output in /share/job.log,
# writes its exit status to /share/status and powers the system off.
mount -t proc proc /proc
mount -t sysfs sys /sys
mountpoint -q /dev || mount -t devtmpfs dev /dev
mkdir -p /dev/pts /dev/shm
# What udev would make: bash's process substitution reads /dev/fd.
ln -sfn /proc/self/fd /dev/fd
ln -sfn /proc/self/fd/0 /dev/stdin
ln -sfn /proc/self/fd/1 /dev/stdout
ln -sfn /proc/self/fd/2 /dev/stderr
mount -t devpts devpts /dev/pts
mount -t tmpfs tmpfs /dev/shm
mount -t tmpfs tmpfs /tmp
mount -t tmpfs tmpfs /run
ip link set lo up
hostname -F /etc/hostname

export PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin
export HOME=/root LANG=C.UTF-8 TERM=dumb
# Wine's 32-bit loader and server, and the prefix that every test's
# prefix is laid over (tests/windows/wine-env.sh).
export SHOP_HELPER_WINE=/usr/lib/wine/wine
for server in /usr/lib/wine/wineserver32 /usr/lib/wine/wineserver; do
    [ -x "$server" ] && { export SHOP_HELPER_WINESERVER=$server; break; }
done
export SHOP_HELPER_WINE_PREFIX_TEMPLATE=/var/lib/shop-helper/wine-template
# The tests' bounds that emulation's slowness cannot meet read it.
export SHOP_HELPER_EMULATED=1
# The tests' Wine sessions last until the system ends (wine-run.sh).
export SHOP_HELPER_WINE_SESSION_SECONDS=0

cd /
bash /share/job >>/share/job.log 2>&1 </dev/null
echo $? >/share/status.new
mv /share/status.new /share/status
sync
echo o >/proc/sysrq-trigger
sleep 30
