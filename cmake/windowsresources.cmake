# The program's Windows resources (icon, manifest, version information),
# compiled from app/shop-helper.rc into a target. The program uses it, and so
# do the Windows tests, which read back what the loader finds in their own
# executable.
# shop_helper_add_windows_resources(TARGET VERSION): VERSION is MAJOR.MINOR.PATCH.
function(shop_helper_add_windows_resources target version)
    # From this file's folder, wherever the function is called from.
    set(_shop_helper_app_dir "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../app")
    string(REPLACE "." ";" parts "${version}")
    list(GET parts 0 VERSION_MAJOR)
    list(GET parts 1 VERSION_MINOR)
    list(GET parts 2 VERSION_PATCH)
    set(VERSION "${version}")
    set(generated "${CMAKE_CURRENT_BINARY_DIR}/${target}-resources")
    configure_file("${_shop_helper_app_dir}/shop-helper-version.h.in"
                   "${generated}/shop-helper-version.h" @ONLY)

    set(rc "${_shop_helper_app_dir}/shop-helper.rc")
    target_sources(${target} PRIVATE "${rc}")
    target_include_directories(${target} PRIVATE "${generated}")
    # The compiler of the resource script does not report the files the
    # script pulls in, so a changed icon or manifest would go unnoticed.
    set_source_files_properties("${rc}" TARGET_DIRECTORY ${target} PROPERTIES OBJECT_DEPENDS
        "${_shop_helper_app_dir}/shop-helper.manifest;${_shop_helper_app_dir}/icons/shop-helper.ico")
    # The manifest is part of the resource script, so every toolchain embeds
    # the same one. MinGW's linker drops its default manifest when a program
    # brings one; MSVC's linker would add a second and fail, so it makes none.
    if(MSVC)
        target_link_options(${target} PRIVATE /MANIFEST:NO)
    endif()
endfunction()
