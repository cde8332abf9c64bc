# A Debian package of what `cmake --install` puts in place:
#   cmake --build --preset release && cpack --config build/release/CPackConfig.cmake
# writes shop-helper_VERSION_ARCH.deb into the current folder.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VENDOR "Shop Helper maintainers")
set(CPACK_PACKAGE_CONTACT "Shop Helper maintainers <maintainers@example.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
# Debian wants the long description in lines of under 80 characters.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "A small fixed-size window that stays on top on the PC a customer's phone"
    "is connected to while the shop services it. It shows the PC's public IP"
    "address with a button to copy it, the date and time, and two notices in"
    "Vietnamese: that the phone is being flashed, and the shop's payment"
    "details, which it also copies.")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
# Depends is read off the libraries the program is linked with
# (dpkg-shlibdeps), so it names exactly the Qt packages of the system that
# built it. libcurl is loaded while the program runs rather than linked
# (platform/linux/curllibrary.h), so dpkg-shlibdeps cannot see it: its
# package, the OpenSSL build whose library name the program loads, is
# named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libcurl4")

include(CPack)
