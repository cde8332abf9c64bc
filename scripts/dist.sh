#!/usr/bin/env bash
# Makes a shop's whole release from its profile file, in dist/:
#   the Debian package, the two Windows installers (32- and 64-bit), the two
#   bare Windows programs, and SHA256SUMS over all of them.
#   ./scripts/dist.sh [PROFILE]      (./scripts/setup.sh dist [PROFILE] runs this)
# Without a profile the repository's (profile/shop.profile) is used: the
# shop's placeholders, and a real public service for the address. Installs
# what it needs on Debian 12 (as root).
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"

profile=$(realpath "${1:-profile/shop.profile}")
[ -f "$profile" ] || { echo "no profile file: $profile" >&2; exit 2; }

# The version and the publisher name the files and go into the installers.
# read_one WHAT SOURCE VALUE: VALUE, as read from SOURCE, must be one line
# and not empty; otherwise the release stops here, rather than naming a
# file shop-helper--win32.exe.
read_one() {
    if [ -z "$3" ] || [ "$(printf '%s\n' "$3" | wc -l)" != 1 ]; then
        echo "no single $1 read from $2: ${3:-nothing}" >&2
        exit 1
    fi
}
version=$(sed -n 's/^project(shop-helper VERSION \([0-9][0-9.]*\).*/\1/p' CMakeLists.txt)
read_one version "CMakeLists.txt (project(shop-helper VERSION X.Y.Z ...))" "$version"
publisher=$(sed -n 's/^ShopTitle[[:space:]]*=[[:space:]]*//p' "$profile" | sed 's/[[:space:]]*$//')
read_one publisher "$profile (ShopTitle = ...)" "$publisher"

./scripts/install-missing.sh \
    cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-dev-tools libgl-dev \
    libcurl4-openssl-dev nlohmann-json3-dev dpkg-dev file \
    g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix wixl msitools

out="$here/dist"
rm -rf "$out"
mkdir -p "$out"

# The Debian package, from an optimised build without tests.
linux=build/dist/linux
cmake -S . -B "$linux" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSHOP_HELPER_BUILD_TESTS=OFF \
    -DSHOP_HELPER_PROFILE="$profile" >/dev/null
cmake --build "$linux"
(cd "$linux" && cpack -B "$out/cpack" >/dev/null)
mv "$out"/cpack/*.deb "$out/"
rm -rf "$out/cpack"

# The Windows programs and their installers. The file names say the
# architecture as Windows does: win32 (x86) is what most shops run.
for arch in i686 x86_64; do
    case $arch in
    i686) msi_arch=x86 name=win32 ;;
    x86_64) msi_arch=x64 name=win64 ;;
    esac
    dir=build/dist/windows-$arch
    cmake -S . -B "$dir" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$here/cmake/mingw-w64-$arch.cmake" \
        -DCMAKE_BUILD_TYPE=Release -DSHOP_HELPER_BUILD_TESTS=OFF \
        -DSHOP_HELPER_PROFILE="$profile" >/dev/null
    cmake --build "$dir" --target shop-helper
    cp "$dir/app/shop-helper.exe" "$out/shop-helper-$version-$name.exe"
    ./packaging/make-msi.sh "$msi_arch" "$version" "$publisher" "$dir/app/shop-helper.exe" \
        app/icons/shop-helper.ico "$out/shop-helper-$version-$name.msi"
done

(cd "$out" && sha256sum -- *.deb *.exe *.msi >SHA256SUMS)
echo "Release in $out:"
(cd "$out" && ls -l)
