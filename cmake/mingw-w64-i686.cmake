# 32-bit Windows, the build the shops run.
# Use: cmake -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-i686.cmake
set(MINGW_W64_TRIPLET i686-w64-mingw32)
set(MINGW_W64_ARCH x86)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
