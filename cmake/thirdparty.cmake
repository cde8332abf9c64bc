# Header-only libraries from Debian's packages. A native build finds them as
# usual; a MinGW-w64 build must not search the host's /usr/include as a
# whole (its C library headers would shadow MinGW's), so it is given a
# folder that holds links to just these libraries' own header folders.

function(_shop_helper_host_header_library target header)
    find_path(_dir "${header}" PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
    if(NOT _dir)
        message(FATAL_ERROR "${header} not found under /usr/include")
    endif()
    string(REGEX REPLACE "/.*" "" top "${header}")
    set(shim "${CMAKE_BINARY_DIR}/host-headers/${target}")
    file(MAKE_DIRECTORY "${shim}")
    file(CREATE_LINK "${_dir}/${top}" "${shim}/${top}" SYMBOLIC)
    add_library(${target} INTERFACE IMPORTED GLOBAL)
    target_include_directories(${target} SYSTEM INTERFACE "${shim}")
    unset(_dir CACHE)
endfunction()

if(CMAKE_CROSSCOMPILING)
    _shop_helper_host_header_library(nlohmann_json::nlohmann_json nlohmann/json.hpp)
    _shop_helper_host_header_library(doctest::doctest doctest/doctest.h)
else()
    find_package(nlohmann_json 3.10 REQUIRED)
endif()
