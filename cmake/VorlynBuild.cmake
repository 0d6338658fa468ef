# Compiler, linker and cache settings shared by every target.
include_guard(GLOBAL)

# "Check", the default, is what ./test.sh and ./run.sh build: optimised lightly (-O1) and without
# debug information, which compiles in about half the time of RelWithDebInfo while the program and
# its tests still run at speed; the test programs themselves are not optimised (see
# VorlynTesting.cmake). RelWithDebInfo and Debug remain for debugging, Release for benchmarks.
set(CMAKE_C_FLAGS_CHECK "-O1 -DNDEBUG" CACHE STRING "C flags of the Check build type")
set(CMAKE_CXX_FLAGS_CHECK "-O1 -DNDEBUG" CACHE STRING "C++ flags of the Check build type")
foreach(kind EXE SHARED MODULE STATIC)
    set(CMAKE_${kind}_LINKER_FLAGS_CHECK "" CACHE STRING "Linker flags of the Check build type")
endforeach()
if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
    set(CMAKE_BUILD_TYPE Check CACHE STRING "" FORCE)
endif()

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
    set(CMAKE_C_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
endif()

find_program(LLD_PROGRAM ld.lld)
if(LLD_PROGRAM)
    add_link_options(-fuse-ld=lld)
endif()

# Batches of 8 keep unity builds fast without making one translation unit huge.
set(CMAKE_UNITY_BUILD ON)
set(CMAKE_UNITY_BUILD_BATCH_SIZE 8)

add_compile_options(-Wall -Wextra
    $<$<COMPILE_LANGUAGE:CXX>:-Wsuggest-override>
    $<$<COMPILE_LANGUAGE:CXX>:-Woverloaded-virtual>)
# RelWithDebInfo without the full debug info: smaller objects, faster links on small machines.
string(REPLACE "-g" "-g1" CMAKE_CXX_FLAGS_RELWITHDEBINFO "${CMAKE_CXX_FLAGS_RELWITHDEBINFO}")

add_compile_definitions(QT_USE_QSTRINGBUILDER)

if(VORLYN_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()
if(VORLYN_TSAN)
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
endif()
