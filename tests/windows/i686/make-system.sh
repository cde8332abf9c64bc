#!/usr/bin/env bash
# Makes, once, the 32-bit Debian 12 system in which the i686 build of the
# Windows program runs under 32-bit Wine (this machine's kernel runs no
# 32-bit code, so the system runs under qemu-system-i386; run-system.sh
# boots it). Made from Debian's packages with Debian's tools:
#   - the root file system by debootstrap --arch=i386, its second stage run
#     in a chroot through qemu-i386-static, registered for 32-bit ELF files
#     only while it runs;
#   - the 686 kernel, taken from its package, and an initramfs of our own
#     (the kernel's modules for the virtio disk, the 9p share and ext4, and
#     busybox to load them), made once here on the host: no initramfs-tools
#     runs under emulation;
#   - a Wine prefix made by the system itself at its first boot, kept in
#     the image as the template from which the tests' prefixes are copied.
# It is kept in a cache outside the clone (SHOP_HELPER_I686_CACHE, by
# default /var/cache/shop-helper/i686), in a folder named after what it is
# made from: this script, the suite and the mirror. A later run finds it
# there and does nothing. Prints the folder's path on its last line.
#   make-system.sh
# Needs root (debootstrap, chroot, binfmt_misc) and Debian's debootstrap,
# qemu-user-static, qemu-system-x86, e2fsprogs, cpio and kmod.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
suite=bookworm
cache=${SHOP_HELPER_I686_CACHE:-/var/cache/shop-helper/i686}

# What the system holds, beside debootstrap's minimal base: 32-bit Wine
# and its fonts, an X server with no screen of its own and the tools that
# drive it (the end-to-end test), ctest to run the build tree's tests, and
# busybox for the initramfs.
packages=(
    wine wine32 fonts-wine
    xvfb xauth xdotool xclip x11-utils
    cmake
    busybox-static util-linux procps iproute2 psmisc less
)
# The kernel's modules that mount the root file system and the share.
modules=(virtio_pci virtio_blk ext4 9p 9pnet_virtio overlay)

say() { printf '%s: %s\n' "${0##*/}" "$*" >&2; }
fail() { say "$*"; exit 1; }

# The mirror this machine's apt uses for Debian's main archive.
mirror() {
    local uri
    uri=$(grep -rhoE '^(URIs:|deb)[[:space:]]+(\[[^]]*\][[:space:]]+)?[a-z]+://[^[:space:]]+' \
              /etc/apt/sources.list /etc/apt/sources.list.d/ 2>/dev/null |
          grep -oE '[a-z]+://[^[:space:]]+/debian/?$' | head -n 1) || true
    [ -n "$uri" ] || fail "no Debian mirror in /etc/apt/sources.list*; set SHOP_HELPER_DEBIAN_MIRROR"
    echo "${uri%/}"
}
mirror=${SHOP_HELPER_DEBIAN_MIRROR:-$(mirror)}

key=$( { cat "$0"; echo "$suite $mirror"; } | sha256sum | cut -c1-16)
system="$cache/$key"
if [ -f "$system/ready" ]; then
    echo "$system"
    exit 0
fi

[ "$(id -u)" -eq 0 ] || fail "needs root"
for tool in debootstrap qemu-i386-static qemu-system-i386 mke2fs cpio depmod gzip; do
    command -v "$tool" >/dev/null || fail "missing $tool (scripts/setup.sh installs it)"
done

started=$SECONDS
mkdir -p "$cache"
work="$cache/$key.making"
rm -rf "$work"
mkdir -p "$work"
root="$work/root"
binfmt=/proc/sys/fs/binfmt_misc
binfmt_name=shop-helper-i386
mounted_binfmt=
cleanup() {
    [ -e "$binfmt/$binfmt_name" ] && echo -1 >"$binfmt/$binfmt_name" || true
    [ -z "$mounted_binfmt" ] || umount "$binfmt" || true
    for mount in proc sys dev/pts dev; do
        mountpoint -q "$root/$mount" 2>/dev/null && umount -l "$root/$mount" || true
    done
}
trap cleanup EXIT

# 1. The first stage: the packages fetched and unpacked, on the host.
say "first stage from $mirror"
debootstrap --arch=i386 --foreign --variant=minbase \
    --include="$(IFS=,; echo "${packages[*]}")" \
    "$suite" "$root" "$mirror" >"$work/debootstrap-1.log" 2>&1 ||
    { tail -n 30 "$work/debootstrap-1.log" >&2; fail "debootstrap's first stage failed"; }
say "first stage done after $((SECONDS - started)) s"

# 2. The second stage, in a chroot whose 32-bit programs qemu-i386-static
# runs. dpkg does not sync every file it writes (the image is made again
# from scratch if this fails), and leaves out documentation.
mkdir -p "$root/etc/dpkg/dpkg.cfg.d"
echo force-unsafe-io >"$root/etc/dpkg/dpkg.cfg.d/shop-helper-unsafe-io"
cat >"$root/etc/dpkg/dpkg.cfg.d/shop-helper-nodoc" <<'EOF'
path-exclude=/usr/share/doc/*
path-exclude=/usr/share/man/*
path-exclude=/usr/share/info/*
path-exclude=/usr/share/locale/*
path-include=/usr/share/locale/locale.alias
EOF
if [ ! -f "$binfmt/register" ]; then
    mount -t binfmt_misc binfmt_misc "$binfmt"
    mounted_binfmt=1
fi
[ ! -e "$binfmt/$binfmt_name" ] || echo -1 >"$binfmt/$binfmt_name"
# 32-bit little-endian ELF executables and shared objects for the 386; the
# interpreter is opened now (F), so it need not be inside the chroot.
printf '%s' ":$binfmt_name:M::\\x7fELF\\x01\\x01\\x01\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x02\\x00\\x03\\x00:\\xff\\xff\\xff\\xff\\xff\\xfe\\xfe\\x00\\xff\\xff\\xff\\xff\\xff\\xff\\xff\\xff\\xfe\\xff\\xff\\xff:/usr/bin/qemu-i386-static:F" \
    >"$binfmt/register"
say "second stage under qemu-i386-static"
chroot "$root" /debootstrap/debootstrap --second-stage >"$work/debootstrap-2.log" 2>&1 ||
    { tail -n 30 "$root/debootstrap/debootstrap.log" "$work/debootstrap-2.log" >&2 || true
      fail "debootstrap's second stage failed"; }
echo -1 >"$binfmt/$binfmt_name"
rm -f "$root/etc/dpkg/dpkg.cfg.d/shop-helper-unsafe-io"
rm -rf "$root/var/cache/apt/archives/"*.deb "$root/var/lib/apt/lists/"*
say "second stage done after $((SECONDS - started)) s"

# What the system needs that debootstrap's minimal base leaves out: a name
# for the loopback address, a UTF-8 locale (xdotool and xwininfo fail on
# the caption's Vietnamese letters in the C locale's ASCII), a host name.
printf '127.0.0.1\tlocalhost\n::1\t\tlocalhost ip6-localhost ip6-loopback\n' >"$root/etc/hosts"
echo shop-helper-i686 >"$root/etc/hostname"
echo "deb $mirror $suite main" >"$root/etc/apt/sources.list"
mkdir -p "$root/share"

# 3. The kernel and its modules, from the 686 kernel's package: the
# package the metapackage linux-image-686 names, fetched by a private apt
# of the host's that knows only this suite's i386 packages.
apt_dir="$work/apt"
mkdir -p "$apt_dir/state/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/etc"
echo "deb [arch=i386 signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $mirror $suite main" \
    >"$apt_dir/etc/sources.list"
private_apt=(-o "Dir::State=$apt_dir/state" -o "Dir::Cache=$apt_dir/cache"
             -o "Dir::Etc::SourceList=$apt_dir/etc/sources.list" -o "Dir::Etc::SourceParts=/nonexistent"
             -o "APT::Architecture=i386" -o "APT::Architectures=i386"
             -o "Dir::State::status=$root/var/lib/dpkg/status")
apt-get "${private_apt[@]}" -qq update >"$work/apt.log" 2>&1 ||
    { cat "$work/apt.log" >&2; fail "the kernel's package list could not be read"; }
kernel_package=$(apt-cache "${private_apt[@]}" depends linux-image-686 |
                 awk '$1 == "Depends:" && $2 ~ /^linux-image-[0-9]/ { print $2; exit }')
[ -n "$kernel_package" ] || fail "linux-image-686 names no kernel package"
(cd "$apt_dir" && apt-get "${private_apt[@]}" -qq download "$kernel_package") >>"$work/apt.log" 2>&1 ||
    { cat "$work/apt.log" >&2; fail "$kernel_package could not be fetched"; }
kernel_dir="$work/kernel"
dpkg-deb -x "$apt_dir/$kernel_package"_*.deb "$kernel_dir"
release=${kernel_package#linux-image-}
cp "$kernel_dir/boot/vmlinuz-$release" "$work/vmlinuz"
depmod -b "$kernel_dir" "$release"
say "kernel $release"

# 4. The initramfs: busybox, the modules with all they depend on, and an
# init that loads them, mounts the disk and the share and hands over to
# the job's own init, which the share holds (so that it can change without
# a new image).
initramfs="$work/initramfs"
mkdir -p "$initramfs"/{bin,dev,proc,sys,newroot}
cp "$root/bin/busybox" "$initramfs/bin/busybox"
for module in "${modules[@]}"; do
    modprobe -d "$kernel_dir" -S "$release" --show-depends "$module" |
        awk '$1 == "insmod" { print $2 }'
done | awk '!seen[$0]++' >"$work/module-order"
modules_dir="lib/modules/$release"
while read -r path; do
    relative=${path#"$kernel_dir/"}
    mkdir -p "$initramfs/$(dirname "$relative")"
    cp "$path" "$initramfs/$relative"
    echo "/$relative"
done <"$work/module-order" >"$initramfs/modules"
cat >"$initramfs/init" <<'EOF'
#!/bin/busybox sh
# Loads the disk's, the share's and ext4's modules in their order, mounts
# the root file system and the share, and starts the job's init from the
# share: /share/init, or a shell command given as shop_helper_init=PATH.
/bin/busybox mount -t proc proc /proc
/bin/busybox mount -t sysfs sys /sys
/bin/busybox mount -t devtmpfs dev /dev
while read -r module; do
    /bin/busybox insmod "$module" || echo "initramfs: $module did not load"
done </modules
for try in 1 2 3 4 5 6 7 8 9 10; do
    [ -b /dev/vda ] && break
    /bin/busybox sleep 0.2
done
/bin/busybox mount -t ext4 -o rw /dev/vda /newroot || { echo "initramfs: no root"; /bin/busybox poweroff -f; }
/bin/busybox mount -t 9p -o trans=virtio,version=9p2000.L,msize=524288,cache=none share /newroot/share ||
    { echo "initramfs: no share"; /bin/busybox poweroff -f; }
/bin/busybox umount /proc /sys
/bin/busybox mount --move /dev /newroot/dev 2>/dev/null || /bin/busybox umount /dev
exec /bin/busybox switch_root /newroot /bin/bash /share/init
EOF
chmod +x "$initramfs/init"
(cd "$initramfs" && find . | cpio -o -H newc --quiet | gzip -6 >"$work/initrd.img")
# ext4 and 9p are needed only by the initramfs, which loads them: the
# root file system keeps its modules too, for what the jobs may load.
mkdir -p "$root/lib/modules"
cp -a "$kernel_dir/$modules_dir" "$root/lib/modules/"

# 5. The disk: an ext4 image of the root file system, with room for the
# tests' prefixes and build trees (sparse; each run writes into an overlay
# of its own, never into the image).
used_mib=$(du -sm "$root" | cut -f1)
size_mib=$((used_mib + 8192))
mke2fs -q -t ext4 -L shop-helper -d "$root" "$work/root.img" "${size_mib}M" ||
    fail "the disk image could not be made"
rm -rf "$root" "$kernel_dir" "$initramfs" "$apt_dir"
say "disk made after $((SECONDS - started)) s (${used_mib} MiB used)"

# 6. The first boot, writing into the image: Wine makes its prefix once,
# the template of every test's prefix.
share="$work/share"
mkdir -p "$share"
cat >"$share/job" <<'EOF'
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=,winedbg.exe=d"
export WINEPREFIX=/var/lib/shop-helper/wine-template
mkdir -p /var/lib/shop-helper
/usr/lib/wine/wine wineboot --init
"$(ls /usr/lib/wine/wineserver32 /usr/lib/wine/wineserver 2>/dev/null | head -n 1)" -w
test -f "$WINEPREFIX/system.reg"
EOF
"$here/run-system.sh" --system "$work" --share "$share" --writable --timeout 900 ||
    fail "the first boot did not make the Wine prefix (its log: $share/console.log)"
rm -rf "$share"
say "Wine's prefix made after $((SECONDS - started)) s"

touch "$work/ready"
rm -rf "$system"
mv "$work" "$system"
# Older systems in the cache, made from other versions of this script.
find "$cache" -mindepth 1 -maxdepth 1 -type d ! -name "$key" -exec rm -rf {} +
say "made in $((SECONDS - started)) s"
echo "$system"
