# The repository's profile names an address service that exists: a program
# built from the repository as it is shows the PC's public address, where a
# reserved example or test name (RFC 2606, RFC 6761 and the special-use names
# registered since) never answers and leaves the address box empty. The
# shop's own hosts stay reserved example names; this one is no detail of a
# shop. Reads the profile header the build generated from the repository's
# profile, or, when the build was given another profile, generates one from
# the repository's as configuring does:
#   cmake -DHEADER=FILE -P publicservice.cmake
#   cmake -DSOURCE_DIR=REPO -DWORK_DIR=SCRATCH -P publicservice.cmake
cmake_minimum_required(VERSION 3.25)

# reserved_name(HOST RESULT): RESULT is why no public service answers at
# HOST, or empty when it is a public name.
function(reserved_name host result)
    string(TOLOWER "${host}" name)
    string(REGEX REPLACE "\\.$" "" name "${name}")
    set(why "")
    if(name MATCHES "^[0-9]+(\\.[0-9]+)*$")
        set(why "an address, not a name")
    elseif(name MATCHES "(^|\\.)example\\.(com|net|org)$")
        set(why "an example domain (RFC 2606)")
    elseif(name MATCHES "(^|\\.)(example|test|invalid|localhost)$")
        set(why "a reserved top-level name or under one (RFC 2606, RFC 6761)")
    elseif(name MATCHES "(^|\\.)local$")
        set(why "a link-local multicast DNS name (RFC 6762)")
    elseif(name MATCHES "(^|\\.)(onion|alt|internal|arpa)$")
        set(why "a special-use or private top-level name or under one")
    elseif(NOT name MATCHES "\\.")
        set(why "a single label, which no public resolver answers")
    endif()
    set(${result} "${why}" PARENT_SCOPE)
endfunction()

set(failures 0)

# The check itself, on names whose answer is known.
foreach(row
        # The placeholder that left the repository's program with an empty
        # address box.
        "ip.example.net|reserved"
        "example.com|reserved" "WWW.EXAMPLE.ORG|reserved" "ip.example.com.|reserved"
        "example|reserved" "ip.example|reserved" "test|reserved" "ip.test|reserved"
        "service.invalid|reserved" "localhost|reserved" "ip.localhost|reserved"
        "shop-pc.local|reserved" "router.home.arpa|reserved" "ip.onion|reserved"
        "ip.alt|reserved" "ip.internal|reserved" "127.0.0.1|reserved" "203.0.113.7|reserved"
        "ipservice|reserved"
        "ipinfo.io|public" "myexample.com|public" "example.com.vn|public" "test.ipinfo.io|public"
        "ip.localhost-service.net|public")
    string(REPLACE "|" ";" row "${row}")
    list(GET row 0 host)
    list(GET row 1 expected)
    reserved_name("${host}" why)
    if(why STREQUAL "")
        set(actual public)
    else()
        set(actual reserved)
    endif()
    if(NOT actual STREQUAL expected)
        message(SEND_ERROR "${host}: taken as ${actual} (${why}), expected ${expected}")
        math(EXPR failures "${failures} + 1")
    endif()
endforeach()

if(NOT HEADER)
    set(HEADER "${WORK_DIR}/shopprofile.h")
    file(REMOVE_RECURSE "${WORK_DIR}")
    execute_process(
        COMMAND "${CMAKE_COMMAND}" "-DPROFILE=${SOURCE_DIR}/profile/shop.profile"
                "-DOUTPUT=${HEADER}" -P "${CMAKE_CURRENT_LIST_DIR}/generateprofile.cmake"
        RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "the repository's profile was refused")
    endif()
endif()
if(NOT EXISTS "${HEADER}")
    message(FATAL_ERROR "no profile header at ${HEADER}: build the project first")
endif()
file(STRINGS "${HEADER}" url_line REGEX "AddressServiceUrl")
if(NOT url_line MATCHES "\"http://([^/\"]+)/json\"")
    message(FATAL_ERROR "${HEADER} holds no address service URL \"http://HOST/json\": ${url_line}")
endif()
set(service "${CMAKE_MATCH_1}")
reserved_name("${service}" why)
if(NOT why STREQUAL "")
    message(SEND_ERROR "the repository's address service ${service} is ${why}: "
                       "a program built from the repository would show no address")
    math(EXPR failures "${failures} + 1")
endif()

if(failures GREATER 0)
    message(FATAL_ERROR "${failures} checks failed")
endif()
message(STATUS "The repository's profile asks ${service}, a public name, for the address")
