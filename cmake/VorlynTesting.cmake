# vorlyn_add_test(<name> SOURCES <files...> [LIBS <targets...>] [LABELS <labels...>]
#                 [XVFB] [TIMEOUT <seconds>] [ENV <VAR=value...>]
#                 [LOCKS <resources...>] [OWN_PROGRAM_FOLDER])
#
# Builds one QtTest executable and registers it with CTest. Every test runs through
# run-isolated.sh, which gives it a fresh HOME and XDG folders and the offscreen platform, so no
# test touches the real home or another test's files. XVFB runs it under a virtual X server.
include_guard(GLOBAL)

set(VORLYN_TEST_RUNNER ${CMAKE_CURRENT_LIST_DIR}/run-isolated.sh)

function(vorlyn_add_test name)
    cmake_parse_arguments(T "XVFB;OWN_PROGRAM_FOLDER" "TIMEOUT" "SOURCES;LIBS;LABELS;ENV;LOCKS" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE Qt6::Test ${T_LIBS})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${VORLYN_TEST_OUTPUT_DIRECTORY}
        BUILD_RPATH "${CMAKE_BINARY_DIR}/bin")
    set(runner ${VORLYN_TEST_RUNNER})
    if(T_XVFB)
        set(runner ${runner} --xvfb)
    endif()
    if(T_OWN_PROGRAM_FOLDER)
        set(runner ${runner} --own-program-folder)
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

# vorlyn_add_fuzzer(<name> SOURCES <files...> [LIBS <targets...>] [CORPUS <folder>])
#
# <files> define LLVMFuzzerTestOneInput. With VORLYN_FUZZ=ON (clang) this builds a libFuzzer
# binary in fuzz/. In every build it also builds <name>_regression, a ctest that feeds each file
# of CORPUS (the inputs a fuzzer once found, kept as regression cases) through the same entry.
set(VORLYN_FUZZ_DRIVER ${CMAKE_CURRENT_LIST_DIR}/fuzzdriver.cpp)

function(vorlyn_add_fuzzer name)
    cmake_parse_arguments(F "" "CORPUS" "SOURCES;LIBS" ${ARGN})
    add_executable(${name}_regression ${F_SOURCES} ${VORLYN_FUZZ_DRIVER})
    target_link_libraries(${name}_regression PRIVATE ${F_LIBS})
    set_target_properties(${name}_regression PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${VORLYN_TEST_OUTPUT_DIRECTORY}
        BUILD_RPATH "${CMAKE_BINARY_DIR}/bin" UNITY_BUILD OFF)
    if(F_CORPUS)
        add_test(NAME ${name}_regression COMMAND ${VORLYN_TEST_RUNNER} $<TARGET_FILE:${name}_regression> ${F_CORPUS})
        set_tests_properties(${name}_regression PROPERTIES TIMEOUT 300)
    endif()
    if(VORLYN_FUZZ)
        add_executable(${name} ${F_SOURCES})
        target_link_libraries(${name} PRIVATE ${F_LIBS})
        target_link_options(${name} PRIVATE -fsanitize=fuzzer)
        set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz
            BUILD_RPATH "${CMAKE_BINARY_DIR}/bin" UNITY_BUILD OFF)
    endif()
endfunction()

# vorlyn_add_benchmark(<name> SOURCES <files...> [LIBS <targets...>])
# Built only with VORLYN_BENCH=ON, into bench/; Google Benchmark is linked in.
function(vorlyn_add_benchmark name)
    if(NOT VORLYN_BENCH)
        return()
    endif()
    cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
    find_package(benchmark REQUIRED)
    add_executable(${name} ${B_SOURCES})
    target_link_libraries(${name} PRIVATE benchmark::benchmark ${B_LIBS})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench
        BUILD_RPATH "${CMAKE_BINARY_DIR}/bin")
endfunction()
