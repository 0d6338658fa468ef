# Turns the MIME table (vmimemap.tsv) into C++ source: one { key, type } pair a line, in the
# order of the file, for vmimemap.cpp to include.
#   cmake -DINPUT=<vmimemap.tsv> -DOUTPUT=<vmimemaptable.inc> -P vmimemaptable.cmake
if(NOT INPUT OR NOT OUTPUT)
    message(FATAL_ERROR "vmimemaptable.cmake: INPUT and OUTPUT are required")
endif()

file(STRINGS ${INPUT} lines ENCODING UTF-8)
set(body "")
set(pairs 0)
foreach(line IN LISTS lines)
    if(line MATCHES "^#" OR line STREQUAL "")
        continue()
    endif()
    # A CMake list cannot hold these; the table has no use for them either.
    if(line MATCHES "[;\\\\\"]" OR line MATCHES "\\[" OR line MATCHES "\\]")
        message(FATAL_ERROR "vmimemaptable.cmake: unusable character in line: ${line}")
    endif()
    string(REPLACE "\t" ";" fields "${line}")
    list(LENGTH fields count)
    list(GET fields 0 key)
    if(count LESS 2 OR NOT key MATCHES "^\\.")
        message(FATAL_ERROR "vmimemaptable.cmake: a line needs a key with its dot and a type: ${line}")
    endif()
    list(REMOVE_AT fields 0)
    foreach(type IN LISTS fields)
        if(type STREQUAL "")
            message(FATAL_ERROR "vmimemaptable.cmake: empty type in line: ${line}")
        endif()
        string(APPEND body "    { \"${key}\", \"${type}\" },\n")
        math(EXPR pairs "${pairs} + 1")
    endforeach()
endforeach()

set(content "// Generated from vmimemap.tsv by vmimemaptable.cmake: do not edit.\n// ${pairs} pairs.\n${body}")
# Written only when it changes, so that a touched table with the same content rebuilds nothing.
file(CONFIGURE OUTPUT ${OUTPUT} CONTENT "${content}" @ONLY)
