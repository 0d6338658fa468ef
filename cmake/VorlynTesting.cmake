# vorlyn_add_test(<name> SOURCES <files...> [LIBS <targets...>] [LABELS <labels...>]
#                 [XVFB] [TIMEOUT <seconds>] [ENV <VAR=value...>]
#                 [LOCKS <resources...>])
#
# Builds one QtTest executable and registers it with CTest. Every test runs through
# run-isolated.sh, which gives it a fresh HOME and XDG folders and the offscreen platform, so no
# test touches the real home or another test's files. XVFB runs it under a virtual X server.
include_guard(GLOBAL)

set(VORLYN_TEST_RUNNER ${CMAKE_CURRENT_LIST_DIR}/run-isolated.sh)

function(vorlyn_add_test name)
    cmake_parse_arguments(T "XVFB" "TIMEOUT" "SOURCES;LIBS;LABELS;ENV;LOCKS" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE Qt6::Test ${T_LIBS})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${VORLYN_TEST_OUTPUT_DIRECTORY}
        BUILD_RPATH "${CMAKE_BINARY_DIR}/bin")
    set(runner ${VORLYN_TEST_RUNNER})
    if(T_XVFB)
        set(runner ${runner} --xvfb)
    endif()
    add_test(NAME ${name} COMMAND ${runner} $<TARGET_FILE:${name}>)
    if(NOT T_TIMEOUT)
        set(T_TIMEOUT 300)
    endif()
    set_tests_properties(${name} PROPERTIES TIMEOUT ${T_TIMEOUT}
        ENVIRONMENT "VORLYN_SOURCE_DIR=${CMAKE_SOURCE_DIR};VORLYN_BINARY_DIR=${CMAKE_BINARY_DIR};${T_ENV}")
    # Tests that write files beside the program (such as "params.txt") lock "program-folder".
    if(T_LOCKS)
        set_tests_properties(${name} PROPERTIES RESOURCE_LOCK "${T_LOCKS}")
    endif()
    if(T_LABELS)
        set_tests_properties(${name} PROPERTIES LABELS "${T_LABELS}")
    endif()
endfunction()
