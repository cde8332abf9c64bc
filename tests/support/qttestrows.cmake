# Read by CTest, not by CMake: registers one test for each test function
# and data row of a Qt Test program, as the program itself lists them
# (-datatags) when CTest starts, so that a row added, renamed or removed
# needs no change here. shop_add_test(... EACH_ROW) in tests/CMakeLists.txt
# writes the call.
#
# shop_add_qttest_rows(NAME PROGRAM LAUNCHER ENVIRONMENT LABELS COST): the
# tests NAME:function and NAME:function:row, each running LAUNCHER (a list,
# may be empty) PROGRAM function[:row] with ENVIRONMENT, LABELS and COST. Where the
# program lists nothing (not built, or it fails at once), one test NAME
# runs it whole, so that the failure shows under its name.
function(shop_add_qttest_rows name program launcher environment labels cost)
    set(listed "")
    if(EXISTS "${program}")
        execute_process(COMMAND env QT_QPA_PLATFORM=offscreen "${program}" -datatags
                        OUTPUT_VARIABLE listed ERROR_QUIET RESULT_VARIABLE status
                        TIMEOUT 60)
        if(NOT status EQUAL 0)
            set(listed "")
        endif()
    endif()
    # One line a row: the class, the function and, where it has data, the
    # row's name (which may hold spaces).
    string(REPLACE "\n" ";" lines "${listed}")
    set(tests "")
    foreach(line IN LISTS lines)
        if(NOT line MATCHES "^[^ ]+ ([A-Za-z_][A-Za-z0-9_]*)( (.*))?$")
            continue()
        endif()
        set(function "${CMAKE_MATCH_1}")
        set(row "${CMAKE_MATCH_3}")
        if(row STREQUAL "")
            set(selector "${function}")
        else()
            set(selector "${function}:${row}")
        endif()
        add_test("${name}:${selector}" ${launcher} "${program}" "${selector}")
        list(APPEND tests "${name}:${selector}")
    endforeach()
    if(NOT tests)
        add_test("${name}" ${launcher} "${program}")
        set(tests "${name}")
    endif()
    foreach(test IN LISTS tests)
        set_tests_properties("${test}" PROPERTIES ENVIRONMENT "${environment}" COST ${cost})
        if(NOT labels STREQUAL "")
            set_tests_properties("${test}" PROPERTIES LABELS "${labels}")
        endif()
    endforeach()
endfunction()
