# vorlyn_add_skin_pack(<style> <pack> [SVG <files...>] [FILES <files...>])
#
# Builds one skin resource pack, <pack>.res, with "rcc --binary" into skins/<style>/ beside the
# program. SVG sources are rendered to PNG pictures at the size their own width and height give
# (by vorlyn_svgrender); FILES (the skin document, ready-made text) go in as they are. Every
# entry appears at ":/<file name>" once the pack is registered, with ".svg" turned into ".png".
# The packs are part of the target vorlyn_skins, which the gui library depends on.
include_guard(GLOBAL)

set(VORLYN_SKINS_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin/skins)

if(NOT TARGET vorlyn_skins)
    add_custom_target(vorlyn_skins)
endif()

# vorlyn_build_without_sanitizers(<target>)
#
# For tools that the build itself runs (the SVG renderer): they are built without the
# sanitizers of a sanitizer build. Their run-time checks belong to the tests, which run with the
# suppressions for the uninstrumented Qt libraries; a tool run by the build has none, so a report
# from inside Qt would stop the build.
function(vorlyn_build_without_sanitizers target)
    foreach(property COMPILE_OPTIONS LINK_OPTIONS)
        get_target_property(options ${target} ${property})
        if(options)
            list(FILTER options EXCLUDE REGEX "^-f(no-)?sanitize")
            set_target_properties(${target} PROPERTIES ${property} "${options}")
        endif()
    endforeach()
endfunction()

function(vorlyn_add_skin_pack style pack)
    cmake_parse_arguments(S "" "" "SVG;FILES" ${ARGN})
    set(work ${CMAKE_CURRENT_BINARY_DIR}/skinpacks/${style}/${pack})
    set(entries "")
    set(deps "")
    foreach(svg IN LISTS S_SVG)
        get_filename_component(src ${svg} ABSOLUTE)
        get_filename_component(name ${svg} NAME)
        string(REGEX REPLACE "\\.svg$" ".png" name ${name})
        set(png ${work}/${name})
        add_custom_command(OUTPUT ${png}
            COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:vorlyn_svgrender> ${src} ${png}
            DEPENDS ${src} vorlyn_svgrender
            COMMENT "Rendering ${style}/${pack}: ${name}"
            VERBATIM)
        list(APPEND deps ${png})
        string(APPEND entries "        <file alias=\"${name}\">${png}</file>\n")
    endforeach()
    foreach(file IN LISTS S_FILES)
        get_filename_component(src ${file} ABSOLUTE)
        get_filename_component(name ${file} NAME)
        list(APPEND deps ${src})
        string(APPEND entries "        <file alias=\"${name}\">${src}</file>\n")
    endforeach()

    set(qrc ${work}/${pack}.qrc)
    file(CONFIGURE OUTPUT ${qrc}
        CONTENT "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n    <qresource prefix=\"/\">\n${entries}    </qresource>\n</RCC>\n")

    set(res ${VORLYN_SKINS_OUTPUT_DIRECTORY}/${style}/${pack}.res)
    add_custom_command(OUTPUT ${res}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${VORLYN_SKINS_OUTPUT_DIRECTORY}/${style}
        COMMAND Qt6::rcc --binary ${qrc} -o ${res}
        DEPENDS ${qrc} ${deps}
        COMMENT "Building skin pack ${style}/${pack}.res"
        VERBATIM)
    add_custom_target(vorlyn_skin_${style}_${pack} DEPENDS ${res})
    add_dependencies(vorlyn_skins vorlyn_skin_${style}_${pack})
endfunction()
