# vorlyn_add_translations(<target> TS_FILES <files.ts...> [OUTPUT_DIRECTORY <folder>])
#
# Compiles the .ts files with lrelease when <target> is built. The .qm files land in the program's
# "translations" folder (bin/translations), where the language code looks for them, unless
# OUTPUT_DIRECTORY names another folder (tests keep their sample files apart). A file is named
# "<module>_<locale>.ts", the locale in lower case ("vcore_de.ts", "vcore_en_us.ts").
include_guard(GLOBAL)

function(vorlyn_add_translations target)
    cmake_parse_arguments(TR "" "OUTPUT_DIRECTORY" "TS_FILES" ${ARGN})
    if(NOT TR_OUTPUT_DIRECTORY)
        set(TR_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin/translations)
    endif()
    set_source_files_properties(${TR_TS_FILES} PROPERTIES OUTPUT_LOCATION ${TR_OUTPUT_DIRECTORY})
    qt_add_lrelease(${target} TS_FILES ${TR_TS_FILES} NO_GLOBAL_TARGET
        OPTIONS -silent)
endfunction()
