# A Qt Test program given a test function or a data row that it does not
# have must fail: the tests that pick one by name on the command line rely
# on it, or a function renamed or a row moved would leave them passing
# while they run nothing. Qt Test 6.4 fails both ("Function not found",
# "Data tag not found", exit code 1); this holds a later Qt to the same.
#   cmake -DPROGRAM=TEST_PROGRAM -DDATA_FUNCTION=NAME -P unknowntestnames.cmake
# DATA_FUNCTION is a test function of PROGRAM with a data table.
cmake_minimum_required(VERSION 3.25)

set(failures 0)
foreach(selection "noSuchFunction" "${DATA_FUNCTION}:no such row")
    execute_process(COMMAND "${PROGRAM}" "${selection}"
                    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(result EQUAL 0)
        message(SEND_ERROR "\"${selection}\" passed, as though it had run:\n${output}")
        math(EXPR failures "${failures} + 1")
    elseif(NOT output MATCHES "(Function|Data tag) not found")
        message(SEND_ERROR "\"${selection}\" failed (${result}) without saying it was not found:\n"
                           "${output}")
        math(EXPR failures "${failures} + 1")
    else()
        message(STATUS "\"${selection}\" fails, as it should: ${CMAKE_MATCH_0}")
    endif()
endforeach()
if(failures GREATER 0)
    message(FATAL_ERROR "${PROGRAM} did not refuse, as missing, a test it does not have")
endif()
