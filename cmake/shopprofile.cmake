# Reads a shop's profile file (profile/shop.profile is the repository's
# placeholder one), checks each value's form and writes the constants header
# that both programs are built with.
#
# shop_helper_generate_profile(PROFILE OUTPUT_HEADER)

set(_shop_profile_template "${CMAKE_CURRENT_LIST_DIR}/../core/shopprofile.h.in")

set(_shop_profile_fields
    OwnerName HotlineNumber ShopTitle ShopSiteLink UsbFileLink ClipboardHost
    AddressServiceHost AccountHolder VietcombankAccount MbBankAccount MomoPayNumber)

# A host name: labels of letters, digits and hyphens, dot separated.
set(_host "[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?(\\.[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?)*")
set(_shop_profile_form_HotlineNumber "^[0-9][0-9][0-9]\\.[0-9][0-9][0-9][0-9]\\.[0-9][0-9][0-9]$")
set(_shop_profile_hint_HotlineNumber "ten digits grouped 3.4.3, as 012.3456.789")
set(_shop_profile_form_MomoPayNumber "^[0-9][0-9][0-9][0-9]\\.[0-9][0-9][0-9]\\.[0-9][0-9][0-9]$")
set(_shop_profile_hint_MomoPayNumber "ten digits grouped 4.3.3, as 0123.456.789")
set(_shop_profile_form_VietcombankAccount "^[0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9]$")
set(_shop_profile_hint_VietcombankAccount "ten digits, no separators")
set(_shop_profile_form_MbBankAccount "^[0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9]$")
set(_shop_profile_hint_MbBankAccount "thirteen digits, no separators")
set(_shop_profile_form_ShopSiteLink "^https://${_host}/$")
set(_shop_profile_hint_ShopSiteLink "an https link to a site's home page, as https://www.example.com/")
set(_shop_profile_form_UsbFileLink "^https://${_host}/file/d/[A-Za-z0-9_-]+/view\\?usp=sharing$")
set(_shop_profile_hint_UsbFileLink
    "an https link to a shared file's view page, as https://HOST/file/d/ID/view?usp=sharing")
set(_shop_profile_form_ClipboardHost "^${_host}$")
set(_shop_profile_hint_ClipboardHost "a bare host name: no scheme, port or path")
set(_shop_profile_form_AddressServiceHost "^${_host}$")
set(_shop_profile_hint_AddressServiceHost "a bare host name: no scheme, port or path")
# Names and the title: one line of text, no control characters.
foreach(field OwnerName ShopTitle AccountHolder)
    set(_shop_profile_form_${field} "^[^\t]+$")
    set(_shop_profile_hint_${field} "one line of text")
endforeach()

function(shop_helper_generate_profile profile output)
    if(NOT EXISTS "${profile}")
        message(FATAL_ERROR "Shop profile ${profile}: no such file")
    endif()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${profile}")
    set(number 0)
    file(READ "${profile}" raw)
    # One list element a line: every line ends in a line break, the last too.
    # A ';' would split a line as a list separator, so it stands in as
    # another character until the line is taken apart.
    string(ASCII 1 semicolon)
    string(REPLACE ";" "${semicolon}" raw "${raw}")
    string(REGEX MATCHALL "[^\n]*\n" raw_lines "${raw}\n")
    foreach(line IN LISTS raw_lines)
        math(EXPR number "${number} + 1")
        string(REGEX REPLACE "\r?\n$" "" line "${line}")
        string(REPLACE "${semicolon}" ";" line "${line}")
        string(STRIP "${line}" stripped)
        if(stripped STREQUAL "" OR stripped MATCHES "^#")
            continue()
        endif()
        if(NOT stripped MATCHES "^([A-Za-z]+)[ \t]*=[ \t]*(.*)$")
            message(FATAL_ERROR "${profile}:${number}: expected \"Name = value\", found: ${stripped}")
        endif()
        set(name "${CMAKE_MATCH_1}")
        set(value "${CMAKE_MATCH_2}")
        if(NOT name IN_LIST _shop_profile_fields)
            message(FATAL_ERROR "${profile}:${number}: unknown name ${name}; "
                                "the names are: ${_shop_profile_fields}")
        endif()
        if(DEFINED _seen_${name})
            message(FATAL_ERROR "${profile}:${number}: ${name} is given a second time")
        endif()
        set(_seen_${name} TRUE)
        if(NOT value MATCHES "${_shop_profile_form_${name}}")
            message(FATAL_ERROR "${profile}:${number}: ${name} = \"${value}\" is not "
                                "${_shop_profile_hint_${name}}")
        endif()
        # Composed form: a decomposed Vietnamese text carries combining marks
        # (U+0300..U+036F, UTF-8 bytes CC 80 to CD AF), which the composed
        # form never needs for Vietnamese.
        string(HEX "${value}" hex)
        if(hex MATCHES "^([0-9a-f][0-9a-f])*(cc[89ab]|cd[89a])")
            message(FATAL_ERROR "${profile}:${number}: ${name} holds a combining mark; "
                                "save the file in composed form (NFC)")
        endif()
        set_property(GLOBAL PROPERTY SHOP_HELPER_PROFILE_${name} "${value}")
        # Into a C++ string literal.
        string(REPLACE "\\" "\\\\" value "${value}")
        string(REPLACE "\"" "\\\"" value "${value}")
        set(PROFILE_${name} "${value}")
    endforeach()
    foreach(name IN LISTS _shop_profile_fields)
        if(NOT DEFINED _seen_${name})
            message(FATAL_ERROR "${profile}: ${name} is missing")
        endif()
    endforeach()
    configure_file("${_shop_profile_template}" "${output}" @ONLY)
endfunction()
