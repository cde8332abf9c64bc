# A profile out of form stops the build's configuration with a message that
# names the file, the line and what the value should look like. Each row
# changes the repository's profile in one place and generates the header
# from it, as configuring does:
#   cmake -DSOURCE_DIR=REPO -DWORK_DIR=SCRATCH -P profileforms.cmake
cmake_minimum_required(VERSION 3.25)

set(good_profile "${SOURCE_DIR}/profile/shop.profile")
set(generate "${CMAKE_CURRENT_LIST_DIR}/generateprofile.cmake")
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
file(READ "${good_profile}" good_text)
set(failures 0)

# generate(NAME TEXT) -> result, output: the header generated from TEXT.
function(generate name text)
    set(profile "${WORK_DIR}/${name}.profile")
    file(WRITE "${profile}" "${text}")
    execute_process(
        COMMAND "${CMAKE_COMMAND}" -DPROFILE=${profile} -DOUTPUT=${WORK_DIR}/${name}.h
                -P "${generate}"
        RESULT_VARIABLE result
        OUTPUT_VARIABLE out
        ERROR_VARIABLE err)
    # CMake wraps a message's lines at blanks: matched as one line.
    string(REGEX REPLACE "[ \t\r\n]+" " " flat "${out}${err}")
    set(result "${result}" PARENT_SCOPE)
    set(output "${flat}" PARENT_SCOPE)
endfunction()

function(fail name why)
    message(SEND_ERROR "${name}: ${why}")
    math(EXPR n "${failures} + 1")
    set(failures ${n} PARENT_SCOPE)
endfunction()

# bad(NAME FROM TO EXPECTED): the profile with the line FROM replaced by TO
# (an empty TO drops it) must be refused with a message matching EXPECTED,
# which begins with the profile's name and the line.
function(bad name from to expected)
    string(FIND "${good_text}" "${from}\n" at)
    if(at LESS 0)
        fail("${name}" "the profile has no line \"${from}\"")
        set(failures ${failures} PARENT_SCOPE)
        return()
    endif()
    if(to STREQUAL "")
        string(REPLACE "${from}\n" "" text "${good_text}")
    else()
        string(REPLACE "${from}\n" "${to}\n" text "${good_text}")
    endif()
    generate("${name}" "${text}")
    if(result EQUAL 0)
        fail("${name}" "accepted")
    elseif(NOT output MATCHES "${expected}")
        fail("${name}" "refused, but the message does not match \"${expected}\":\n${output}")
    endif()
    set(failures ${failures} PARENT_SCOPE)
endfunction()

# The repository's own profile is in form: the rows below fail because of
# their one change.
generate(good "${good_text}")
if(NOT result EQUAL 0)
    fail(good "refused:\n${output}")
endif()

bad(hotline-4.3.3 "HotlineNumber = 012.3456.789" "HotlineNumber = 0123.456.789"
    "hotline-4.3.3.profile:[0-9]+: HotlineNumber = \"0123.456.789\" is not ten digits grouped 3.4.3")
bad(hotline-without-dots "HotlineNumber = 012.3456.789" "HotlineNumber = 0123456789"
    "hotline-without-dots.profile:[0-9]+: HotlineNumber = .* grouped 3.4.3")
bad(momo-3.4.3 "MomoPayNumber = 0123.456.789" "MomoPayNumber = 012.3456.789"
    "momo-3.4.3.profile:[0-9]+: MomoPayNumber = \"012.3456.789\" is not ten digits grouped 4.3.3")
bad(vietcombank-9-digits "VietcombankAccount = 0123456789" "VietcombankAccount = 012345678"
    "vietcombank-9-digits.profile:[0-9]+: VietcombankAccount = \"012345678\" is not ten digits")
bad(vietcombank-12-digits "VietcombankAccount = 0123456789" "VietcombankAccount = 012345678901"
    "vietcombank-12-digits.profile:[0-9]+: VietcombankAccount = .* is not ten digits")
bad(mb-12-digits "MbBankAccount = 0001234567890" "MbBankAccount = 000123456789"
    "mb-12-digits.profile:[0-9]+: MbBankAccount = \"000123456789\" is not thirteen digits")
bad(mb-9-digits "MbBankAccount = 0001234567890" "MbBankAccount = 000123456"
    "mb-9-digits.profile:[0-9]+: MbBankAccount = .* is not thirteen digits")
bad(site-over-http "ShopSiteLink = https://www.example.com/" "ShopSiteLink = http://www.example.com/"
    "site-over-http.profile:[0-9]+: ShopSiteLink = .* is not an https link")
bad(site-with-a-path "ShopSiteLink = https://www.example.com/" "ShopSiteLink = https://www.example.com/shop"
    "site-with-a-path.profile:[0-9]+: ShopSiteLink = .* home page")
bad(usb-over-http
    "UsbFileLink = https://files.example.net/file/d/0Example-Usb-Driver-197/view?usp=sharing"
    "UsbFileLink = http://files.example.net/file/d/0Example-Usb-Driver-197/view?usp=sharing"
    "usb-over-http.profile:[0-9]+: UsbFileLink = .* is not an https link")
bad(clipboard-host-with-a-path "ClipboardHost = remote.example.org"
    "ClipboardHost = remote.example.org/support"
    "clipboard-host-with-a-path.profile:[0-9]+: ClipboardHost = .* is not a bare host name")
bad(service-host-with-a-path "AddressServiceHost = ipinfo.io"
    "AddressServiceHost = ipinfo.io/json"
    "service-host-with-a-path.profile:[0-9]+: AddressServiceHost = .* is not a bare host name")
bad(service-host-with-a-scheme "AddressServiceHost = ipinfo.io"
    "AddressServiceHost = http://ipinfo.io"
    "service-host-with-a-scheme.profile:[0-9]+: AddressServiceHost = .* is not a bare host name")
bad(service-host-with-a-port "AddressServiceHost = ipinfo.io"
    "AddressServiceHost = ipinfo.io:8080"
    "service-host-with-a-port.profile:[0-9]+: AddressServiceHost = .* is not a bare host name")
# "Trần Văn Mẫu" is the owner's name in decomposed form: base letters followed
# by combining marks, as some editors save it.
bad(decomposed-owner "OwnerName = Trần Văn Mẫu" "OwnerName = Trần Văn Mẫu"
    "decomposed-owner.profile:[0-9]+: OwnerName holds a combining mark.*composed form")
bad(decomposed-holder "AccountHolder = Trần Văn Mẫu" "AccountHolder = Trần Văn Mẫu"
    "decomposed-holder.profile:[0-9]+: AccountHolder holds a combining mark")
bad(unknown-name "ClipboardHost = remote.example.org"
    "ClipboardHost = remote.example.org\nShopName = Mau"
    "unknown-name.profile:[0-9]+: unknown name ShopName")
bad(misspelt-name "ClipboardHost = remote.example.org" "ClipbordHost = remote.example.org"
    "misspelt-name.profile:[0-9]+: unknown name ClipbordHost")
bad(missing-name "ClipboardHost = remote.example.org" ""
    "missing-name.profile: ClipboardHost is missing")
bad(duplicate-name "MomoPayNumber = 0123.456.789"
    "MomoPayNumber = 0123.456.789\nHotlineNumber = 012.3456.789"
    "duplicate-name.profile:[0-9]+: HotlineNumber is given a second time")
bad(line-without-equals "ShopTitle = Tiệm Điện Thoại Mẫu" "ShopTitle Tiệm Điện Thoại Mẫu"
    "line-without-equals.profile:[0-9]+: expected \"Name = value\"")

# A profile that is not there at all.
execute_process(
    COMMAND "${CMAKE_COMMAND}" -DPROFILE=${WORK_DIR}/absent.profile -DOUTPUT=${WORK_DIR}/absent.h
            -P "${generate}"
    RESULT_VARIABLE result ERROR_VARIABLE output)
string(REGEX REPLACE "[ \t\r\n]+" " " output "${output}")
if(result EQUAL 0 OR NOT output MATCHES "absent.profile: no such file")
    fail(absent-profile "not refused as it should be:\n${output}")
endif()

if(failures GREATER 0)
    message(FATAL_ERROR "${failures} profile rows failed")
endif()
message(STATUS "Every profile out of form was refused with its message")
