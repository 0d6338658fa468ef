# vorlyn_add_smiley_theme(<theme> XML <smileys.xml> [SVG <files...>]
#                         [ANIMATED <name.gif> <frames.svg...> [<name.gif> <frames.svg...>]...])
#
# Builds one emoticon theme into smileys/<theme>/ beside the program: the description file
# smileys.xml as it is, and smileys.res, a resource pack built with "rcc --binary" that holds
# the pictures at ":/smileys/<theme>/<name>". SVG sources are rendered to PNG by the skins'
# renderer; each ANIMATED picture is a GIF joined by ImageMagick's convert from its frames
# (rendered the same way), since Qt cannot write GIF. Part of the target vorlyn_smileys.
#
# vorlyn_add_picture_resources(<target> <list> [SVG <files...>] [JPG <files...>])
#
# Renders SVG pictures into a resource file compiled into <target>; they appear at
# ":/<name>.png". JPG entries are rendered and then turned into JPEG with convert (on white),
# appearing at ":/<name>.jpg".
include_guard(GLOBAL)

set(VORLYN_SMILEYS_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin/smileys)
find_program(VORLYN_CONVERT convert REQUIRED)

if(NOT TARGET vorlyn_smileys)
    add_custom_target(vorlyn_smileys)
endif()

# Renders one SVG to a PNG file; appends the output to the list named by out.
function(_vorlyn_render_svg svg png label)
    get_filename_component(src ${svg} ABSOLUTE)
    add_custom_command(OUTPUT ${png}
        COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:vorlyn_svgrender> ${src} ${png}
        DEPENDS ${src} vorlyn_svgrender
        COMMENT "Rendering ${label}"
        VERBATIM)
endfunction()

function(vorlyn_add_smiley_theme theme)
    cmake_parse_arguments(S "" "XML" "SVG;ANIMATED" ${ARGN})
    set(work ${CMAKE_CURRENT_BINARY_DIR}/smileythemes/${theme})
    set(entries "")
    set(deps "")
    foreach(svg IN LISTS S_SVG)
        get_filename_component(name ${svg} NAME_WE)
        set(png ${work}/${name}.png)
        _vorlyn_render_svg(${svg} ${png} "${theme}/${name}.png")
        list(APPEND deps ${png})
        string(APPEND entries "        <file alias=\"${name}.png\">${png}</file>\n")
    endforeach()

    # ANIMATED: a GIF name, then its frames, then the next GIF name.
    set(gif "")
    set(frames "")
    foreach(item IN LISTS S_ANIMATED ITEMS END.gif)
        if(item MATCHES "\\.gif$")
            if(gif)
                set(out ${work}/${gif})
                add_custom_command(OUTPUT ${out}
                    COMMAND ${VORLYN_CONVERT} -delay 40 -loop 0 -dispose background ${frames} ${out}
                    DEPENDS ${frames}
                    COMMENT "Joining ${theme}/${gif}"
                    VERBATIM)
                list(APPEND deps ${out})
                string(APPEND entries "        <file alias=\"${gif}\">${out}</file>\n")
            endif()
            set(gif ${item})
            set(frames "")
        else()
            get_filename_component(name ${item} NAME_WE)
            set(png ${work}/frames/${name}.png)
            _vorlyn_render_svg(${item} ${png} "${theme} frame ${name}.png")
            list(APPEND frames ${png})
        endif()
    endforeach()

    set(qrc ${work}/smileys.qrc)
    file(CONFIGURE OUTPUT ${qrc}
        CONTENT "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n    <qresource prefix=\"/smileys/${theme}\">\n${entries}    </qresource>\n</RCC>\n")

    set(outdir ${VORLYN_SMILEYS_OUTPUT_DIRECTORY}/${theme})
    get_filename_component(xml ${S_XML} ABSOLUTE)
    add_custom_command(OUTPUT ${outdir}/smileys.res ${outdir}/smileys.xml
        COMMAND ${CMAKE_COMMAND} -E make_directory ${outdir}
        COMMAND Qt6::rcc --binary ${qrc} -o ${outdir}/smileys.res
        COMMAND ${CMAKE_COMMAND} -E copy ${xml} ${outdir}/smileys.xml
        DEPENDS ${qrc} ${deps} ${xml}
        COMMENT "Building emoticon theme ${theme}"
        VERBATIM)
    add_custom_target(vorlyn_smileys_${theme} DEPENDS ${outdir}/smileys.res ${outdir}/smileys.xml)
    add_dependencies(vorlyn_smileys vorlyn_smileys_${theme})
endfunction()

function(vorlyn_add_picture_resources target list)
    cmake_parse_arguments(P "" "" "SVG;JPG" ${ARGN})
    set(work ${CMAKE_CURRENT_BINARY_DIR}/${list})
    set(entries "")
    foreach(svg IN LISTS P_SVG)
        get_filename_component(name ${svg} NAME_WE)
        set(png ${work}/${name}.png)
        _vorlyn_render_svg(${svg} ${png} "${name}.png")
        string(APPEND entries "        <file alias=\"${name}.png\">${png}</file>\n")
    endforeach()
    foreach(svg IN LISTS P_JPG)
        get_filename_component(name ${svg} NAME_WE)
        set(png ${work}/rendered/${name}.png)
        set(jpg ${work}/${name}.jpg)
        _vorlyn_render_svg(${svg} ${png} "${name}.png")
        add_custom_command(OUTPUT ${jpg}
            COMMAND ${VORLYN_CONVERT} ${png} -background white -flatten -quality 90 ${jpg}
            DEPENDS ${png}
            COMMENT "Encoding ${name}.jpg"
            VERBATIM)
        string(APPEND entries "        <file alias=\"${name}.jpg\">${jpg}</file>\n")
    endforeach()
    file(CONFIGURE OUTPUT ${work}/${list}.qrc
        CONTENT "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n    <qresource prefix=\"/\">\n${entries}    </qresource>\n</RCC>\n")
    qt_add_resources(sources ${work}/${list}.qrc)
    set_source_files_properties(${sources} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    target_sources(${target} PRIVATE ${sources})
endfunction()
