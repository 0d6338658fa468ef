# vorlyn_add_test(<name> SOURCES <files...> [LIBS <targets...>] [LABELS <labels...>]
#                 [XVFB] [TIMEOUT <seconds>] [ENV <VAR=value...>] [LOCKS <resources...>]
#                 [OWN_PROGRAM_FOLDER] [DEFINITIONS <defs...>] [INCLUDES <dirs...>]
#                 [DEPENDS <targets...>] [ARGS <arguments...>] [ENTRY <test>])
#
# Registers one QtTest test with CTest. The tests of one folder are built into one program,
# <folder path with underscores> (core_tests, gui_tests, ...), compiled in unity batches: one
# program a folder instead of one a test saves most of the build's time, since the Qt headers,
# the inline code they bring and the moc step are paid once a batch instead of once a test.
# Each test is an entry of that program, named after its source file (cmake/vorlyntestentry.h
# turns QTEST_MAIN into a registration); ENTRY runs another test's entry under this name (the
# same test with other ARGS or ENV). LIBS, DEFINITIONS, INCLUDES and DEPENDS go to the folder's
# program. Every test runs through run-isolated.sh, which gives it a fresh HOME and XDG folders
# and the offscreen platform, so no test touches the real home or another test's files. XVFB
# runs it under a virtual X server.
include_guard(GLOBAL)

set(VORLYN_TEST_RUNNER ${CMAKE_CURRENT_LIST_DIR}/run-isolated.sh)
set(VORLYN_TEST_MAIN_SOURCE ${CMAKE_CURRENT_LIST_DIR}/testmain.cpp)
set(VORLYN_TEST_ENTRY_HEADER ${CMAKE_CURRENT_LIST_DIR}/vorlyntestentry.h)
set(VORLYN_BENCH_HEADER_DIR ${CMAKE_CURRENT_LIST_DIR}) # vorlynbench.h

# The name of the test program of the current folder.
function(vorlyn_test_program out)
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    string(REPLACE "/" "_" program "${rel}")
    set(${out} ${program} PARENT_SCOPE)
endfunction()

# Runs moc for one source of a test program: a .cpp that includes "<name>.moc", a header that
# declares a QObject class (its moc_<name>.cpp becomes a source of the program).
function(vorlyn_test_moc program file)
    set(dir ${CMAKE_CURRENT_BINARY_DIR}/${program}_moc)
    get_filename_component(base ${file} NAME_WE)
    if(file MATCHES "\\.cpp$")
        file(STRINGS ${file} included REGEX "^#include \"[^\"]*\\.moc\"")
        if(NOT included)
            return()
        endif()
        string(REGEX REPLACE "^#include \"([^\"]*)\".*" "\\1" output "${included}")
    elseif(file MATCHES "\\.h$")
        file(STRINGS ${file} declared REGEX "Q_OBJECT|Q_GADGET")
        if(NOT declared)
            return()
        endif()
        set(output moc_${base}.cpp)
    else()
        return()
    endif()
    add_custom_command(OUTPUT ${dir}/${output}
        COMMAND Qt6::moc ${file} -o ${dir}/${output}
        DEPENDS ${file} Qt6::moc
        COMMENT "moc ${base}" VERBATIM)
    target_sources(${program} PRIVATE ${dir}/${output})
    if(output MATCHES "\\.moc$")
        set_source_files_properties(${dir}/${output} PROPERTIES HEADER_FILE_ONLY ON)
    endif()
endfunction()

function(vorlyn_add_test name)
    cmake_parse_arguments(T "XVFB;OWN_PROGRAM_FOLDER" "TIMEOUT;ENTRY"
        "SOURCES;LIBS;LABELS;ENV;LOCKS;DEFINITIONS;INCLUDES;DEPENDS;ARGS" ${ARGN})
    vorlyn_test_program(program)
    if(NOT TARGET ${program})
        add_executable(${program} ${VORLYN_TEST_MAIN_SOURCE} ${VORLYN_TEST_ENTRY_HEADER})
        target_link_libraries(${program} PRIVATE Qt6::Test)
        # The tests' own code is not worth optimising: it compiles in a fraction of the time.
        target_compile_options(${program} PRIVATE "SHELL:-include ${VORLYN_TEST_ENTRY_HEADER}"
            $<$<CONFIG:Check>:-O0>)
        set_target_properties(${program} PROPERTIES
            RUNTIME_OUTPUT_DIRECTORY ${VORLYN_TEST_OUTPUT_DIRECTORY}
            BUILD_RPATH "${CMAKE_BINARY_DIR}/bin")
        set_source_files_properties(${VORLYN_TEST_MAIN_SOURCE} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
        # moc runs here without the include path: the tests' QObject classes need nothing from
        # their headers, and moc would otherwise read all of QtCore for each test (most of the
        # test build's time went there).
        set_target_properties(${program} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
        target_include_directories(${program} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/${program}_moc)
    endif()
    get_target_property(known ${program} SOURCES)
    foreach(source IN LISTS T_SOURCES)
        get_filename_component(full ${source} ABSOLUTE)
        if(NOT full IN_LIST known AND NOT source IN_LIST known)
            target_sources(${program} PRIVATE ${source})
            list(APPEND known ${source})
            vorlyn_test_moc(${program} ${full})
        endif()
    endforeach()
    if(T_LIBS)
        target_link_libraries(${program} PRIVATE ${T_LIBS})
    endif()
    if(T_DEFINITIONS)
        target_compile_definitions(${program} PRIVATE ${T_DEFINITIONS})
    endif()
    if(T_INCLUDES)
        target_include_directories(${program} PRIVATE ${T_INCLUDES})
    endif()
    if(T_DEPENDS)
        add_dependencies(${program} ${T_DEPENDS})
    endif()

    set(entry ${T_ENTRY})
    if(NOT entry)
        foreach(source IN LISTS T_SOURCES)
            get_filename_component(base ${source} NAME_WE)
            if(source MATCHES "\\.cpp$" AND base MATCHES "^tst_")
                set(entry ${base})
                break()
            endif()
        endforeach()
    endif()
    if(NOT entry)
        message(FATAL_ERROR "vorlyn_add_test(${name}): no tst_*.cpp source and no ENTRY")
    endif()

    set(runner ${VORLYN_TEST_RUNNER})
    if(T_XVFB)
        set(runner ${runner} --xvfb)
    endif()
    if(T_OWN_PROGRAM_FOLDER)
        set(runner ${runner} --own-program-folder)
    endif()
    add_test(NAME ${name} COMMAND ${runner} $<TARGET_FILE:${program}> ${entry} ${T_ARGS})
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
    target_compile_options(${name}_regression PRIVATE $<$<CONFIG:Check>:-O0>)
    # Fuzz targets hold no QObject classes: no moc step.
    set_target_properties(${name}_regression PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${VORLYN_TEST_OUTPUT_DIRECTORY}
        BUILD_RPATH "${CMAKE_BINARY_DIR}/bin" UNITY_BUILD OFF AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
    if(F_CORPUS)
        add_test(NAME ${name}_regression COMMAND ${VORLYN_TEST_RUNNER} $<TARGET_FILE:${name}_regression> ${F_CORPUS})
        set_tests_properties(${name}_regression PROPERTIES TIMEOUT 300)
    endif()
    if(VORLYN_FUZZ)
        add_executable(${name} ${F_SOURCES})
        target_link_libraries(${name} PRIVATE ${F_LIBS})
        target_link_options(${name} PRIVATE -fsanitize=fuzzer)
        set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz
            BUILD_RPATH "${CMAKE_BINARY_DIR}/bin" UNITY_BUILD OFF AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
    endif()
endfunction()

# vorlyn_add_benchmark(<name> SOURCES <files...> [LIBS <targets...>])
# Built only with VORLYN_BENCH=ON, into bench/; Google Benchmark is linked in, and
# cmake/vorlynbench.h (the private home and the time reporter the programs share) is on the
# include path.
function(vorlyn_add_benchmark name)
    if(NOT VORLYN_BENCH)
        return()
    endif()
    cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
    find_package(benchmark REQUIRED)
    add_executable(${name} ${B_SOURCES})
    target_link_libraries(${name} PRIVATE benchmark::benchmark ${B_LIBS})
    target_include_directories(${name} PRIVATE ${VORLYN_BENCH_HEADER_DIR})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench
        BUILD_RPATH "${CMAKE_BINARY_DIR}/bin")
endfunction()
